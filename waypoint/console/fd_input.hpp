#pragma once

#include <cstddef>

#include "key_reader.hpp"
#include "screen.hpp"

namespace waypoint::console {

// Bytes of the dialogue from a file descriptor: the terminal, or standard input without one.
// Before it waits it writes out the screen's pending output. While it waits, an interrupt signal
// ends the wait as kInterrupted, and a hang-up or termination signal ends the program.
class FdByteSource final : public ByteSource {
public:
    enum class AtEnd {
        kEndOfInput,  // standard input: the end of the file ends the input
        kHangUp       // the terminal: a read that gives nothing means it has hung up
    };

    FdByteSource(int fd, Screen& screen, AtEnd at_end);

    int ReadByte(bool brief) override;

private:
    int Ended();

    // How long a brief read waits for the rest of an escape sequence.
    static constexpr long kBriefWaitMicroseconds = 100'000;

    int fd_;
    Screen& screen_;
    AtEnd at_end_;
    unsigned char buffer_[256];
    std::size_t next_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;
};

}  // namespace waypoint::console
