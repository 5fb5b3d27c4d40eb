#include "screen.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "terminal_type.hpp"

namespace waypoint::console {

Screen::Screen(int fd, Kind kind) : fd_(fd), kind_(kind) {}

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
        const ssize_t n = write(fd_, rest.data(), rest.size());
        if (n > 0) {
            rest.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    pending_.clear();
}

}  // namespace waypoint::console
