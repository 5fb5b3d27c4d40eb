#pragma once

#include "editor/key_reader.hpp"
#include "platform/keyboard.hpp"
#include "platform/native_console.hpp"
#include "platform/screen.hpp"

namespace waypoint::console {

// The keyboard and the screen that the dialogue runs on, opened once for the run: the terminal
// or console that the platform finds (native_console.hpp), in raw mode:
//   POSIX     the controlling terminal (/dev/tty); failing that, a terminal on standard input,
//             used the same way. The terminal is put back as it was found on every way out: the
//             normal exit, a run-time error report, every signal that ends the program, and
//             every stop (raw mode comes back when the program is continued).
//   Windows   the console the program runs in: its input buffer and screen buffer, in raw
//             modes that are put back at exit.
//   WebAssembly  a web page's terminal widget, which has nothing to put back; under node there
//             is none.
// Without one, the dialogue runs on standard input and output as plain text.
class Console final {
public:
    // Installs the signal (Windows: control event) handlers, then opens the console. Called
    // once; later calls return the same console.
    static Console& Open();

    Screen& screen() { return screen_; }
    ByteSource& keyboard() { return keyboard_; }

    // The byte that stands for the break key (the terminal's interrupt character), or -1 when
    // no byte does (no terminal; on Windows, where the break is Ctrl-Break, not a byte).
    int interrupt_char() const { return interrupt_char_; }

    // Whether the dialogue runs on a terminal or console (false: plain standard input and
    // output).
    bool is_terminal() const { return terminal_; }

    // Whether what the dialogue writes is shown on a terminal: its own, or standard output that
    // is one (a run without a terminal of its own, `setsid waypoint <answers`).
    bool shown_on_terminal() const { return shown_on_terminal_; }

    // Just before a run-time error report: writes out the pending screen output and puts the
    // terminal back, so that the report lands on a terminal in the state the user left it. From
    // here on a broken pipe on standard output ends nothing, so the report's exit status is its
    // error number even when nothing reads standard output any more.
    void BeforeRunErrorReport();

    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

private:
    // The screen and the keyboard on the streams Open found.
    Console(const native::Streams& streams, bool terminal)
        : screen_(streams.output, terminal ? Screen::Kind::kTerminal : Screen::Kind::kPlain),
          keyboard_(streams.input, screen_,
                    terminal ? KeyboardBytes::Kind::kTerminal : KeyboardBytes::Kind::kPlain),
          interrupt_char_(streams.interrupt_char),
          terminal_(terminal),
          shown_on_terminal_(terminal || streams.output_is_terminal) {}

    Screen screen_;
    KeyboardBytes keyboard_;
    int interrupt_char_;
    bool terminal_;
    bool shown_on_terminal_;
};

}  // namespace waypoint::console
