#include "fd_input.hpp"

#include <cerrno>

#include <sys/select.h>
#include <unistd.h>

#include "break_signal.hpp"

namespace waypoint::console {

FdByteSource::FdByteSource(int fd, Screen& screen) : fd_(fd), screen_(screen) {}

int FdByteSource::ReadByte(bool brief) {
    // The signals are blocked here and let in only during pselect, so one that arrived since
    // the last check is seen now or ends the wait below.
    EndIfSignalled();
    if (BreakRequested()) return kInterrupted;
    if (next_ < end_) return buffer_[next_++];
    if (ended_) return kEnd;
    screen_.Flush();
    while (true) {
        EndIfSignalled();
        if (BreakRequested()) return kInterrupted;

        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd_, &readable);
        timespec brief_wait{0, kBriefWaitMicroseconds * 1000};
        const int ready = pselect(fd_ + 1, &readable, nullptr, nullptr,
                                  brief ? &brief_wait : nullptr, WaitMask());
        if (ready < 0) {
            if (errno == EINTR) continue;
            ended_ = true;
            return kEnd;
        }
        if (ready == 0) return kNothingYet;

        const ssize_t n = read(fd_, buffer_, sizeof buffer_);
        if (n > 0) {
            next_ = 1;
            end_ = static_cast<std::size_t>(n);
            return buffer_[0];
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // End of file, or a read error such as EIO after the terminal has hung up.
        ended_ = true;
        return kEnd;
    }
}

}  // namespace waypoint::console
