#pragma once

// The wait for the terminal or a standard stream, which a caught signal ends: every handler
// wakes it (Wake), through a pipe that the wait watches beside the descriptor, so that a signal
// that comes between the last look at the signals and the wait still ends the wait.

namespace waypoint::console {

// Makes the wake-up pipe. Without it (no descriptors left) a wait looks for a wake-up every so
// often instead. Called once, before any handler is installed.
void MakeWakePipe();

// Marks that something has arrived and wakes the wait. Async-signal-safe: the handlers call it.
void Wake();

// True if Wake has been called since the last call, which empties the pipe: anything that
// arrives after this wakes the next wait. While it is false nothing has arrived, so the look
// made before every byte read costs one load.
bool TakeWakeUp();

enum class Wait {
    kReady,    // the descriptor is ready (or has failed: the next read or write tells)
    kSignal,   // a caught signal has arrived
    kTimedOut  // the time given has passed
};

// Waits until `fd` is ready for `events` (POLLIN, POLLOUT), a caught signal arrives, or
// `timeout_ms` milliseconds have passed (-1: no limit).
Wait WaitFor(int fd, short events, int timeout_ms);

}  // namespace waypoint::console
