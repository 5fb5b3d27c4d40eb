#include "platform/posix/wait.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace waypoint::console {

namespace {

// Set by every Wake before it writes to the pipe, cleared by TakeWakeUp before it empties the
// pipe: while it is clear, nothing has arrived that has not been taken, and the pipe is empty.
volatile sig_atomic_t g_unseen = 0;

// The pipe that wakes a wait: Wake writes a byte, every wait watches the read end. -1 when it
// could not be made: then waits look at g_unseen every so often.
int g_wake_read = -1;
int g_wake_write = -1;
constexpr int kPollSliceWithoutPipe = 50;  // milliseconds

}  // namespace

void MakeWakePipe() {
    int fds[2];
    if (pipe(fds) != 0) return;
    for (const int fd : fds) {
        fcntl(fd, F_SETFD, FD_CLOEXEC);
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    g_wake_read = fds[0];
    g_wake_write = fds[1];
}

void Wake() {
    g_unseen = 1;
    if (g_wake_write < 0) return;
    const int saved_errno = errno;
    const char byte = 0;
    // A full pipe already holds a wake-up; the write end does not block.
    [[maybe_unused]] const ssize_t n = write(g_wake_write, &byte, 1);
    errno = saved_errno;
}

bool TakeWakeUp() {
    if (g_unseen == 0) return false;
    g_unseen = 0;
    if (g_wake_read >= 0) {
        char bytes[64];
        while (read(g_wake_read, bytes, sizeof bytes) > 0) {}
    }
    return true;
}

Wait WaitFor(int fd, short events, int timeout_ms) {
    if (g_wake_read >= 0) {
        pollfd fds[2] = {{fd, events, 0}, {g_wake_read, POLLIN, 0}};
        const int ready = poll(fds, 2, timeout_ms);
        if (ready < 0) return errno == EINTR ? Wait::kSignal : Wait::kReady;
        // A descriptor that has failed or hung up comes before any wake-up: the read or write
        // that then fails is what ends the run, and a signal that keeps coming (the continue
        // that a hang-up sends) must not keep it from being made.
        if ((fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return Wait::kReady;
        if (fds[1].revents != 0) return Wait::kSignal;
        return ready > 0 ? Wait::kReady : Wait::kTimedOut;
    }
    // Without the pipe the wait goes in slices, looking between them for a wake-up that has come
    // since the caller last took one.
    pollfd fds[1] = {{fd, events, 0}};
    int left = timeout_ms;
    while (true) {
        const int slice = left < 0 || left > kPollSliceWithoutPipe ? kPollSliceWithoutPipe : left;
        const int ready = poll(fds, 1, slice);
        if (ready < 0) return errno == EINTR ? Wait::kSignal : Wait::kReady;
        if (ready > 0) return Wait::kReady;
        if (g_unseen != 0) return Wait::kSignal;
        if (left >= 0) {
            left -= slice;
            if (left <= 0) return Wait::kTimedOut;
        }
    }
}

}  // namespace waypoint::console
