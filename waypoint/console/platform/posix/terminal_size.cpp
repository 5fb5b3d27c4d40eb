/*
 * Tells how wide the terminal is and, from environment variables alone, how it treats rows when
 * resized; the width is cached between resizes.
 */
#include "platform/terminal_size.hpp"

#include <sys/ioctl.h>

#include <cstdlib>
#include <initializer_list>

#include "platform/posix/signal_state.hpp"
#include "platform/posix/terminal.hpp"

namespace waypoint::console {

namespace {

constexpr int kUnknownWidth = 80;

int AskWidth(int fd) {
    winsize size{};
    // The call can succeed with 0 columns where no size was ever set, so that counts as unknown
    // too.
    if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return kUnknownWidth;
    return size.ws_col;
}

}  // namespace

bool ScreenRewrapsRows() {
    for (const char* name : {"TMUX", "STY", "VTE_VERSION", "KITTY_WINDOW_ID"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

// A tmux started inside xterm inherits XTERM_VERSION, so the variable counts only when nothing
// that rewraps is named.
bool ScreenKeepsRows() {
    const char* version = std::getenv("XTERM_VERSION");
    return version != nullptr && *version != '\0' && !ScreenRewrapsRows();
}

int ScreenColumns() {
    static int columns = -1;  // not asked yet
    const int fd = RawModeDescriptor();
    if (fd < 0) return 0;
    // TakeResize stands first so that it is called even when no width is cached yet.
    if (TakeResize() || columns < 0) columns = AskWidth(fd);
    return columns;
}

}  // namespace waypoint::console
