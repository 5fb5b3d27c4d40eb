// Windows form of terminal.cpp: the dialogue's "terminal" is the console the program was started
// in. Raw mode turns off the console's line input, echo and processed input (so Ctrl-C arrives
// as a key) and its translation of keys to escape sequences; on output it keeps the handling of
// CR, LF and BS and the wrap at the right edge, and turns off escape sequences, so text is shown
// as it is. The modes and the text colours found at the start are put back at exit.
#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <cstdlib>

#include "terminal.hpp"
#include "windows_console.hpp"

#ifndef ENABLE_VIRTUAL_TERMINAL_INPUT
#define ENABLE_VIRTUAL_TERMINAL_INPUT 0x0200
#endif

namespace waypoint::console {

namespace {

HANDLE g_input = INVALID_HANDLE_VALUE;
HANDLE g_output = INVALID_HANDLE_VALUE;
DWORD g_saved_input_mode = 0;
DWORD g_saved_output_mode = 0;
WORD g_saved_attributes = 0;
bool g_saved_valid = false;
bool g_raw_on = false;
bool g_exit_handler_registered = false;

HANDLE OpenConsoleFile(const char* name) {
    return CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
}

void CloseConsole() {
    if (g_input != INVALID_HANDLE_VALUE) CloseHandle(g_input);
    if (g_output != INVALID_HANDLE_VALUE) CloseHandle(g_output);
    g_input = INVALID_HANDLE_VALUE;
    g_output = INVALID_HANDLE_VALUE;
}

}  // namespace

// A detached process, or one whose console has gone, has none to open: then the dialogue runs
// on standard input and output.
int OpenTerminal() {
    g_input = OpenConsoleFile("CONIN$");
    g_output = OpenConsoleFile("CONOUT$");
    DWORD mode = 0;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (g_input == INVALID_HANDLE_VALUE || g_output == INVALID_HANDLE_VALUE ||
        GetConsoleMode(g_input, &mode) == 0 || GetConsoleScreenBufferInfo(g_output, &info) == 0) {
        CloseConsole();
        return -1;
    }
    // A C runtime descriptor for the input handle, so that the caller can hold and close the
    // console like a terminal's descriptor.
    const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(g_input), _O_RDONLY | _O_BINARY);
    if (fd < 0) CloseConsole();
    return fd;
}

HANDLE ConsoleOutput() { return g_output; }

bool EnterRawMode(int fd) {
    const auto input = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (input == INVALID_HANDLE_VALUE || g_output == INVALID_HANDLE_VALUE) return false;
    if (!g_saved_valid) {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        if (GetConsoleMode(input, &g_saved_input_mode) == 0 ||
            GetConsoleMode(g_output, &g_saved_output_mode) == 0 ||
            GetConsoleScreenBufferInfo(g_output, &info) == 0) {
            return false;
        }
        g_saved_attributes = info.wAttributes;
        g_saved_valid = true;
    }
    if (!g_exit_handler_registered) {
        if (std::atexit(LeaveRawMode) != 0) return false;
        g_exit_handler_registered = true;
    }

    constexpr DWORD kCooked = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT |
                              ENABLE_VIRTUAL_TERMINAL_INPUT;
    const DWORD raw_input = g_saved_input_mode & ~kCooked;
    const DWORD raw_output = ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT;
    g_raw_on = true;
    if (SetConsoleMode(input, raw_input) == 0 || SetConsoleMode(g_output, raw_output) == 0) {
        LeaveRawMode();
        return false;
    }
    return true;
}

void LeaveRawMode() {
    if (!g_raw_on) return;
    g_raw_on = false;
    SetConsoleMode(g_input, g_saved_input_mode);
    SetConsoleMode(g_output, g_saved_output_mode);
    SetConsoleTextAttribute(g_output, g_saved_attributes);
}

// Ctrl-C is an ordinary key on the console; the break is Ctrl-Break, a control event.
int InterruptCharacter() { return -1; }

}  // namespace waypoint::console
