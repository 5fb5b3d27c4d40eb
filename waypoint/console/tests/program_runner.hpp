#pragma once

// Runs the built waypoint program as a user meets it: on a pseudo-terminal of its own, or in a new
// session with no terminal at all, typing keys and sending signals when its output shows given
// text, and collecting everything it writes until it exits.
//
// The bytes, not the screen: this runner holds the terminal's master side itself, so it sees
// every byte the program writes in order, the terminal's settings at any step, the job's
// process group and the signals, which no terminal emulator shows. What those bytes leave on a
// screen (wrapped rows, characters two columns wide) is checked on a real terminal emulator in
// waypoint_screen_test.cpp instead.

#include <iterator>
#include <string>
#include <vector>

namespace waypoint::console::test_support {

// A cross build's tests run under an emulator (qemu-user) and start the program under test through
// it: WAYPOINT_EMULATOR holds its command words as C strings, each followed by a comma (none in a
// native build). The emulator reports a signal that ends its guest on the terminal itself, keeps
// the last real-time signals for its own use and needs descriptors of its own to start.
inline constexpr const char* kEmulatorWords[] = {WAYPOINT_EMULATOR nullptr};
inline constexpr bool kUnderEmulator = std::size(kEmulatorWords) > 1;

// `word` as one word of a shell command, whatever it holds (spaces, quotes, any byte): as it is
// where it holds only letters, digits and `/._-` (so a plain path reads as typed, and a shell
// names its job the same way), otherwise in single quotes.
inline std::string ShellQuoted(const std::string& word) {
    const bool plain = !word.empty() && word.find_first_not_of(
                                            "abcdefghijklmnopqrstuvwxyz"
                                            "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                            "0123456789/._-") == std::string::npos;
    if (plain) return word;
    std::string quoted = "'";
    for (const char c : word) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

// The shell command that starts `program` as the build's tests do, every word quoted: the build
// folder's path may hold spaces or anything else.
inline std::string ProgramCommand(const std::string& program) {
    std::string command;
    for (const char* const* word = kEmulatorWords; *word != nullptr; ++word) {
        command += ShellQuoted(*word);
        command += ' ';
    }
    return command + ShellQuoted(program);
}

// One step of a run: wait until the output shows `await` (searched from where the last awaited
// text ended), then take the terminal's settings as the reference if `note_settings`, compare
// them with the reference if `check_settings`, stop the terminal's output if `stop_output`, type
// `keys`, wait `pause_ms`, send `signal` if not 0, then hang up if `hang_up`.
struct Step {
    std::string await;
    std::string keys;
    int signal = 0;        // to the program; in a shell session, to the terminal's foreground job
    bool hang_up = false;  // terminal: close the terminal; no terminal: close standard input
    bool check_settings = false;  // terminal: see ProgramRun::settings_at_checks
    bool stop_output = false;     // terminal: stop its output, as tcflow(TCOOFF) does
    int pause_ms = 0;             // between the keys and the signal, reading the output meanwhile
    // Shell sessions: the settings now become the reference of later checks (at first: the
    // settings found before the run).
    bool note_settings = false;
    // Shell sessions: the signal goes to the first job seen in the terminal's foreground (the
    // program started by the first command), as a `kill` from another terminal does, wherever
    // that job is now.
    bool to_job = false;
    // Shell sessions: after the pause, wait until that job has stopped (as a background read
    // stops it) before the signal. Terminal runs: until the process started has stopped.
    bool until_job_stopped = false;
    // Shell sessions: after the pause (and the signal), wait until the shell is the only
    // process left in its session: every job it started has ended.
    bool until_shell_alone = false;
    // Shell sessions: the signal goes only to the process of that job that is not its leader
    // (the program, when the job is a shell running it), and the step then waits until that
    // process has stopped: so the program has stopped before the rest of the job.
    bool to_wrapped = false;
    // The signal is followed at once by these, to the same process or group: a burst.
    std::vector<int> then_signals{};
    int then_after_us = 0;  // microseconds between the signal and the burst after it
    // A storm: the keys are typed one at a time, the signal sent this many times before each and
    // after each (and not after the pause).
    int storm = 0;
    // Terminal runs: the signal goes to the process group of the process started (a shell that
    // runs the program, and the program), not to that process alone.
    bool to_group = false;
    // Terminal: after the keys (and the pause), the terminal's width becomes this many columns
    // (0: unchanged), as when its window is resized; the system tells the program (SIGWINCH).
    int resize_columns = 0;
    // Terminal: from here on the harness reads nothing more from the terminal, so the program's
    // output fills it up and then blocks, as on a terminal whose reader has stopped.
    bool stop_reading = false;
    // Terminal: after the keys (and the pause), wait until the program has stopped reading them:
    // some are still waiting for it and their number no longer changes (its output is blocked).
    bool until_keys_wait = false;
};

struct ProgramRun {
    std::string screen;       // what the program wrote to the terminal (or standard output)
    std::string output;       // what it wrote to standard output (terminal runs only)
    std::string errors;       // what it wrote to standard error (runs without a terminal)
    int status = -1;          // exit status, -1 unless it exited
    int killed_by = 0;        // the signal that ended it, 0 unless one did
    bool timed_out = false;   // it was still running when the harness gave up, and was killed
    bool steps_done = false;  // every step's awaited text appeared
    // Some process that the run started was still running when the first one had ended (the
    // harness then ended it).
    bool left_running = false;
    bool settings_kept = false;  // terminal runs: the settings are as they were before the run
    // Terminal runs: in a step's storm of signals the settings were once not those found at the
    // storm's start.
    bool settings_changed_in_storm = false;
    // For each step with check_settings: the settings then were the reference (those found
    // before the run, or at the last step with note_settings).
    std::vector<bool> settings_at_checks;
};

struct TerminalOptions {
    // The program's environment is the harness's own without TERM, LANG and the LC_ variables,
    // and with these settings ("NAME=value") in their place: by default an xterm in the C locale.
    std::vector<std::string> environment = {"TERM=xterm"};

    bool stdin_from_file = false;  // standard input from a file holding `stdin_text`
    std::string stdin_text;
    int interrupt_char = -1;           // the terminal's interrupt character for the run, -1 default
    bool iutf8 = false;                // the settings say the terminal sends UTF-8 (IUTF8)
    int open_descriptors = 0;          // descriptors 3 and up left open for the program, so that
                                       // everything it opens gets a number above them (the soft
                                       // limit of open files raised to the hard one for it; the
                                       // run ends with status 125 if one cannot be opened)
    bool controlling_terminal = true;  // false: the terminal is only its standard input and error
    int max_descriptors = 0;           // the program may have this many open files (0: no limit)
    bool stdout_reader_gone = false;   // standard output is a pipe whose reader has closed it
    bool stdout_full = false;          // standard output is /dev/full, which takes no bytes
    bool stdout_on_terminal = false;   // standard output is the terminal, not a pipe
    std::vector<int> ignored_signals;  // ignored when the program starts
    std::string program;               // another program to run than waypoint
    bool stderr_closed = false;        // standard error is closed when the program starts
    bool size_unset = false;           // the terminal's size was never set (0 rows, 0 columns)
    // Typed on the terminal before the program starts, under the terminal's own (canonical)
    // settings, which echo it and turn each carriage return into a line feed.
    std::string typed_ahead;
    bool noncanonical = false;  // the terminal's settings are without ICANON (`stty -icanon`)
};

// Runs the program with a new pseudo-terminal as its controlling terminal, standard error on it
// too, and standard output on a pipe of its own.
ProgramRun RunInTerminal(const std::vector<Step>& steps, const TerminalOptions& options = {});

struct PlainOptions {
    enum class Output {
        kPipe,        // a pipe that the harness reads
        kReaderGone,  // a pipe whose reader has closed it before the start
        kClosed,      // closed when the program starts
        kFull,    // a file that takes no bytes: /dev/full (Windows: a file open only for reading)
        kLimited  // a file that takes `output_limit` bytes, then fails (POSIX only), read back
                  // into ProgramRun::screen at the end
    };
    bool stdin_closed = false;      // standard input is closed when the program starts (no steps)
    Output output = Output::kPipe;  // standard output
    long output_limit = 0;
};

// Runs the program in a new session without a controlling terminal, standard input, standard
// output and standard error on pipes (but as `options` says). Standard input is closed after the
// last step.
ProgramRun RunWithoutTerminal(const std::vector<Step>& steps, const PlainOptions& options = {});

// Runs the program in a new session without a controlling terminal, standard input from a file
// holding `input`, and standard output a pipe whose reader has closed it before the start.
ProgramRun RunWithoutReader(const std::string& input);

// The interactive shells with job control that the program is run under: Debian's, and two with
// line editing of their own, which keep the terminal in their own settings while they read a
// command line.
enum class Shell { kDash, kBash, kZsh };

// Runs an interactive job-control shell (`dash -i`, `bash -i` or `zsh -i`, without start-up
// files) on a new pseudo-terminal, with kShellPrompt as its prompt and TERM=dumb (bash and zsh);
// the steps type its commands, and their signals go to the terminal's foreground job. The run
// ends when the shell exits. Empty unless JobControlShell(shell) is found.
ProgramRun RunInShell(const std::vector<Step>& steps, Shell shell = Shell::kDash);

// The shell's path, or "" if it is not installed.
std::string JobControlShell(Shell shell = Shell::kDash);

// The shell's name for messages.
const char* ShellName(Shell shell);

inline constexpr char kShellPrompt[] = "shell> ";

// The screen clear that starts a terminal run.
inline constexpr char kClear[] = "\x1b[H\x1b[2J";

}  // namespace waypoint::console::test_support
