// Windows form of console.cpp: the dialogue's "terminal" is the console the program was started
// in, its input buffer (CONIN$) and its screen buffer (CONOUT$), held as the handles the system
// opens them as. Raw mode turns off the console's line input, echo and processed input (so Ctrl-C
// arrives as a key) and its translation of keys to escape sequences; on output it keeps the
// handling of CR, LF and BS and the wrap at the right edge, and turns off escape sequences, so
// text is shown as it is. The modes and the text colours found at the start are put back at
// exit. A detached process, or one whose console has gone, has none to open: then the dialogue
// runs on standard input and output.
#include "platform/console.hpp"

#include <cstdlib>

#include "platform/signals.hpp"
#include "platform/windows_console.hpp"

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
bool g_raw_on = false;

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

void LeaveRawMode() {
    if (!g_raw_on) return;
    g_raw_on = false;
    SetConsoleMode(g_input, g_saved_input_mode);
    SetConsoleMode(g_output, g_saved_output_mode);
    SetConsoleTextAttribute(g_output, g_saved_attributes);
}

// Opens the console and saves its modes and colours; false without a console.
bool OpenConsole() {
    g_input = OpenConsoleFile("CONIN$");
    g_output = OpenConsoleFile("CONOUT$");
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (g_input == INVALID_HANDLE_VALUE || g_output == INVALID_HANDLE_VALUE ||
        GetConsoleMode(g_input, &g_saved_input_mode) == 0 ||
        GetConsoleMode(g_output, &g_saved_output_mode) == 0 ||
        GetConsoleScreenBufferInfo(g_output, &info) == 0) {
        CloseConsole();
        return false;
    }
    g_saved_attributes = info.wAttributes;
    return true;
}

bool EnterRawMode() {
    if (std::atexit(LeaveRawMode) != 0) return false;
    constexpr DWORD kCooked = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT |
                              ENABLE_VIRTUAL_TERMINAL_INPUT;
    const DWORD raw_input = g_saved_input_mode & ~kCooked;
    const DWORD raw_output = ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT;
    g_raw_on = true;
    if (SetConsoleMode(g_input, raw_input) == 0 || SetConsoleMode(g_output, raw_output) == 0) {
        LeaveRawMode();
        return false;
    }
    return true;
}

}  // namespace

Console& Console::Open() {
    static Console* opened = nullptr;
    if (opened != nullptr) return *opened;
    InstallSignalHandlers();
    bool found = OpenConsole();
    if (found && !EnterRawMode()) {
        CloseConsole();
        found = false;
    }
    // Ctrl-C is an ordinary key on the console; the break is Ctrl-Break, a control event.
    static Console console(found ? g_input : nullptr, found ? g_output : nullptr, found, -1);
    opened = &console;
    return console;
}

void Console::BeforeRunErrorReport() {
    screen_.Flush();
    LeaveRawMode();
}

}  // namespace waypoint::console
