#pragma once

// What the Windows forms of the console, screen, keyboard and signal modules share.

#include <windows.h>

namespace waypoint::console {

// An event that is set when a break or an ending control event arrives, so that a wait for a
// key ends at once (signals_windows.cpp).
HANDLE ControlEventSignal();

}  // namespace waypoint::console
