// Windows: a console window made for this program alone (started from Explorer, by a double-click
// or a savegame dropped on its icon) closes the moment the program ends, before the player has
// read the report. There the program waits for a key once its output is done, with a line that
// says so, written to the console itself (never to a redirected standard output). In a command
// prompt, which shares its console with the program, nothing changes.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "standing.hpp"

namespace {

const char kPressAnyKey[] = "\r\nPress any key to close this window.";

HANDLE OpenConsoleFile(const char* name) {
    return CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
}

// A key that a player presses to go on: not Shift, Ctrl or Alt held alone.
bool IsKeyPress(const INPUT_RECORD& record) {
    if (record.EventType != KEY_EVENT || record.Event.KeyEvent.bKeyDown == 0) return false;
    const WORD key = record.Event.KeyEvent.wVirtualKeyCode;
    return key != VK_SHIFT && key != VK_CONTROL && key != VK_MENU;
}

// At the program's end, every way out (an exit status set by a failure included): the output
// is flushed first, so the line comes after it on the screen.
void WaitForKey() {
    std::fflush(stdout);
    const HANDLE output = OpenConsoleFile("CONOUT$");
    const HANDLE input = OpenConsoleFile("CONIN$");
    DWORD mode = 0;
    if (output != INVALID_HANDLE_VALUE && input != INVALID_HANDLE_VALUE &&
        GetConsoleMode(input, &mode) != 0) {
        // Each key press arrives at once, and Ctrl-C is a key like any other: the exit status
        // stays the run's own.
        SetConsoleMode(input, mode & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                                                         ENABLE_PROCESSED_INPUT));
        DWORD written = 0;
        if (WriteConsoleA(output, kPressAnyKey, sizeof kPressAnyKey - 1, &written, nullptr) != 0) {
            INPUT_RECORD record{};
            DWORD count = 0;
            while (ReadConsoleInputA(input, &record, 1, &count) != 0 && count == 1 &&
                   !IsKeyPress(record)) {}
        }
        SetConsoleMode(input, mode);
    }
    if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
    if (input != INVALID_HANDLE_VALUE) CloseHandle(input);
}

}  // namespace

void HoldConsoleWindow() {
    // Asked at the start, before any other process can have joined the console.
    DWORD processes[2];
    if (GetConsoleProcessList(processes, 2) == 1) {
        std::atexit(WaitForKey);
    }
}
