#include "platform/screen.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/signals.hpp"
#include "platform/terminal_type.hpp"

namespace waypoint::console {

Screen::Screen(NativeHandle output, Kind kind) : output_(output), kind_(kind) {}

void Screen::Clear() {
    // Home, then erase the whole display: the erased cells take the attributes in force, so the
    // screen keeps the colours it had under the cursor. A terminal that cannot take it is left
    // as it is.
    if (kind_ == Kind::kTerminal && CanClearScreen(std::getenv("TERM"))) {
        pending_ += "\x1b[H\x1b[2J";
    }
}

void Screen::Write(std::string_view text) { pending_ += text; }

void Screen::LineEnd() { pending_ += kind_ == Kind::kTerminal ? "\r\n" : "\n"; }

void Screen::Flush() {
    std::string_view rest = pending_;
    while (!rest.empty()) {
        // A terminal whose output is stopped, or a pipe that is full, takes nothing until it is
        // read: the wait for it watches for signals as the wait for a key does. The terminal's
        // own descriptor is non-blocking, so a write that finds less room than it needs ends
        // early instead of blocking.
        ActOnSignals();
        if (WaitFor(output_, POLLOUT, -1) == Wait::kSignal) continue;
        const ssize_t n = write(output_, rest.data(), rest.size());
        if (n > 0) {
            rest.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
            continue;
        } else {
            break;
        }
    }
    pending_.clear();
}

}  // namespace waypoint::console
