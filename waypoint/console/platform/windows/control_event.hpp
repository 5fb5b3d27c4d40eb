#pragma once

// What the Windows console and the Windows signal handling share.

#include <windows.h>

namespace waypoint::console {

// An event that is set when a break or an ending control event arrives, so that a wait for a
// key ends at once (signals.cpp).
HANDLE ControlEventSignal();

// The handler of the console's control events, which InstallSignalHandlers registers and the
// system calls on a thread of its own. Declared here so that a test can deliver an event the way
// the system does: Wine sends a program no close, log-off or shutdown event.
BOOL WINAPI OnControlEvent(DWORD event);

}  // namespace waypoint::console
