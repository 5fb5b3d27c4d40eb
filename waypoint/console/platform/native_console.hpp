#pragma once

// The seam between the portable console and the system it runs on. The portable part
// (console.cpp, keyboard.cpp, screen.cpp) decides what is done: which console is used, how the
// keyboard's bytes are buffered, how long a read may wait, when the input has ended, what becomes
// of output that cannot be written. A platform only opens, waits, reads and writes, through the
// functions below, and provides nothing else of the console:
//   POSIX        posix/native_console.cpp    the controlling terminal, or standard input and
//                                            output
//   Windows      windows/native_console.cpp  the console window, or standard input and output
//   WebAssembly  web/native_console.cpp      a web page's terminal widget, or node's standard
//                                            input and output
// Its signals or control events and the redraws they ask for (signals.hpp), character set
// (terminal_character_set.hpp), width (terminal_size.hpp) and route drawing (route_report.hpp) have
// headers of their own. All of these are called from the program's one thread.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/native_handle.hpp"

namespace waypoint::console::native {

// ---- Opening ----------------------------------------------------------------------------------

// What the dialogue reads and writes: the terminal's (or console's) input and output, or
// standard input and output.
struct Streams {
    NativeHandle input;
    NativeHandle output;
    // The byte that stands for the break key (a terminal's interrupt character), or -1 when no
    // byte does.
    int interrupt_char = -1;
    // Standard streams only: standard output is a terminal, which shows what is echoed to it.
    bool output_is_terminal = false;
};

// The first call of the run, before anything opens a file: makes sure that the standard input,
// output and error are open, so that nothing the program opens later takes their numbers.
void EnsureStandardStreams();

// Opens the terminal or console that the dialogue runs on and puts it in raw mode, to be put back
// as it was found on every way out; nothing when there is none or raw mode cannot be set (then
// nothing is left open). Called once, after the signal handlers are installed.
std::optional<Streams> OpenTerminal();

// Standard input and output, for a run without a terminal, made ready to carry plain text.
// Called once, when OpenTerminal has found nothing.
Streams OpenStandardStreams();

// Puts the terminal back as it was found (harmless when it is not in raw mode), and from here on
// lets a write to standard output fail rather than end the program when nothing reads it.
// Called just before the program ends with a message of its own.
void RestoreTerminal();

// ---- Reading ----------------------------------------------------------------------------------

enum class ReadOutcome {
    kBytes,       // `count` bytes were read
    kNothingYet,  // the time given has passed with nothing to read
    kWoken,       // a signal or control event came first, or nothing came of the wait: look at
                  // what has arrived, then wait again
    kBreak,       // the break key was read (a console that has it as a key event)
    kEnd          // the input has ended, or can no longer be read
};

struct ReadResult {
    ReadOutcome what;
    std::size_t count = 0;
};

// Waits until `input` has bytes, a signal or control event arrives, or `timeout_ms`
// milliseconds have passed (-1: no limit), and reads at most `size` bytes of what is there. A
// console that delivers each key's bytes together may return kNothingYet at once for a limited
// wait: the rest of a key is never late there.
ReadResult ReadSome(NativeHandle input, unsigned char* buffer, std::size_t size, int timeout_ms);

// ---- Writing ----------------------------------------------------------------------------------

enum class WriteOutcome {
    kSome,        // `count` bytes, at least one, were written
    kWoken,       // a signal came while the output could take nothing: look, then try again
    kReaderGone,  // standard output is a pipe that nothing reads any more
    kFailed       // the output cannot take the text (a full disk, a terminal that has gone)
};

struct WriteResult {
    WriteOutcome what;
    std::size_t count = 0;
};

// Waits until `output` can take more, or a signal arrives, and writes what it takes of `text`
// (not empty).
WriteResult WriteSome(NativeHandle output, std::string_view text);

// ---- Moving the cursor and erasing ------------------------------------------------------------

// A move of the cursor, or an erasure, on the terminal's or console's screen.
enum class Control {
    kClearScreen,      // the whole screen, in the colours in force, and the cursor home
    kToColumn,         // to column `count` of the cursor's row (0: its left edge), from anywhere
                       // in the row, even from after its last column
    kUp,               // `count` rows up, the column kept
    kEraseToEndOfRow,  // the row from the cursor to its end
    kEraseBelow        // the rest of the cursor's row and every row below it
};

// How a terminal or console takes them.
enum class ControlForm {
    kNone,       // not at all: it may show control sequences as text. A carriage return and
                 // backspaces still move the cursor within the row.
    kSequences,  // as ECMA-48 control sequences among the text (control_sequences.hpp)
    kCalls       // by calls of the console's own (CallControl), each made once the text before
                 // it has been written out
};

// How the terminal or console that OpenTerminal opened takes them. Asked once, when the console
// opens.
ControlForm ControlFormOf();

// Makes `control` on a console that takes it by calls (ControlForm::kCalls). `count` as
// Control says.
void CallControl(NativeHandle output, Control control, int count);

// The line end of plain text written to standard output.
#ifdef _WIN32
inline constexpr std::string_view kPlainLineEnd = "\r\n";
#else
inline constexpr std::string_view kPlainLineEnd = "\n";
#endif

}  // namespace waypoint::console::native
