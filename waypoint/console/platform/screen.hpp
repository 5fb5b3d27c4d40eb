#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "editor/echo_sink.hpp"
#include "platform/native_console.hpp"
#include "platform/native_handle.hpp"

namespace waypoint::console {

// The dialogue's output. Text is collected and written out in one go per flush, which comes before
// every wait for a key and before a run-time error report: to the terminal or console, or to
// standard output (through native_console.hpp). A flush that finds the output full or stopped
// waits for it to take more, and acts on the signals that come meanwhile.
class Screen final : public EchoSink {
public:
    enum class Kind {
        kTerminal,  // a terminal or console in raw mode: "\r\n" line ends, the cursor moves
                    // and erasures in the form it takes (native::ControlForm)
        kPlain      // standard output of a run without a terminal: the system's text line end,
                    // no moves but backspaces and carriage returns, no erasures
    };

    // How a flush went.
    enum class Outcome {
        kWritten,     // everything collected was written
        kReaderGone,  // standard output is a pipe that nothing reads any more
        kFailed       // the output could not take it
    };

    // `output`: the terminal's descriptor or standard output's (POSIX); the console's screen
    // buffer, or null for standard output (Windows).
    Screen(NativeHandle output, Kind kind);

    // Whether the screen takes the cursor's moves across rows and its erasures (a terminal that
    // takes control sequences, or a console that takes calls): where it does not, the line
    // editor is told no width, and keeps each line in its row.
    bool MovesCursor() const { return controls_ != native::ControlForm::kNone; }

    // Clears the whole screen in the attributes in force and homes the cursor; nothing on plain
    // output, nor on a terminal that takes no control sequences (posix/terminal_type.hpp).
    void Clear();

    // From here on each byte from 0x80 up that is written is shown as '?': for a terminal whose
    // multibyte set would join such bytes into characters of one, two or no columns, or take a
    // lone one as the start of the next character, so that each shows in one column of its own.
    void ShowBytesAboveAsciiAsQuestionMarks() { question_marks_ = true; }

    void Write(std::string_view text) override;
    void LineEnd() override;
    void ToColumn(int column) override;
    void Up(int rows) override;
    void EraseToEndOfRow() override;
    void EraseBelow() override;

    // Writes out everything collected. Output that the terminal cannot take (it has hung up) or
    // that nobody reads any more (standard output is a pipe whose reader has gone) is dropped.
    // Standard output that refuses it in any other way (a full disk, a closed descriptor) ends
    // the program through the normal exit with status 1 and a message on standard error, the
    // terminal put back first.
    void Flush();

    // Writes out everything collected, and says how it went; output that cannot be written is
    // dropped. For the last output before the program ends with a status of its own.
    Outcome WriteOut();

private:
    static constexpr std::size_t kInitialRoom = 1024;

    // Makes `control` in the form the output takes: among the text, by the console's calls
    // after the text before it, or not at all.
    void Make(native::Control control, int count);

    NativeHandle output_;
    Kind kind_;
    native::ControlForm controls_;
    bool question_marks_ = false;
    std::string pending_;
};

}  // namespace waypoint::console
