#include "key_reader.hpp"

namespace waypoint::console {

namespace {

constexpr int kNoHeldByte = -100;

// Byte classes of a control sequence: parameters, intermediates and the final byte that ends it.
bool IsParameter(int b) { return b >= 0x30 && b <= 0x3f; }
bool IsIntermediate(int b) { return b >= 0x20 && b <= 0x2f; }
bool IsFinal(int b) { return b >= 0x40 && b <= 0x7e; }

}  // namespace

KeyReader::KeyReader(ByteSource& bytes, int interrupt_char)
    : bytes_(bytes), interrupt_char_(interrupt_char), held_(kNoHeldByte) {}

int KeyReader::NextByte(bool brief) {
    if (held_ != kNoHeldByte) {
        const int b = held_;
        held_ = kNoHeldByte;
        return b;
    }
    return bytes_.ReadByte(brief);
}

int KeyReader::ReadKey() {
    const int b = NextByte(false);
    if (b == ByteSource::kEnd) return kKeyEndOfInput;
    if (b == ByteSource::kResumed) return kKeyRedraw;
    if (b == ByteSource::kInterrupted || (b >= 0 && b == interrupt_char_)) return kKeyBreak;
    if (b != kKeyEscape) return b;

    // A terminal sends the bytes of an escape sequence in one go, so a lone Esc is an Esc key
    // press when nothing follows it at once.
    const int next = NextByte(true);
    if (next == ByteSource::kNothingYet) return kKeyEscape;
    if (next == ByteSource::kInterrupted) return kKeyBreak;
    if (next == '[' || next == 'O') {
        held_ = next;
        return ReadSequence();
    }
    // Esc followed by some other key (Esc Esc, or Alt with a letter): both are keys of their own.
    held_ = next;
    return kKeyEscape;
}

// Reads the rest of an escape sequence after its Esc and reports it as one extended key:
//   CSI  Esc [ parameters intermediates final   (xterm and VT keys: Esc [ A, Esc [ 1 ; 5 C, Esc [
//   15 ~) CSI  Esc [ [ letter                         (function keys of the Linux console: Esc [ [
//   A) SS3  Esc O parameters final                 (Esc O P, Esc O H, and the old modified form Esc
//   O 5 P)
// A byte that cannot belong to the sequence ends it and is kept as the next key, so a sequence cut
// short never swallows a key typed after it, and none of its own bytes reach the line.
int KeyReader::ReadSequence() {
    const int introducer = NextByte(true);
    int b = NextByte(true);
    if (introducer == '[' && b == '[') {
        b = NextByte(true);
        if (!IsFinal(b) && b != ByteSource::kNothingYet) held_ = b;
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
            held_ = b;
            return kKeyExtended;
        }
        b = NextByte(true);
    }
}

}  // namespace waypoint::console
