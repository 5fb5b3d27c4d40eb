#pragma once

namespace waypoint::console {

// Opens the controlling terminal for the dialogue, or returns -1 when the program has none.
int OpenTerminal();

// Saves the terminal's settings (the first time only) and puts it in raw mode: no line
// buffering, no echo, no signal keys, no flow control, no CR to LF translation on input, 8-bit
// input, and no output processing, so the program writes "\r\n" for a line end itself. Reads
// return as soon as one byte is there. Registers LeaveRawMode to run at exit. False if the
// terminal cannot be set.
bool EnterRawMode(int fd);

// Puts the saved settings back if raw mode is on; harmless to call more than once.
void LeaveRawMode();

// The terminal's interrupt character from the saved settings (normally Ctrl-C), or -1 if it is
// disabled or no settings were saved.
int InterruptCharacter();

}  // namespace waypoint::console
