#pragma once

// Turns the bytes that a keyboard sends into keys: one key for each plain byte, one for a whole
// escape sequence (an extended key), one for a whole UTF-8 sequence where the keyboard sends
// UTF-8, and keys for a break, for the end of input and for showing the line again. The line
// editor acts on these keys and never sees the bytes of a sequence.

#include <array>
#include <cstddef>

namespace waypoint::console {

// A key, as the line editor takes it.
struct Key {
    enum class Kind : unsigned char {
        kByte,        // a byte of its own, `code` 0 to 255
        kCharacter,   // the character `code` (U+0080 and up) of a UTF-8 keyboard, which sends it
                      // as a sequence of two to four bytes
        kExtended,    // an arrow, function key, Home, End, Insert, Delete, PgUp, PgDn...
        kBreak,       // the interrupt key or an interrupt signal
        kEndOfInput,  // nothing more can be read
        // Show the line again: where it stands on the screen (the screen was resized, or the
        // program continued with no stop)...
        kRedraw,
        // ...or from the row the cursor is on, as a new line: the program was stopped, and others
        // (the shell) may have written on the screen meanwhile and left the cursor below the line.
        kRedrawBelow
    };

    Kind kind;
    char32_t code = 0;  // kByte and kCharacter only

    bool operator==(const Key&) const = default;
};

constexpr Key ByteKey(unsigned char byte) { return {Key::Kind::kByte, byte}; }
constexpr Key CharacterKey(char32_t character) { return {Key::Kind::kCharacter, character}; }

// The bytes of the keys that the line editor acts on, and a control key's byte.
inline constexpr unsigned char kBackspace = 8;
inline constexpr unsigned char kReturn = 13;
inline constexpr unsigned char kEscape = 27;
inline constexpr unsigned char kDelete = 127;
constexpr unsigned char Control(char letter) { return static_cast<unsigned char>(letter & 0x1f); }

inline constexpr Key kKeyReturn = ByteKey(kReturn);
inline constexpr Key kKeyEscape = ByteKey(kEscape);
inline constexpr Key kKeyExtended{Key::Kind::kExtended};
inline constexpr Key kKeyBreak{Key::Kind::kBreak};
inline constexpr Key kKeyEndOfInput{Key::Kind::kEndOfInput};
inline constexpr Key kKeyRedraw{Key::Kind::kRedraw};
inline constexpr Key kKeyRedrawBelow{Key::Kind::kRedrawBelow};

// Where the bytes come from: the terminal or standard input in the program, a script in tests.
class ByteSource {
public:
    // How long a read waits for a byte.
    enum class Wait {
        kAsLongAsItTakes,
        // Only a short while, long enough for the rest of an escape sequence, which a terminal
        // sends in one go.
        kBriefly
    };

    // What a read gives.
    struct Run {
        enum class What : unsigned char {
            kBytes,        // `size` bytes (at least one) at `bytes`, kept until the next read
            kNothingYet,   // a brief wait ended with no byte
            kEnd,          // end of input or a read error
            kInterrupted,  // an interrupt signal arrived
            // The line being typed is to be shown again, where it stands or from the cursor's
            // row down (Key::Kind::kRedraw, kRedrawBelow). Never for a brief read.
            kRedraw,
            kRedrawBelow
        };

        What what;
        const unsigned char* bytes = nullptr;
        std::size_t size = 0;
    };

    virtual ~ByteSource() = default;

    // Returns the bytes at hand, or waits for them as `wait` says; or what came first instead.
    // The bytes given are all read, one after the other, before the next read.
    virtual Run Read(Wait wait) = 0;
};

// What the bytes are, beyond keys of one byte each.
struct InputForm {
    // The keyboard sends UTF-8: a well-formed sequence of two to four bytes is one key (of
    // Kind::kCharacter). Each byte of a malformed one is a key of its own.
    bool utf8 = false;
    // The bytes are lines of text, not a keyboard (standard input without a terminal): a line
    // feed ends a line as a carriage return does, and so does the pair CR LF, once. Without it a
    // line feed is the control key Ctrl-J, as a terminal's Enter key sends a carriage return.
    bool text = false;
};

// Where the line editor takes its keys from: the keys of the bytes from a ByteSource.
class KeyReader final {
public:
    // `interrupt_char` is the byte that stands for a break (the terminal's interrupt character),
    // or -1 when no byte does.
    KeyReader(ByteSource& bytes, int interrupt_char, InputForm form = {});

    // The next key. A byte at hand that is a key of its own is taken here, whatever it is;
    // everything else (a read, a byte that starts a sequence or ends a line) in ReadKeyFrom.
    Key ReadKey() {
        if (held_next_ == held_end_ && next_ != end_ && alone_[*next_]) {
            after_return_ = false;
            return ByteKey(*next_++);
        }
        return ReadKeyFrom(Next(ByteSource::Wait::kAsLongAsItTakes));
    }

private:
    // A byte (what is kBytes), or what a read gave instead.
    struct Byte {
        ByteSource::Run::What what;
        unsigned char value = 0;
    };

    Byte Next(ByteSource::Wait wait);
    void Hold(Byte b);
    Key ReadKeyFrom(Byte b);
    Key ReadSequence(unsigned char introducer);
    Key ReadCharacter(unsigned char lead);

    ByteSource& bytes_;
    int interrupt_char_;
    InputForm form_;
    bool after_return_ = false;  // text: the last key was a carriage return
    // For each byte, whether it is a key of its own whatever comes before or after it: not the
    // interrupt character, Esc, a line end of text, nor the first byte of a UTF-8 sequence.
    std::array<bool, 256> alone_{};
    // The rest of the bytes the last read gave.
    const unsigned char* next_ = nullptr;
    const unsigned char* end_ = nullptr;
    // Bytes read past the end of a sequence, not yet used, oldest first: at most the rest of a
    // cut UTF-8 sequence and the byte that cut it.
    std::array<Byte, 4> held_{};
    std::size_t held_next_ = 0;
    std::size_t held_end_ = 0;
};

}  // namespace waypoint::console
