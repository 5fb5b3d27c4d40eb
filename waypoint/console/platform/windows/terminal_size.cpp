// Windows form of terminal_size.hpp: the width of the console's screen buffer, where its rows
// wrap, asked at every call (a user may change it in the console's properties meanwhile); 0
// without a console.
#include "platform/terminal_size.hpp"

#include "platform/windows/console_screen.hpp"

namespace waypoint::console {

int ScreenColumns() {
    const HANDLE screen = ConsoleScreen();
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (screen == nullptr || GetConsoleScreenBufferInfo(screen, &info) == 0) return 0;
    return info.dwSize.X > 0 ? info.dwSize.X : 0;
}

// Not every console lays its rows out again when its buffer is resized (Wine's does not).
bool ScreenRewrapsRows() { return false; }
bool ScreenKeepsRows() { return false; }

}  // namespace waypoint::console
