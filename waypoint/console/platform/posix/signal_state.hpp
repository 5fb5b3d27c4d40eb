#pragma once

// What the POSIX signal handlers (signals.cpp) have recorded, and the stops they take, for the
// rest of the POSIX platform: the terminal's settings, its width and the console's opening.

namespace waypoint::console {

// True once after the terminal's size has changed (SIGWINCH): its width is to be asked again.
bool TakeResize();

// The interrupt signal was ignored when the program started: the break cannot be asked for.
bool BreakSignalIgnored();

// Stops the program as a read of the terminal from the background does (SIGTTIN), until it is
// continued. False if it did not stop: the system discards stop signals in an orphaned process
// group, and SIGTTIN may have been ignored from the start.
bool StopAsBackgroundReader();

// From here on a write into a pipe that nothing reads fails instead of raising SIGPIPE.
void IgnoreBrokenPipe();

}  // namespace waypoint::console
