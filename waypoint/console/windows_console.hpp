#pragma once

// What the Windows forms of the terminal, screen, input and break modules share. On Windows
// "the terminal" is the console: its input buffer (CONIN$) and its screen buffer (CONOUT$),
// two handles where a terminal has one file descriptor.

#include <windows.h>

namespace waypoint::console {

// The console's screen buffer, opened by OpenTerminal; INVALID_HANDLE_VALUE without a console.
HANDLE ConsoleOutput();

// An event that is set when a break or an ending control event arrives, so that a wait for a
// key ends at once (break_signal_windows.cpp).
HANDLE ControlEventSignal();

}  // namespace waypoint::console
