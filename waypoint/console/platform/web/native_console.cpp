// WebAssembly form of the console's platform side. Two consoles, chosen when the console opens:
//   terminal  the page's terminal widget, when the module has the JavaScript object
//             Module.starwakeTerminal: its readByte() gives a promise of the next key byte
//             (-1 once the widget is gone), awaited through Asyncify so that the page goes on
//             while the program waits (every program that links this platform is built with
//             it, see CMakeLists.txt); write(bytes) shows screen bytes. It takes the control
//             sequences of a terminal in raw mode, its break key is Ctrl-C (byte 3), and there
//             is nothing to put back at the end.
//   plain     standard input and output of node on the command line (the real descriptors,
//             through the file system that node gives the module), exactly as the native
//             program runs without a terminal.
#include "platform/native_console.hpp"

#include <emscripten.h>
#include <unistd.h>

#include <cerrno>

namespace waypoint::console::native {

namespace {

// The handle of the page's terminal, for both its keys and its screen: no descriptor has it.
constexpr NativeHandle kPageTerminal = -100;

// The interrupt character of the page's terminal: Ctrl-C, as xterm.js sends it.
constexpr int kPageInterruptCharacter = 0x03;

// clang-format off
EM_JS(int, HasPageTerminal, (), {
    return typeof Module["starwakeTerminal"] === "object" && Module["starwakeTerminal"] !== null;
});

// The next key byte, or -1 when the terminal is gone, or -2 when `timeout_ms` (not -1) has passed
// first. One readByte() is asked at a time: a promise that the timeout has overtaken is kept and
// awaited by the next read, so no key is lost between two reads.
//
// The program sleeps through the wait (Asyncify) and goes on when the promise settles, so from
// the first wait on the run is no longer inside the call that started main: its end is taken
// here. A return from main ends the run through exit() with main's status; an exit() on the way
// (a run-time error report, the break) has ended it already, and the module's ExitStatus that
// it throws to stop the program is no failure.
EM_JS(int, AwaitPageKey, (int timeout_ms), {
    var ended = function(e) {
        if (!(e instanceof ExitStatus)) throw e;
    };
    if (Asyncify.asyncPromiseHandlers === null) {
        Asyncify.whenDone().then(function(status) {
            try {
                exit(status);
            } catch (e) {
                ended(e);
            }
        }, ended);
    }
    return Asyncify.handleSleep(function(wakeUp) {
        var keys = Module["starwakeKeys"] || (Module["starwakeKeys"] = { pending: null });
        if (keys.pending === null) {
            keys.pending = Promise.resolve()
                .then(function() { return Module["starwakeTerminal"]["readByte"](); })
                .then(function(b) { return typeof b === "number" && b >= 0 && b <= 255 ? b | 0 : -1; },
                      function() { return -1; });
        }
        var timer = null;
        var waits = [keys.pending];
        if (timeout_ms >= 0) {
            waits.push(new Promise(function(resolve) {
                timer = setTimeout(function() { resolve(-2); }, timeout_ms);
            }));
        }
        Promise.race(waits).then(function(key) {
            if (timer !== null) clearTimeout(timer);
            if (key !== -2) keys.pending = null;
            wakeUp(key);
        });
    });
});

// Sleeps for a few milliseconds without holding the processor: node's standard input or output
// may be non-blocking (another program set it so), and a read or write that finds nothing to read
// or no room is tried again after this. (Atomics.wait blocks node's one thread; a page never
// comes here.)
EM_JS(void, SleepBriefly, (), {
    Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 10);
});

// Shows `size` bytes at `data` on the page's terminal; false if it refused them.
EM_JS(int, WriteToPageTerminal, (const unsigned char* data, std::size_t size), {
    try {
        Module["starwakeTerminal"]["write"](HEAPU8.subarray(data, data + size));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

// node opens the standard descriptors for the module, and the page has none.
void EnsureStandardStreams() {}

std::optional<Streams> OpenTerminal() {
    if (HasPageTerminal() == 0) return std::nullopt;
    return Streams{kPageTerminal, kPageTerminal, kPageInterruptCharacter};
}

Streams OpenStandardStreams() { return {STDIN_FILENO, STDOUT_FILENO, -1}; }

// The page's terminal has no settings to put back, and node takes a broken pipe as a failed
// write, never as a signal.
void RestoreTerminal() {}

ReadResult ReadSome(NativeHandle input, unsigned char* buffer, std::size_t size, int timeout_ms) {
    if (input == kPageTerminal) {
        const int key = AwaitPageKey(timeout_ms);
        if (key == -2) return {ReadOutcome::kNothingYet};
        if (key < 0) return {ReadOutcome::kEnd};
        buffer[0] = static_cast<unsigned char>(key);
        return {ReadOutcome::kBytes, 1};
    }
    // Standard input under node is read as it comes, each read waiting for its bytes.
    const ssize_t n = read(input, buffer, size);
    if (n > 0) return {ReadOutcome::kBytes, static_cast<std::size_t>(n)};
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) SleepBriefly();
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
        return {ReadOutcome::kWoken};
    return {ReadOutcome::kEnd};
}

WriteResult WriteSome(NativeHandle output, std::string_view text) {
    if (output == kPageTerminal) {
        if (WriteToPageTerminal(reinterpret_cast<const unsigned char*>(text.data()), text.size()) ==
            0) {
            return {WriteOutcome::kFailed};
        }
        return {WriteOutcome::kSome, text.size()};
    }
    const ssize_t n = write(output, text.data(), text.size());
    if (n > 0) return {WriteOutcome::kSome, static_cast<std::size_t>(n)};
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) SleepBriefly();
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
        return {WriteOutcome::kWoken};
    }
    if (n < 0 && errno == EPIPE) return {WriteOutcome::kReaderGone};
    return {WriteOutcome::kFailed};
}

// The page's terminal widget takes the control sequences of a terminal.
ControlForm ControlFormOf() { return ControlForm::kSequences; }

void CallControl(NativeHandle /*output*/, Control /*control*/, int /*count*/) {}

}  // namespace waypoint::console::native
