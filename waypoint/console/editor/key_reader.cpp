#include "editor/key_reader.hpp"

#include <array>

#include "editor/utf8.hpp"

namespace waypoint::console {

namespace {

using What = ByteSource::Run::What;
using Wait = ByteSource::Wait;

// Whether a read gave a byte from `first` to `last`: the byte classes of a control sequence.
bool IsByteIn(What what, unsigned char b, unsigned char first, unsigned char last) {
    return what == What::kBytes && b >= first && b <= last;
}

// The bytes that are keys of their own in input of `form`, but for the interrupt character: all
// but Esc, which may start a sequence, a line end of text, and the bytes that may start a UTF-8
// sequence.
constexpr std::array<bool, 256> BytesAlone(InputForm form) {
    std::array<bool, 256> alone{};
    for (int b = 0; b < 256; ++b)
        alone[b] =
            b != kEscape && !(form.text && (b == '\r' || b == '\n')) && !(form.utf8 && b >= 0x80);
    return alone;
}

}  // namespace

KeyReader::KeyReader(ByteSource& bytes, int interrupt_char, InputForm form)
    : bytes_(bytes), interrupt_char_(interrupt_char), form_(form) {
    static constexpr std::array<std::array<bool, 256>, 4> kAlone = {
        BytesAlone({}), BytesAlone({.utf8 = true}), BytesAlone({.text = true}),
        BytesAlone({.utf8 = true, .text = true})};
    alone_ = kAlone[(form.utf8 ? 1 : 0) + (form.text ? 2 : 0)];
    if (interrupt_char >= 0 && interrupt_char < 256) alone_[interrupt_char] = false;
}

// The next byte: one held, the next of the last read's, or the first of a new read.
KeyReader::Byte KeyReader::Next(Wait wait) {
    if (held_next_ == held_end_ && next_ != end_) return {What::kBytes, *next_++};
    if (held_next_ < held_end_) return held_[held_next_++];
    const ByteSource::Run run = bytes_.Read(wait);
    if (run.what != What::kBytes) return {run.what};
    next_ = run.bytes + 1;
    end_ = run.bytes + run.size;
    return {What::kBytes, run.bytes[0]};
}

// Keeps `b` to be read again after the bytes already held. Only the last byte held can start a
// sequence, so bytes are held only once all those held before have been read again, at most
// three at a time (the rest of a cut UTF-8 sequence and the byte that cut it): the array never
// overflows.
void KeyReader::Hold(Byte b) {
    if (held_next_ == held_end_) held_next_ = held_end_ = 0;
    held_[held_end_++] = b;
}

Key KeyReader::ReadKeyFrom(Byte b) {
    // A read that waits as long as it takes gives no kNothingYet; one that did would be passed.
    while (b.what == What::kNothingYet)
        b = Next(Wait::kAsLongAsItTakes);
    if (after_return_ && b.what == What::kBytes && b.value == '\n')
        b = Next(Wait::kAsLongAsItTakes);
    after_return_ = false;
    switch (b.what) {
    case What::kBytes:
        break;
    case What::kNothingYet:
    case What::kEnd:
        return kKeyEndOfInput;
    case What::kInterrupted:
        return kKeyBreak;
    case What::kRedraw:
        return kKeyRedraw;
    case What::kRedrawBelow:
        return kKeyRedrawBelow;
    }
    const unsigned char c = b.value;
    if (c == interrupt_char_) return kKeyBreak;
    if (form_.text && (c == '\r' || c == '\n')) {
        after_return_ = c == '\r';
        return kKeyReturn;
    }
    if (form_.utf8 && c >= 0x80) return ReadCharacter(c);
    if (c != kEscape) return ByteKey(c);

    // A terminal sends the bytes of an escape sequence in one go, so a lone Esc is an Esc key
    // press when nothing follows it at once.
    const Byte next = Next(Wait::kBriefly);
    if (next.what == What::kNothingYet) return kKeyEscape;
    if (next.what == What::kInterrupted) return kKeyBreak;
    if (next.what == What::kBytes && (next.value == '[' || next.value == 'O')) {
        return ReadSequence(next.value);
    }
    // Esc followed by some other key (Esc Esc, or Alt with a key, which a terminal sends as Esc
    // and the key): both are keys of their own.
    Hold(next);
    return kKeyEscape;
}

// Reads the rest of a UTF-8 sequence after its first byte. A terminal sends the bytes of one
// character in one go, so a byte that does not come at once, or cannot continue the sequence,
// ends it: then every byte read so far is a key of its own, and that byte is the next key.
Key KeyReader::ReadCharacter(unsigned char lead) {
    const int length = utf8::SequenceLength(lead);
    unsigned char sequence[4] = {lead};
    for (int i = 1; i < length; ++i) {
        const Byte b = Next(Wait::kBriefly);
        if (b.what != What::kBytes || !utf8::Continues(lead, i, b.value)) {
            for (int j = 1; j < i; ++j)
                Hold({What::kBytes, sequence[j]});
            if (b.what != What::kNothingYet) Hold(b);
            return ByteKey(lead);
        }
        sequence[i] = b.value;
    }
    if (length == 1) return ByteKey(lead);
    return CharacterKey(utf8::Decode(sequence, length));
}

// Reads the rest of an escape sequence after its Esc and `introducer` ([ or O) and reports it as
// one extended key:
//   CSI  Esc [ parameters intermediates final   xterm and VT keys: Esc [ A, Esc [ 1 ; 5 C,
//                                               Esc [ 15 ~
//   CSI  Esc [ [ letter                         function keys of the Linux console: Esc [ [ A
//   SS3  Esc O parameters final                 Esc O P, Esc O H, the old modified Esc O 5 P
// A byte that cannot belong to the sequence ends it and is kept as the next key, so a sequence cut
// short never swallows a key typed after it, and none of its own bytes reach the line.
Key KeyReader::ReadSequence(unsigned char introducer) {
    // Its parameters, intermediates and the final byte that ends it.
    const auto is_parameter = [](Byte b) { return IsByteIn(b.what, b.value, 0x30, 0x3f); };
    const auto is_intermediate = [](Byte b) { return IsByteIn(b.what, b.value, 0x20, 0x2f); };
    const auto is_final = [](Byte b) { return IsByteIn(b.what, b.value, 0x40, 0x7e); };
    Byte b = Next(Wait::kBriefly);
    if (introducer == '[' && b.what == What::kBytes && b.value == '[') {
        b = Next(Wait::kBriefly);
        if (!is_final(b) && b.what != What::kNothingYet) Hold(b);
        return kKeyExtended;
    }
    bool intermediates = false;
    while (true) {
        if (b.what == What::kNothingYet || is_final(b)) return kKeyExtended;
        if (is_parameter(b) && !intermediates) {
            // part of the sequence
        } else if (is_intermediate(b) && introducer == '[') {
            intermediates = true;
        } else {
            Hold(b);
            return kKeyExtended;
        }
        b = Next(Wait::kBriefly);
    }
}

}  // namespace waypoint::console
