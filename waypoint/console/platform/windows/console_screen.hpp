#pragma once

// The console's screen buffer, for the width the line editor lays its lines out in
// (terminal_size.cpp).

#include <windows.h>

namespace waypoint::console {

// The screen buffer while the dialogue runs on the console in raw mode; null otherwise.
HANDLE ConsoleScreen();

}  // namespace waypoint::console
