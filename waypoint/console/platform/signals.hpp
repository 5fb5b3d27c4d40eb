#pragma once

namespace waypoint::console {

// What the program does when a signal arrives (POSIX, posix/signals.cpp) or a console control
// event (Windows, windows/signals.cpp). A web page or node has neither (web/signals.cpp).
//
// POSIX:
// - interrupt (SIGINT): the break, noticed at the next wait.
// - hang-up, termination and quit (SIGHUP, SIGTERM, SIGQUIT): the program ends through the
//   normal exit at the next wait, with status 128 + the signal's number (129, 143, 131).
// - stop (SIGTSTP, SIGTTIN, SIGTTOU): the terminal is put back at once, then the program stops as
//   by default. When it is continued in the foreground (SIGCONT, which also follows a SIGSTOP,
//   which cannot be caught), raw mode comes back and the line being typed is shown again.
//   Continued in the background (`bg`, or SIGCONT from elsewhere), it leaves the terminal to
//   the shell and stops again at once (SIGTTIN), as a program reading the terminal from the
//   background is stopped; `fg` continues it in the foreground. A hang-up or termination signal
//   that comes with the continue (the shell's `kill` on a stopped job) ends it at once, and so
//   does a continue that finds the terminal hung up (status 129, SIGHUP ignored or not). Only a
//   stop that took place counts: in an orphaned process group (`exec waypoint`, tmux, script)
//   the system discards these signals, and nothing changes, raw mode and the line included.
// - window size changed (SIGWINCH): the line being typed is shown again at the new width.
// - every other signal whose default action ends the process (SIGUSR1, SIGUSR2, SIGALRM,
//   SIGPIPE, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, ...): the terminal is put back at once,
//   then the signal's own default action ends the process, so the status and any core dump are
//   as without the handler. The handler runs on a stack of its own, so that a stack overflow
//   puts the terminal back too.
// A signal that was ignored when the program started stays ignored (nohup, a background job);
// an ignored interrupt signal makes the interrupt key an ordinary ignored key too.
// The handlers only record, put the terminal back and re-raise, with async-signal-safe calls
// only; each also writes a byte to a pipe that every wait watches, so a signal that comes
// between the last check and the wait still ends the wait.
//
// Windows: Ctrl-Break is the break; the closing of the console window ends the program with
// 129, log-off and shutdown with 143, like the hang-up and termination signals.

void InstallSignalHandlers();

// The break has been asked for: the interrupt signal (or Ctrl-Break) has arrived.
bool BreakRequested();

// The status of a run ended by the break.
inline constexpr int kBreakStatus = 255;

// Acts on what has arrived since the last call: ends the program through the normal exit for a
// hang-up, termination or quit signal (Windows: the console closed, log-off, shutdown); puts the
// terminal in raw mode again after a stop, or stops again when continued in the background.
// Called before and after every wait.
void ActOnSignals();

// How the line being typed is to be shown again after the program has been continued or the
// screen resized with the terminal in use.
enum class Redraw {
    kNone,
    // In place: the screen was resized, or the program continued without a stop, and nothing
    // else has written on the screen.
    kInPlace,
    // From the cursor's row down: the program has been stopped, and the shell may have written on
    // the screen meanwhile and left the cursor on a fresh row.
    kBelow
};

// Once after a continue or a resize, the redraw it asks for; kNone otherwise, always on a system
// without stops or resizes.
Redraw TakeRedraw();

// Ends the program as a hang-up signal does (the terminal or console has gone away).
[[noreturn]] void EndAsHungUp();

}  // namespace waypoint::console
