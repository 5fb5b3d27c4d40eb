#pragma once

#include <signal.h>

namespace waypoint::console {

// Interrupt (SIGINT), hang-up (SIGHUP), termination (SIGTERM) and quit (SIGQUIT) are caught by a
// handler that only records them. They are kept blocked while the program works and let in only
// while it waits for a key (ppoll with WaitMask()), so a signal either ends that wait or is seen
// before the next one, never lost between a check and a wait.
void InstallSignalHandlers();

// The signal mask to wait with: the program's mask with the caught signals let in.
#ifndef _WIN32
const sigset_t* WaitMask();
#endif

// Lets in any of the caught signals that arrived while they were blocked, so that the checks
// below see it. A wait that ends because input is ready does not let a pending signal in.
void TakePendingSignals();

// An interrupt signal has arrived; it stands for the break key.
bool BreakRequested();

// If a hang-up, termination or quit signal has arrived, ends the program through the normal exit
// with status 128 + the signal's number (129 for a hang-up, 143 for termination, 131 for quit); the
// exit handlers put the terminal back. Nothing is written: after a hang-up there is no screen to
// write to.
void EndIfSignalled();

// Ends the program as a hang-up signal does.
[[noreturn]] void EndAsHungUp();

}  // namespace waypoint::console
