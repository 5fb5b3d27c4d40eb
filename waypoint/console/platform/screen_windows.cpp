// Windows form of screen.cpp. On the console, text goes out with WriteConsoleA, which moves the
// cursor for CR, LF and BS, wraps at the right edge and scrolls at the bottom; the clear is done
// with the console functions. Without a console the dialogue goes to standard output with CR LF
// line ends, the text line end of this system.
#include "platform/screen.hpp"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/windows_console.hpp"

namespace waypoint::console {

namespace {

// The colours of the cell under the cursor; the colours for new text if that cell cannot be read.
WORD ColoursUnderCursor(HANDLE output, const CONSOLE_SCREEN_BUFFER_INFO& info) {
    WORD attributes = info.wAttributes;
    DWORD read = 0;
    if (ReadConsoleOutputAttribute(output, &attributes, 1, info.dwCursorPosition, &read) == 0 ||
        read != 1) {
        return info.wAttributes;
    }
    return attributes;
}

}  // namespace

Screen::Screen(NativeHandle output, Kind kind) : output_(output), kind_(kind) {
    // Standard output carries the run-time error report, which writes its own CR LF, and
    // without a console the dialogue, whose line ends are written out here: it is switched to
    // binary so that the C library adds no second CR.
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
}

void Screen::Clear() {
    if (kind_ != Kind::kTerminal) return;
    Flush();
    const HANDLE output = output_;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(output, &info) == 0) return;
    const WORD colours = ColoursUnderCursor(output, info);
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    const COORD home{0, 0};
    DWORD done = 0;
    FillConsoleOutputCharacterA(output, ' ', cells, home, &done);
    FillConsoleOutputAttribute(output, colours, cells, home, &done);
    SetConsoleCursorPosition(output, home);
    // Everything written from here on is in the same colours.
    SetConsoleTextAttribute(output, colours);
}

void Screen::Write(std::string_view text) { pending_ += text; }

void Screen::LineEnd() { pending_ += "\r\n"; }

void Screen::Flush() {
    std::string_view rest = pending_;
    while (!rest.empty()) {
        DWORD chunk = rest.size() > 0x8000 ? 0x8000 : static_cast<DWORD>(rest.size());
        DWORD written = 0;
        if (kind_ == Kind::kTerminal) {
            if (WriteConsoleA(output_, rest.data(), chunk, &written, nullptr) == 0) break;
        } else {
            const int n = _write(_fileno(stdout), rest.data(), chunk);
            if (n <= 0) break;
            written = static_cast<DWORD>(n);
        }
        if (written == 0) break;
        rest.remove_prefix(written);
    }
    pending_.clear();
}

}  // namespace waypoint::console
