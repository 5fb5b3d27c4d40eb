#include "editor/key_reader.hpp"

#include "editor/utf8.hpp"

namespace waypoint::console {

namespace {

// Byte classes of a control sequence: parameters, intermediates and the final byte that ends it.
bool IsParameter(int b) { return b >= 0x30 && b <= 0x3f; }
bool IsIntermediate(int b) { return b >= 0x20 && b <= 0x2f; }
bool IsFinal(int b) { return b >= 0x40 && b <= 0x7e; }

}  // namespace

KeyReader::KeyReader(ByteSource& bytes, int interrupt_char, InputForm form)
    : bytes_(bytes), interrupt_char_(interrupt_char), form_(form) {}

int KeyReader::NextByte() {
    if (held_next_ < held_end_) return held_[held_next_++];
    return bytes_.ReadByte();
}

int KeyReader::NextByteBriefly() {
    if (held_next_ < held_end_) return held_[held_next_++];
    return bytes_.ReadByteBriefly();
}

// Keeps `b` to be read again after the bytes already held. Only the last byte held can start a
// sequence, so bytes are held only once all those held before have been read again, at most
// three at a time (the rest of a cut UTF-8 sequence and the byte that cut it): the array never
// overflows.
void KeyReader::Hold(int b) {
    if (held_next_ == held_end_) held_next_ = held_end_ = 0;
    held_[held_end_++] = b;
}

int KeyReader::ReadKey() {
    int b = NextByte();
    if (after_return_ && b == '\n') b = NextByte();
    after_return_ = false;
    // Most keys are printable ASCII, which none of the cases below is about.
    if (b >= 0x20 && b < 0x7f && b != interrupt_char_) return b;
    if (b == ByteSource::kEnd) return kKeyEndOfInput;
    if (b == kKeyRedraw || b == kKeyRedrawBelow) return b;
    if (b == ByteSource::kInterrupted || (b >= 0 && b == interrupt_char_)) return kKeyBreak;
    if (form_.text && (b == '\r' || b == '\n')) {
        after_return_ = b == '\r';
        return kKeyReturn;
    }
    if (form_.utf8 && b >= 0x80) return ReadCharacter(b);
    if (b != kKeyEscape) return b;

    // A terminal sends the bytes of an escape sequence in one go, so a lone Esc is an Esc key
    // press when nothing follows it at once.
    const int next = NextByteBriefly();
    if (next == ByteSource::kNothingYet) return kKeyEscape;
    if (next == ByteSource::kInterrupted) return kKeyBreak;
    if (next == '[' || next == 'O') return ReadSequence(next);
    // Esc followed by some other key (Esc Esc, or Alt with a key, which a terminal sends as Esc
    // and the key): both are keys of their own.
    Hold(next);
    return kKeyEscape;
}

std::size_t KeyReader::ReadPrintable(char* text, std::size_t room) {
    // Only from the bytes at hand, and not after a carriage return of text, whose line feed is
    // ReadKey's to skip.
    if (held_next_ < held_end_ || after_return_) return 0;
    const ByteSource::Span at_hand = bytes_.AtHand();
    const std::size_t most = at_hand.size < room ? at_hand.size : room;
    std::size_t n = 0;
    while (n < most) {
        const int b = at_hand.bytes[n];
        if (b < 0x20 || b >= 0x7f || b == interrupt_char_) break;
        if (text != nullptr) text[n] = static_cast<char>(b);
        ++n;
    }
    bytes_.Take(n);
    return n;
}

// Reads the rest of a UTF-8 sequence after its first byte. A terminal sends the bytes of one
// character in one go, so a byte that does not come at once, or cannot continue the sequence,
// ends it: then every byte read so far is a key of its own, and that byte is the next key.
int KeyReader::ReadCharacter(int lead) {
    const int length = utf8::SequenceLength(static_cast<unsigned char>(lead));
    unsigned char sequence[4] = {static_cast<unsigned char>(lead)};
    for (int i = 1; i < length; ++i) {
        const int b = NextByteBriefly();
        if (b < 0 || !utf8::Continues(sequence[0], i, static_cast<unsigned char>(b))) {
            for (int j = 1; j < i; ++j)
                Hold(sequence[j]);
            if (b != ByteSource::kNothingYet) Hold(b);
            return lead;
        }
        sequence[i] = static_cast<unsigned char>(b);
    }
    if (length == 1) return lead;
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
int KeyReader::ReadSequence(int introducer) {
    int b = NextByteBriefly();
    if (introducer == '[' && b == '[') {
        b = NextByteBriefly();
        if (!IsFinal(b) && b != ByteSource::kNothingYet) Hold(b);
        return kKeyExtended;
    }
    bool intermediates = false;
    while (true) {
        if (b == ByteSource::kNothingYet) return kKeyExtended;
        if (IsFinal(b)) return kKeyExtended;
        if (IsParameter(b) && !intermediates) {
            // part of the sequence
        } else if (IsIntermediate(b) && introducer == '[') {
            intermediates = true;
        } else {
            Hold(b);
            return kKeyExtended;
        }
        b = NextByteBriefly();
    }
}

}  // namespace waypoint::console
