#pragma once

#include <string>
#include <string_view>

#include "echo_sink.hpp"

namespace waypoint::console {

// The dialogue's output. Text is collected and written with one write() per flush, which comes
// before every wait for a key and before a run-time error report.
class Screen final : public EchoSink {
public:
    enum class Kind {
        kTerminal,  // a terminal in raw mode: "\r\n" line ends, the clear sequence
        kPlain      // standard output of a run without a terminal: "\n", no control sequences
    };

    Screen(int fd, Kind kind);

    // Clears the whole screen in the attributes in force and homes the cursor; nothing on plain
    // output, nor on a terminal that cannot take the clear sequence (see terminal_type.hpp).
    void Clear();

    void Write(std::string_view text) override;
    void LineEnd() override;

    // Writes out everything collected. Output that cannot be written (the terminal has hung up)
    // is dropped.
    void Flush();

private:
    int fd_;
    Kind kind_;
    std::string pending_;
};

}  // namespace waypoint::console
