#pragma once

// Runs the built waypoint program as a user meets it: on a pseudo-terminal of its own, or in a new
// session with no terminal at all, typing keys and sending signals when its output shows given
// text, and collecting everything it writes until it exits.

#include <string>
#include <vector>

namespace waypoint::console::testing {

// One step of a run: wait until the output shows `await` (searched from where the last awaited
// text ended), then type `keys`, then send `signal` if not 0, then hang up if `hang_up`.
struct Step {
    std::string await;
    std::string keys;
    int signal = 0;
    bool hang_up = false;  // terminal: close the terminal; no terminal: close standard input
};

struct ProgramRun {
    std::string screen;          // what the program wrote to the terminal (or standard output)
    std::string output;          // what it wrote to standard output (terminal runs only)
    int status = -1;             // exit status, -1 unless it exited
    int killed_by = 0;           // the signal that ended it, 0 unless one did
    bool timed_out = false;      // it was still running when the harness gave up, and was killed
    bool steps_done = false;     // every step's awaited text appeared
    bool settings_kept = false;  // terminal runs: the settings are as they were before the run
};

struct TerminalOptions {
    // The program's environment is the harness's own without TERM, LANG and the LC_ variables,
    // and with these settings ("NAME=value") in their place: by default an xterm in the C locale.
    std::vector<std::string> environment = {"TERM=xterm"};

    bool stdin_from_file = false;  // standard input from a file holding `stdin_text`
    std::string stdin_text;
    int interrupt_char = -1;   // the terminal's interrupt character for the run, -1 default
    int open_descriptors = 0;  // descriptors 3 and up left open for the program, so that
                               // everything it opens gets a number above them
};

// Runs the program with a new pseudo-terminal as its controlling terminal, standard error on it
// too, and standard output on a pipe of its own.
ProgramRun RunInTerminal(const std::vector<Step>& steps, const TerminalOptions& options = {});

// Runs the program in a new session without a controlling terminal, standard input and standard
// output on pipes. Standard input is closed after the last step.
ProgramRun RunWithoutTerminal(const std::vector<Step>& steps);

// The screen clear that starts a terminal run.
inline constexpr char kClear[] = "\x1b[H\x1b[2J";

}  // namespace waypoint::console::testing
