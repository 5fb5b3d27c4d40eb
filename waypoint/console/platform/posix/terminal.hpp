#pragma once

// The terminal's settings on POSIX systems: raw mode for the dialogue, and the settings found at
// the start put back on every way out. (The Windows console's modes are kept in
// windows/native_console.cpp.)
//
// The settings belong to whichever process group is the terminal's foreground group: a shell
// sets its own while it reads a command line. So the program changes them only while its own
// group is in the foreground; in the background (a job continued by `bg`, or by SIGCONT from
// elsewhere) it leaves them alone and stops as a background reader of the terminal is, until
// `fg` (see signals.hpp).

#include <cstddef>

namespace waypoint::console {

// Saves the settings of the terminal open on `fd` and puts it in raw mode: no line buffering, no
// echo, no signal keys, no flow control, no CR to LF translation on input, 8-bit input, and no
// output processing, so the program writes "\r\n" for a line end itself. Reads return as soon as
// one byte is there. Registers LeaveRawMode to run at exit. Started in the background, it first
// stops until it is brought to the foreground, so that the settings saved are the job's own.
// False if the terminal cannot be set. Called once.
bool EnterRawMode(int fd);

// Puts the saved settings back if raw mode is on and the program is in the foreground (in the
// background the settings are the shell's); harmless to call more than once. The settings take
// effect at once (TCSANOW), so this never waits for output that cannot be written.
void LeaveRawMode();

// The same from a signal handler: only async-signal-safe calls, and raw mode stays recorded as
// in use (the handler either ends the process or stops it until it is continued).
void RestoreFromSignal();

// After a stop signal that the system discarded (an orphaned process group): puts raw mode back
// as it was before the handler restored the settings, if it is in use and the program is in the
// foreground. Async-signal-safe.
void RawModeAgainFromSignal();

enum class Resume {
    kResumed,       // raw mode is back; the terminal had other settings (put back at a stop, or
                    // the shell's)
    kUntouched,     // raw mode is back; it was still in force, as the program had set it
    kNotInUse,      // raw mode is not in use: nothing to do
    kInBackground,  // the program is not in the foreground: nothing done, to be tried again
    kLost           // the terminal has hung up: nothing done
};

// After a continue: puts the terminal in raw mode again, from the settings saved at the start
// (the terminal's settings are not saved anew), if the program is in the foreground, and tells
// whether the settings found were still the program's.
Resume ResumeRawMode();

// The terminal's interrupt character from the saved settings (normally Ctrl-C), or -1 if it is
// disabled, no settings were saved, or the interrupt signal was ignored when the program started
// (the key then does what the signal does: nothing).
int InterruptCharacter();

// Bytes that were queued when raw mode took effect (at the start, or again after a stop) were
// typed under the settings found then, and are read as they were typed: where a line feed ended
// a line under those settings (canonical mode, or a carriage return turned into a line feed by
// ICRNL), it is a carriage return, Enter, again. Called on every run of bytes read from the
// terminal, in the order they are read; bytes typed after raw mode took effect are left as they
// are.
void ReadAsTyped(unsigned char* bytes, std::size_t count);

// Whether the saved settings say that the terminal sends UTF-8 (IUTF8, where the system has it).
bool TerminalSendsUtf8();

// The descriptor of the terminal while raw mode is in use, -1 otherwise.
int RawModeDescriptor();

}  // namespace waypoint::console
