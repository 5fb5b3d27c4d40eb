// POSIX form of the console's platform side: the controlling terminal, or a terminal on standard
// input, in raw mode; standard input and output without one.
#include "platform/native_console.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/posix/signal_state.hpp"
#include "platform/posix/terminal.hpp"
#include "platform/posix/terminal_type.hpp"
#include "platform/posix/wait.hpp"
#include "platform/signals.hpp"

namespace waypoint::console::native {

namespace {

// The dialogue's own open file of the terminal: non-blocking, which a descriptor shared with
// other programs must not be made.
int OpenOwn(const char* path) {
    int fd;
    do {
        fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool SameTerminal(int a, int b) {
    struct stat sa {};
    struct stat sb {};
    return isatty(b) && fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_rdev == sb.st_rdev;
}

struct Terminal {
    int input = -1;
    int output = -1;
    bool own = false;  // opened here, closed if raw mode cannot be set
};

// The controlling terminal. Failing that (a new session, a daemon's child, no descriptor left),
// a terminal on standard input is used the same way: reopened by its name when it can be,
// otherwise through standard input itself, with the screen on it too if it is open for writing,
// or on standard output if that is the same terminal.
Terminal FindTerminal() {
    if (const int fd = OpenOwn("/dev/tty"); fd >= 0) return {fd, fd, true};
    if (!isatty(STDIN_FILENO)) return {};
    if (const char* name = ttyname(STDIN_FILENO); name != nullptr) {
        if (const int fd = OpenOwn(name); fd >= 0) return {fd, fd, true};
    }
    const int flags = fcntl(STDIN_FILENO, F_GETFL);
    if (flags >= 0 && (flags & O_ACCMODE) == O_RDWR) return {STDIN_FILENO, STDIN_FILENO, false};
    if (SameTerminal(STDIN_FILENO, STDOUT_FILENO)) return {STDIN_FILENO, STDOUT_FILENO, false};
    return {};
}

}  // namespace

// A standard descriptor that was closed at the start is opened on /dev/null, read-only: a closed
// standard input reads as an empty file, and a write to a closed standard output or error fails
// as a write to a closed one does, rather than going to a file or pipe that the program opens
// later (the signals' wake-up pipe or the terminal would take the number and be written to, or
// waited on as the input). Without a /dev/null the run cannot go on safely and ends here.
void EnsureStandardStreams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        int opened;
        do {
            opened = open("/dev/null", O_RDONLY);
        } while (opened < 0 && errno == EINTR);
        // The lowest free number is taken, which is `fd`: those below it are open by now.
        if (opened != fd) {
            constexpr char kMessage[] =
                "waypoint: a standard descriptor is closed, and "
                "/dev/null cannot be opened in its place\n";
            [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
            std::exit(1);
        }
    }
}

std::optional<Streams> OpenTerminal() {
    const Terminal terminal = FindTerminal();
    if (terminal.input < 0) return std::nullopt;
    if (!EnterRawMode(terminal.input)) {
        if (terminal.own) close(terminal.input);
        return std::nullopt;
    }
    return Streams{terminal.input, terminal.output, InterruptCharacter()};
}

Streams OpenStandardStreams() {
    // A reader of standard output that has gone makes the dialogue's writes fail, and the screen
    // drops them, so the run still ends with its own status (a run-time error's number, or 0)
    // rather than by SIGPIPE.
    IgnoreBrokenPipe();
    return {STDIN_FILENO, STDOUT_FILENO, -1, isatty(STDOUT_FILENO) == 1};
}

void RestoreTerminal() {
    IgnoreBrokenPipe();
    LeaveRawMode();
}

ReadResult ReadSome(NativeHandle input, unsigned char* buffer, std::size_t size, int timeout_ms) {
    // poll with the signals' wake-up pipe: no limit on the descriptor's number (a program
    // started with many open files gets a high one), and on every POSIX system.
    const Wait wait = WaitFor(input, POLLIN, timeout_ms);
    if (wait == Wait::kTimedOut) return {ReadOutcome::kNothingYet};
    if (wait == Wait::kSignal) return {ReadOutcome::kWoken};
    const ssize_t n = read(input, buffer, size);
    if (n > 0) {
        const auto count = static_cast<std::size_t>(n);
        if (input == RawModeDescriptor()) ReadAsTyped(buffer, count);
        return {ReadOutcome::kBytes, count};
    }
    // Nothing there after all: another reader of the terminal took it first (`waypoint | cat
    // /dev/tty`), or a signal came.
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
        return {ReadOutcome::kWoken};
    return {ReadOutcome::kEnd};
}

WriteResult WriteSome(NativeHandle output, std::string_view text) {
    // A terminal whose output is stopped, or a pipe that is full, takes nothing until it is
    // read: the wait for it watches for signals as the wait for a key does. The terminal's own
    // descriptor is non-blocking, so a write that finds less room than it needs ends early
    // instead of blocking. Once the break has been asked for nothing waits for the output: what
    // it takes is written, and if it takes nothing the run ends at once, as after the break
    // (and as a termination signal ends it while the output is stalled).
    const Wait wait = WaitFor(output, POLLOUT, BreakRequested() ? 0 : -1);
    if (wait != Wait::kReady) {
        if (BreakRequested()) std::exit(kBreakStatus);
        return {WriteOutcome::kWoken};
    }
    const ssize_t n = write(output, text.data(), text.size());
    if (n > 0) return {WriteOutcome::kSome, static_cast<std::size_t>(n)};
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
        return {WriteOutcome::kWoken};
    }
    if (n < 0 && errno == EPIPE) return {WriteOutcome::kReaderGone};
    return {WriteOutcome::kFailed};
}

ControlForm ControlFormOf() {
    // A terminal that cannot take control sequences is left as it is: not cleared, and the line
    // editor told no width (Screen::MovesCursor).
    return TakesControlSequences(std::getenv("TERM")) ? ControlForm::kSequences
                                                      : ControlForm::kNone;
}

// A terminal has no calls of its own for these.
void CallControl(NativeHandle /*output*/, Control /*control*/, int /*count*/) {}

}  // namespace waypoint::console::native
