#pragma once

// Turns the bytes that a keyboard sends into key codes: one code for each plain byte, one code for
// a whole escape sequence (an extended key), one code for a whole UTF-8 sequence where the
// keyboard sends UTF-8, and codes for a break and for the end of input. The line editor acts on
// these codes and never sees the bytes of a sequence.

#include <array>
#include <cstddef>

namespace waypoint::console {

// Key codes: 0 to 255 are the bytes themselves; the codes below lie above that range.
enum KeyCode : int {
    kKeyBackspace = 8,
    kKeyReturn = 13,
    kKeyEscape = 27,
    kKeyDelete = 127,
    kKeyExtended = 256,    // an arrow, function key, Home, End, Insert, Delete, PgUp, PgDn...
    kKeyBreak = 257,       // the interrupt key or an interrupt signal
    kKeyEndOfInput = 258,  // nothing more can be read
    // Show the line again: where it stands on the screen (the screen was resized, or the
    // program continued with no stop)...
    kKeyRedraw = 259,
    // ...or from the row the cursor is on, as a new line: the program was stopped, and others
    // (the shell) may have written on the screen meanwhile and left the cursor below the line.
    kKeyRedrawBelow = 260
};

constexpr int Control(char letter) { return letter & 0x1f; }

// kKeyCharacter + c is the key of the character c (U+0080 and up) of a UTF-8 keyboard, which sends
// it as a sequence of two to four bytes.
constexpr int kKeyCharacter = 0x1000000;
constexpr int CharacterKey(char32_t c) { return kKeyCharacter + static_cast<int>(c); }

// Where the bytes come from: the terminal or standard input in the program, a script in tests.
class ByteSource {
public:
    // Results of a read other than a byte 0 to 255.
    static constexpr int kNothingYet = -1;   // a brief wait ended with no byte
    static constexpr int kEnd = -2;          // end of input or a read error
    static constexpr int kInterrupted = -3;  // an interrupt signal arrived

    virtual ~ByteSource() = default;

    // Returns the next byte, waiting for it as long as it takes; or kEnd, kInterrupted, or the
    // key that shows the line being typed again (kKeyRedraw, kKeyRedrawBelow).
    virtual int ReadByte() = 0;

    // Returns the next byte if it comes at once: waits only a short while, long enough for the
    // rest of an escape sequence, which a terminal sends in one go. kNothingYet when none came;
    // kEnd or kInterrupted; never a redraw.
    virtual int ReadByteBriefly() = 0;

    // The bytes already at hand, which the next reads would give at once one by one: none where
    // a read would give something else first (a break, a redraw) or wait. The caller takes the
    // first `count` of them with Take; until then they stay where they are.
    struct Span {
        const unsigned char* bytes = nullptr;
        std::size_t size = 0;
    };
    virtual Span AtHand() { return {}; }
    virtual void Take(std::size_t count) { static_cast<void>(count); }
};

// Where the line editor takes its keys from.
class KeySource {
public:
    virtual ~KeySource() = default;
    virtual int ReadKey() = 0;

    // Takes the keys of printable ASCII (32..126) already at hand, up to `room` of them, into
    // `text` (null: dropped), and returns how many it took; 0 where the next key is another or
    // would have to be waited for. The same keys, one by one, as ReadKey would give them.
    virtual std::size_t ReadPrintable(char* text, std::size_t room) {
        static_cast<void>(text);
        static_cast<void>(room);
        return 0;
    }
};

// What the bytes are, beyond keys of one byte each.
struct InputForm {
    // The keyboard sends UTF-8: a well-formed sequence of two to four bytes is one key
    // (kKeyCharacter + its character). Each byte of a malformed one is a key of its own.
    bool utf8 = false;
    // The bytes are lines of text, not a keyboard (standard input without a terminal): a line
    // feed ends a line as a carriage return does, and so does the pair CR LF, once. Without it a
    // line feed is the control key Ctrl-J, as a terminal's Enter key sends a carriage return.
    bool text = false;
};

class KeyReader final : public KeySource {
public:
    // `interrupt_char` is the byte that stands for a break (the terminal's interrupt character),
    // or -1 when no byte does.
    KeyReader(ByteSource& bytes, int interrupt_char, InputForm form = {});

    int ReadKey() override;
    std::size_t ReadPrintable(char* text, std::size_t room) override;

private:
    int NextByte();
    int NextByteBriefly();
    void Hold(int b);
    int ReadSequence(int introducer);
    int ReadCharacter(int lead);

    ByteSource& bytes_;
    int interrupt_char_;
    InputForm form_;
    bool after_return_ = false;  // text: the last key was a carriage return
    // Bytes read past the end of a sequence, not yet used, oldest first: at most the rest of a
    // cut UTF-8 sequence and the byte that cut it.
    std::array<int, 4> held_{};
    std::size_t held_next_ = 0;
    std::size_t held_end_ = 0;
};

}  // namespace waypoint::console
