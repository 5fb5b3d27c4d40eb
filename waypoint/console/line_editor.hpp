#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "echo_sink.hpp"
#include "key_reader.hpp"
#include "line_source.hpp"

namespace waypoint::console {

// Reads one line at a time from keys, echoing what it stores:
//   printable (32..126, 128..255)  appended and echoed, while the line holds fewer than 126
//   Backspace (DEL or BS), Ctrl-S  erases the last character (BS, blank, BS)
//   Esc, Ctrl-A                    erases the whole line the same way
//   Ctrl-D                         brings back one more character of the previous line
//   Ctrl-F                         brings back the rest of the previous line
//   Enter (CR or LF)               echoes a line end and finishes the line
//   break                          echoes "^C" and a line end, then calls the break action
//   redraw (continued after a stop) shows the line again from the start of the cursor's row
//   anything else                  ignored (other control keys, extended keys)
// The buffer is kept from one line to the next: the characters of the last finished line stay
// where they stood, typing overwrites them, and Ctrl-D / Ctrl-F copy them back from the current
// length up to that line's length.
class LineEditor final : public LineSource {
public:
    static constexpr std::size_t kMaxLength = 126;

    // `on_break` is called after the break echo; in the program it ends the process.
    LineEditor(KeySource& keys, EchoSink& echo, void (*on_break)());

    // False at the end of input with nothing typed; a line cut short by the end of input is
    // finished as if Enter had been pressed.
    bool ReadLine(std::string& line) override;

private:
    void Append(char c);
    void EraseLast();
    void Recall();
    void Redraw();

    KeySource& keys_;
    EchoSink& echo_;
    void (*on_break_)();
    std::array<char, kMaxLength> buffer_{};
    std::size_t length_ = 0;           // the line being edited
    std::size_t previous_length_ = 0;  // the last finished line
};

}  // namespace waypoint::console
