#pragma once

// What the Windows console and the Windows signal handling share.

#include <windows.h>

namespace waypoint::console {

// An event that is set when a break or an ending control event arrives, so that a wait for a
// key ends at once (signals.cpp).
HANDLE ControlEventSignal();

}  // namespace waypoint::console
