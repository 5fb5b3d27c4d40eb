#include "platform/posix/terminal.hpp"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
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
// Raw mode is in use: the main flow's view, changed only by EnterRawMode and LeaveRawMode.
bool g_in_use = false;
// The terminal may be in raw mode, so a signal handler must put it back. Set before the terminal
// is changed and cleared only after it has been put back, so a signal in between restores it
// once too often rather than not at all.
volatile sig_atomic_t g_may_be_raw = 0;

// Whether the program's process group is the foreground group of the terminal on `fd`. A
// terminal that is not the controlling one (ENOTTY) has no job control: its settings are the
// program's to change. One that has hung up (or any other failure) is nobody's: left alone.
// Async-signal-safe.
bool InForeground(int fd) {
    const pid_t group = tcgetpgrp(fd);
    if (group < 0) return errno == ENOTTY;
    return group == getpgrp();
}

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
    g_in_use = true;
    return true;
}

void LeaveRawMode() {
    if (!g_in_use) return;
    g_in_use = false;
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

Resume ResumeRawMode() {
    if (!g_in_use) return Resume::kNotInUse;
    if (!InForeground(g_fd)) return Resume::kInBackground;
    termios found{};
    const bool untouched = tcgetattr(g_fd, &found) == 0 && SameSettings(found, g_raw_set);
    g_may_be_raw = 1;
    // Should the job leave the foreground between the check and here, the system stops it
    // (SIGTTOU) until `fg`, and the settings are set then. A terminal that has gone is found by
    // the next read.
    SetAttributes(g_raw);
    return untouched ? Resume::kUntouched : Resume::kResumed;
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

int RawModeDescriptor() { return g_in_use ? g_fd : -1; }

}  // namespace waypoint::console
