/*
 * Switches the controlling terminal to raw mode and back, with its first settings kept in globals
 * because an exit handler takes no arguments. OpenTerminal supplies the descriptor; EnterRawMode
 * saves the settings, registers the restore and only then switches; LeaveRawMode writes the saved
 * copy back. InterruptCharacter reads that same copy, so it has an answer only once EnterRawMode
 * has saved it.
 */
#include "terminal.hpp"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace waypoint::console {

namespace {

int g_fd = -1;
termios g_saved{};
bool g_saved_valid = false;
bool g_raw_on = false;
bool g_exit_handler_registered = false;

bool SetAttributes(int fd, const termios& settings) {
    // TCSADRAIN: output already written goes out in the old mode; typed-ahead keys are kept.
    while (tcsetattr(fd, TCSADRAIN, &settings) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

}  // namespace

int OpenTerminal() {
    int fd;
    do {
        fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool EnterRawMode(int fd) {
    // Saved once only: a second save while raw mode is on would record the raw settings as the
    // ones to restore.
    if (!g_saved_valid) {
        if (tcgetattr(fd, &g_saved) != 0) return false;
        g_saved_valid = true;
        g_fd = fd;
    }
    if (!g_exit_handler_registered) {
        if (std::atexit(LeaveRawMode) != 0) return false;
        g_exit_handler_registered = true;
    }

    termios raw = g_saved;
    raw.c_iflag &= ~(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
    raw.c_oflag &= ~OPOST;
    raw.c_cflag |= CS8;
    raw.c_lflag &= ~(ECHO | ICANON | IEXTEN | ISIG);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (!SetAttributes(g_fd, raw)) return false;
    g_raw_on = true;
    return true;
}

void LeaveRawMode() {
    if (!g_raw_on) return;
    g_raw_on = false;
    SetAttributes(g_fd, g_saved);
}

int InterruptCharacter() {
    if (!g_saved_valid || g_saved.c_cc[VINTR] == _POSIX_VDISABLE) return -1;
    return g_saved.c_cc[VINTR];
}

}  // namespace waypoint::console
