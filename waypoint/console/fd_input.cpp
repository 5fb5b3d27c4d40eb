#include "fd_input.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "break_signal.hpp"

namespace waypoint::console {

namespace {

// Takes a pending signal: a hang-up or termination ends the program here, an interrupt is
// reported.
bool Signalled() {
    TakePendingSignals();
    EndIfSignalled();
    return BreakRequested();
}

}  // namespace

FdByteSource::FdByteSource(int fd, Screen& screen, AtEnd at_end)
    : fd_(fd), screen_(screen), at_end_(at_end) {}

int FdByteSource::ReadByte(bool brief) {
    // The signals are blocked here and let in only while waiting, so one that arrived since the
    // last key is taken now, or ends the wait below.
    if (Signalled()) return kInterrupted;
    if (next_ < end_) return buffer_[next_++];
    if (ended_) return kEnd;
    screen_.Flush();
    while (true) {
        if (Signalled()) return kInterrupted;

        // ppoll, not pselect: it lets the signals in just as atomically and has no limit on
        // the descriptor's number (a program started with many open files gets a high one).
        pollfd readable{fd_, POLLIN, 0};
        timespec brief_wait{0, kBriefWaitMicroseconds * 1000};
        const int ready = ppoll(&readable, 1, brief ? &brief_wait : nullptr, WaitMask());
        if (ready < 0) {
            if (errno == EINTR) continue;
            return Ended();
        }
        if (ready == 0) return kNothingYet;

        const ssize_t n = read(fd_, buffer_, sizeof buffer_);
        if (n > 0) {
            next_ = 1;
            end_ = static_cast<std::size_t>(n);
            return buffer_[0];
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        return Ended();
    }
}

// The end of input, or a read error. A signal sent before it still counts.
int FdByteSource::Ended() {
    if (Signalled()) return kInterrupted;
    // A terminal in raw mode gives nothing (0 or EIO) only once it has hung up; its hang-up
    // signal may still be on the way, so it is taken as come.
    if (at_end_ == AtEnd::kHangUp) EndAsHungUp();
    ended_ = true;
    return kEnd;
}

}  // namespace waypoint::console
