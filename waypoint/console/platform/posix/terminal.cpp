#include "platform/posix/terminal.hpp"

#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>

#include "platform/posix/signal_state.hpp"

namespace waypoint::console {

namespace {

int g_fd = -1;
termios g_saved{};
termios g_raw{};
// Raw mode as the terminal took it (a terminal may keep some flags other than asked).
termios g_raw_set{};
bool g_saved_valid = false;
// Raw mode is in use: changed only by EnterRawMode and LeaveRawMode (which clears it before it
// puts the settings back), read by the handler of a stop that did not take place too.
volatile sig_atomic_t g_in_use = 0;
// The terminal may be in raw mode, so a signal handler must put it back. Set before the terminal
// is changed and cleared only after it has been put back, so a signal in between restores it
// once too often rather than not at all.
volatile sig_atomic_t g_may_be_raw = 0;
// The bytes that were already queued when raw mode last took effect: typed under the settings
// found then, and read as they were typed. How many of them are still to be read, and whether a
// line feed among them is Enter.
std::size_t g_typed_ahead = 0;
bool g_line_feed_was_enter = false;

enum class Owner {
    kProgram,  // the program's process group is the foreground group
    kOther,    // another group is (the shell, or another job)
    kNobody    // the terminal has hung up, or cannot be asked
};

// Whose the terminal on `fd` is. A terminal that is not the controlling one (ENOTTY) has no job
// control: its settings are the program's to change. One that has hung up (EIO), or any other
// failure, is nobody's: left alone. Async-signal-safe.
Owner TerminalOwner(int fd) {
    const pid_t group = tcgetpgrp(fd);
    if (group < 0) return errno == ENOTTY ? Owner::kProgram : Owner::kNobody;
    return group == getpgrp() ? Owner::kProgram : Owner::kOther;
}

bool InForeground(int fd) { return TerminalOwner(fd) == Owner::kProgram; }

// Whether two settings are the same in everything a program can set: the modes and the control
// characters (the speeds are left out: nothing here changes them).
bool SameSettings(const termios& a, const termios& b) {
    if (a.c_iflag != b.c_iflag || a.c_oflag != b.c_oflag || a.c_cflag != b.c_cflag ||
        a.c_lflag != b.c_lflag)
        return false;
    for (int i = 0; i < NCCS; ++i) {
        if (a.c_cc[i] != b.c_cc[i]) return false;
    }
    return true;
}

// TCSANOW everywhere: on output that is stopped (tcflow, or a terminal that is not reading),
// TCSADRAIN would wait until it resumes. The terminal processes output as it is written, so
// what was written in raw mode has gone out as such already.
bool SetAttributes(const termios& settings) {
    while (tcsetattr(g_fd, TCSANOW, &settings) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

// Called once raw mode has taken effect over `typed_under`, the settings found before: the bytes
// queued by then were typed under those. A line feed among them ended a line there: in canonical
// mode, which takes it as a line end whatever made it, or where the carriage return of Enter was
// turned into one (ICRNL). Under raw settings of the program's own it is Ctrl-J, as typed now.
void NoteTypedAhead(const termios& typed_under) {
    g_typed_ahead = 0;
#ifdef FIONREAD
    int queued = 0;
    if (ioctl(g_fd, FIONREAD, &queued) == 0 && queued > 0) {
        g_typed_ahead = static_cast<std::size_t>(queued);
    }
#endif
    g_line_feed_was_enter =
        (typed_under.c_lflag & ICANON) != 0 || (typed_under.c_iflag & ICRNL) != 0;
}

// Started in the background (`waypoint &`): stopped as a background reader is, until the shell
// brings the job to the foreground. False if the stop does not happen (an orphaned process
// group, whose stops the system discards, or a stop signal ignored from the start): such a job
// can never have the terminal.
bool WaitForForeground(int fd) {
    while (!InForeground(fd)) {
        if (!StopAsBackgroundReader()) return false;
    }
    return true;
}

}  // namespace

bool EnterRawMode(int fd) {
    if (g_saved_valid) return g_in_use;
    if (!WaitForForeground(fd)) return false;
    if (tcgetattr(fd, &g_saved) != 0) return false;
    if (std::atexit(LeaveRawMode) != 0) return false;
    g_fd = fd;
    g_saved_valid = true;

    g_raw = g_saved;
    g_raw.c_iflag &= ~(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
    g_raw.c_oflag &= ~OPOST;
    g_raw.c_cflag |= CS8;
    g_raw.c_lflag &= ~(ECHO | ICANON | IEXTEN | ISIG);
    g_raw.c_cc[VMIN] = 1;
    g_raw.c_cc[VTIME] = 0;

    g_may_be_raw = 1;
    if (!SetAttributes(g_raw)) {
        g_may_be_raw = 0;
        return false;
    }
    if (tcgetattr(fd, &g_raw_set) != 0) g_raw_set = g_raw;
    NoteTypedAhead(g_saved);
    g_in_use = 1;
    return true;
}

void LeaveRawMode() {
    if (g_in_use == 0) return;
    g_in_use = 0;
    g_typed_ahead = 0;
    // In the background the call would stop the program (SIGTTOU) on its way out, and the
    // settings there are the shell's anyway.
    if (InForeground(g_fd)) SetAttributes(g_saved);
    g_may_be_raw = 0;
}

void RestoreFromSignal() {
    if (g_may_be_raw == 0) return;
    const int saved_errno = errno;
    // The handler blocks SIGTTOU, and the system lets a process that blocks it change the
    // settings from the background: the check is what keeps a background job off the shell's.
    if (InForeground(g_fd)) SetAttributes(g_saved);
    errno = saved_errno;
}

void RawModeAgainFromSignal() {
    if (g_in_use == 0) return;
    const int saved_errno = errno;
    if (InForeground(g_fd)) SetAttributes(g_raw);
    errno = saved_errno;
}

Resume ResumeRawMode() {
    if (g_in_use == 0) return Resume::kNotInUse;
    const Owner owner = TerminalOwner(g_fd);
    if (owner == Owner::kNobody) return Resume::kLost;
    if (owner == Owner::kOther) return Resume::kInBackground;
    termios found{};
    const bool found_read = tcgetattr(g_fd, &found) == 0;
    const bool untouched = found_read && SameSettings(found, g_raw_set);
    g_may_be_raw = 1;
    // Should the job leave the foreground between the check and here, the system stops it
    // (SIGTTOU) until `fg`, and the settings are set then. A terminal that has gone is found by
    // the next read.
    SetAttributes(g_raw);
    NoteTypedAhead(found_read ? found : g_saved);
    return untouched ? Resume::kUntouched : Resume::kResumed;
}

void ReadAsTyped(unsigned char* bytes, std::size_t count) {
    const std::size_t typed_ahead = count < g_typed_ahead ? count : g_typed_ahead;
    g_typed_ahead -= typed_ahead;
    if (!g_line_feed_was_enter) return;
    for (std::size_t i = 0; i < typed_ahead; ++i) {
        if (bytes[i] == '\n') bytes[i] = '\r';
    }
}

int InterruptCharacter() {
    if (!g_saved_valid || g_saved.c_cc[VINTR] == _POSIX_VDISABLE) return -1;
    if (BreakSignalIgnored()) return -1;
    return g_saved.c_cc[VINTR];
}

bool TerminalSendsUtf8() {
#ifdef IUTF8
    return g_saved_valid && (g_saved.c_iflag & IUTF8) != 0;
#else
    return false;
#endif
}

int RawModeDescriptor() { return g_in_use != 0 ? g_fd : -1; }

}  // namespace waypoint::console
