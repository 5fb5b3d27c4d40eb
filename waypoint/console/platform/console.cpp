// POSIX form of the console: the controlling terminal, or a terminal on standard input, in raw
// mode; standard input and output without one.
#include "platform/console.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/signals.hpp"
#include "platform/terminal.hpp"

namespace waypoint::console {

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

Console& Console::Open() {
    static Console* opened = nullptr;
    if (opened != nullptr) return *opened;
    // The handlers come first, so that the terminal is put back whatever arrives once it is set.
    InstallSignalHandlers();
    Terminal terminal = FindTerminal();
    if (terminal.input >= 0 && !EnterRawMode(terminal.input)) {
        if (terminal.own) close(terminal.input);
        terminal = {};
    }
    const bool found = terminal.input >= 0;
    // Without a terminal the dialogue goes to standard output. A reader that has gone makes those
    // writes fail, and the screen drops them, so the run still ends with its own status (a
    // run-time error's number, or 0) rather than by SIGPIPE.
    if (!found) IgnoreBrokenPipe();
    static Console console(found ? terminal.input : STDIN_FILENO,
                           found ? terminal.output : STDOUT_FILENO, found,
                           found ? InterruptCharacter() : -1);
    opened = &console;
    return console;
}

void Console::BeforeRunErrorReport() {
    IgnoreBrokenPipe();
    screen_.Flush();
    LeaveRawMode();
}

}  // namespace waypoint::console
