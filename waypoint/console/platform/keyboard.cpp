#include "platform/keyboard.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/signals.hpp"

namespace waypoint::console {

namespace {

// Acts on what has arrived: an ending signal ends the program here, a stop is over (raw mode is
// back); true if the break has been asked for.
bool Interrupted() {
    ActOnSignals();
    return BreakRequested();
}

}  // namespace

KeyboardBytes::KeyboardBytes(NativeHandle input, Screen& screen, AtEnd at_end)
    : input_(input), screen_(screen), at_end_(at_end) {}

int KeyboardBytes::ReadByte(bool brief) {
    if (Interrupted()) return kInterrupted;
    if (!brief && TakeRedraw()) return kResumed;
    if (next_ < end_) return buffer_[next_++];
    if (ended_) return kEnd;
    screen_.Flush();
    while (true) {
        if (Interrupted()) return kInterrupted;
        if (!brief && TakeRedraw()) return kResumed;

        // poll with the signals' wake-up pipe: no limit on the descriptor's number (a program
        // started with many open files gets a high one), and on every POSIX system.
        const Wait wait = WaitFor(input_, POLLIN, brief ? kBriefWaitMilliseconds : -1);
        if (wait == Wait::kTimedOut) return kNothingYet;
        if (wait == Wait::kSignal) continue;

        const ssize_t n = read(input_, buffer_, sizeof buffer_);
        if (n > 0) {
            next_ = 1;
            end_ = static_cast<std::size_t>(n);
            return buffer_[0];
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        return Ended();
    }
}

// The end of input, or a read error. A signal sent before it still counts.
int KeyboardBytes::Ended() {
    if (Interrupted()) return kInterrupted;
    // A terminal in raw mode gives nothing (0 or EIO) only once it has hung up; its hang-up
    // signal may still be on the way, so it is taken as come.
    if (at_end_ == AtEnd::kHangUp) EndAsHungUp();
    ended_ = true;
    return kEnd;
}

}  // namespace waypoint::console
