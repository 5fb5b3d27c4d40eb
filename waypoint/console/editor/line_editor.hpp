#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "editor/echo_sink.hpp"
#include "editor/key_reader.hpp"
#include "line_source.hpp"

namespace waypoint::console {

// Reads one line at a time from keys, echoing what it stores:
//   printable: a byte 32..126 or   appended and echoed, while the line holds fewer than 126
//   128..255, a character U+00A0+  characters
//   Backspace (DEL or BS), Ctrl-S  erases the last character (BS, blank, BS; twice each for a
//                                  wide character)
//   Esc, Ctrl-A                    erases the whole line the same way
//   Ctrl-D                         brings back one more character of the previous line
//   Ctrl-F                         brings back the rest of the previous line
//   Enter (CR)                     echoes a line end and finishes the line
//   break                          echoes "^C" and a line end, then calls the break action
//   redraw (continued after a stop) shows the line again from the start of the cursor's row
//   anything else                  ignored (other control keys, extended keys)
// A character is one key: a byte, or a whole UTF-8 sequence where the keyboard sends UTF-8, which
// is echoed, erased, brought back and counted as one. Among the keys ignored are LF (Ctrl-J; the
// key reader makes it Enter for input without a terminal), the C1 controls U+0080..U+009F and
// the characters that take no column on the screen (combining marks).
// The characters are kept from one line to the next: those of the last finished line stay where
// they stood, typing overwrites them, and Ctrl-D / Ctrl-F copy them back from the current length
// up to that line's length.
class LineEditor final : public LineSource {
public:
    static constexpr std::size_t kMaxLength = 126;

    // `on_break` is called after the break echo; in the program it ends the process.
    LineEditor(KeySource& keys, EchoSink& echo, void (*on_break)());

    // False at the end of input with nothing typed; a line cut short by the end of input is
    // finished as if Enter had been pressed.
    bool ReadLine(std::string& line) override;

private:
    // One character of the line, as the bytes it was typed with, and the columns it takes on
    // the screen (1, or 2 for a wide character).
    struct Character {
        std::array<char, 4> bytes;
        unsigned char size;
        unsigned char width;
    };

    // Everything the editor keeps.
    struct State {
        std::array<Character, kMaxLength> characters{};
        std::size_t length = 0;           // the line being edited
        std::size_t previous_length = 0;  // the last finished line
    };

    void Finish(std::string& line);
    void Append(const Character& c);
    void EraseLast();
    void Recall();
    void Redraw();

    KeySource& keys_;
    EchoSink& echo_;
    void (*on_break_)();
    State state_;
};

}  // namespace waypoint::console
