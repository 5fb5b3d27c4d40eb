#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "editor/echo_sink.hpp"
#include "platform/native_handle.hpp"

namespace waypoint::console {

// The dialogue's output. Text is collected and written out in one go per flush, which comes before
// every wait for a key and before a run-time error report: to the terminal or console, or to
// standard output (through native_console.hpp). A flush that finds the output full or stopped
// waits for it to take more, and acts on the signals that come meanwhile.
class Screen final : public EchoSink {
public:
    enum class Kind {
        kTerminal,  // a terminal in raw mode: "\r\n" line ends, the clear sequence
        kPlain      // standard output of a run without a terminal: the system's text line end,
                    // no control sequences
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

    // Clears the whole screen in the attributes in force and homes the cursor; nothing on plain
    // output, nor on a terminal that cannot take the clear sequence (posix/terminal_type.hpp).
    void Clear();

    void Write(std::string_view text) override;
    void LineEnd() override;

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

    NativeHandle output_;
    Kind kind_;
    std::string pending_;
};

}  // namespace waypoint::console
