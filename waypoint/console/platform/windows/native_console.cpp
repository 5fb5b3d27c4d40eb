// Windows form of native_console.hpp: the dialogue's "terminal" is the console the program was
// started in, its input buffer (CONIN$) and its screen buffer (CONOUT$), held as the handles the
// system opens them as. Raw mode turns off the console's line input, echo and processed input (so
// Ctrl-C arrives as a key) and its translation of keys to escape sequences; on output it keeps
// the handling of CR, LF and BS and the wrap at the right edge, and turns off escape sequences,
// so text is shown as it is. The modes and the text colours found at the start are put back at
// exit. A detached process, or one whose console has gone, has none to open: then the dialogue
// runs on standard input and output.
//
// The console takes no control sequences: the line editor's moves of the cursor and erasures are
// made with the console's own calls, at the width of its screen buffer (terminal_size.cpp). A
// console in this mode moves the cursor to the next row as soon as a character fills a row's last
// column, where a terminal holds it after that column until the next character; the calls and
// the line ends here make up for it, so that the line editor finds the cursor where a terminal
// would have it.
//
// From the console, the bytes come from its key events (console_keys.hpp), one key at a
// time: a limited wait finds only the rest of the key being read, so a lone Esc is always told
// from an extended key. Text goes out with WriteConsoleA, which moves the cursor for CR, LF and
// BS, wraps at the right edge and scrolls at the bottom. Standard input and output stay in text
// mode for input (a CR LF line end arrives as one LF) and are switched to binary for output, whose
// line ends are written as CR LF here.
#include "platform/native_console.hpp"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/windows/console_keys.hpp"
#include "platform/windows/console_screen.hpp"
#include "platform/windows/control_event.hpp"

#ifndef ENABLE_VIRTUAL_TERMINAL_INPUT
#define ENABLE_VIRTUAL_TERMINAL_INPUT 0x0200
#endif

namespace waypoint::console::native {

namespace {

HANDLE g_input = INVALID_HANDLE_VALUE;
HANDLE g_output = INVALID_HANDLE_VALUE;
// The text last written filled a row's last column and the console has moved the cursor on to
// the start of the next row: a terminal would hold it after the last column of the row above.
bool g_past_row_end = false;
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

// The colours of the cell under the cursor; the colours for new text if that cell cannot be read.
WORD ColoursUnderCursor(HANDLE output, const CONSOLE_SCREEN_BUFFER_INFO& info) {
    WORD attributes = info.wAttributes;
    DWORD read = 0;
    if (ReadConsoleOutputAttribute(output, &attributes, 1, info.dwCursorPosition, &read) == 0 ||
        read != 1) {
        return info.wAttributes;
    }
    return attributes;
}

// One key event of the console: its bytes, a break, or nothing to read yet.
ReadResult ReadConsoleKey(HANDLE input, unsigned char* buffer, std::size_t size) {
    const HANDLE waits[2] = {input, ControlEventSignal()};
    const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    if (woken == WAIT_OBJECT_0 + 1) return {ReadOutcome::kWoken};
    if (woken != WAIT_OBJECT_0) return {ReadOutcome::kEnd};
    INPUT_RECORD record{};
    DWORD count = 0;
    if (ReadConsoleInputA(input, &record, 1, &count) == 0) return {ReadOutcome::kEnd};
    if (count == 0 || record.EventType != KEY_EVENT) return {ReadOutcome::kWoken};
    std::string bytes;
    if (AppendKeyBytes(record.Event.KeyEvent, bytes)) return {ReadOutcome::kBreak};
    if (bytes.empty()) return {ReadOutcome::kWoken};
    if (bytes.size() > size) bytes.resize(size);
    bytes.copy(reinterpret_cast<char*>(buffer), bytes.size());
    return {ReadOutcome::kBytes, bytes.size()};
}

// Clears the whole screen buffer in the colours under the cursor and homes the cursor.
void ClearConsole(HANDLE output, const CONSOLE_SCREEN_BUFFER_INFO& info) {
    const WORD colours = ColoursUnderCursor(output, info);
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    const COORD home{0, 0};
    DWORD done = 0;
    FillConsoleOutputCharacterA(output, ' ', cells, home, &done);
    FillConsoleOutputAttribute(output, colours, cells, home, &done);
    SetConsoleCursorPosition(output, home);
    // Everything written from here on is in the same colours.
    SetConsoleTextAttribute(output, colours);
}

// Blanks `cells` cells from `from` on, in the colours for new text, as a terminal erases in the
// colours in force; the cursor stays where it is.
void EraseCells(HANDLE output, const CONSOLE_SCREEN_BUFFER_INFO& info, COORD from, DWORD cells) {
    DWORD done = 0;
    FillConsoleOutputCharacterA(output, ' ', cells, from, &done);
    FillConsoleOutputAttribute(output, info.wAttributes, cells, from, &done);
}

// Writes what the console takes of `text`, up to its first line end, or the line end itself.
// A line end that follows a row filled to its last column only takes the cursor to the left
// edge: the console has moved it to the next row already.
WriteResult WriteToConsole(HANDLE output, std::string_view text) {
    constexpr std::string_view kLineEnd = "\r\n";
    if (text.substr(0, kLineEnd.size()) == kLineEnd) {
        const bool past_row_end = g_past_row_end;
        g_past_row_end = false;
        DWORD written = 0;
        const DWORD size = past_row_end ? 1 : static_cast<DWORD>(kLineEnd.size());
        if (WriteConsoleA(output, text.data(), size, &written, nullptr) == 0 || written != size) {
            return {WriteOutcome::kFailed};
        }
        return {WriteOutcome::kSome, kLineEnd.size()};
    }
    std::size_t size = text.find(kLineEnd);
    if (size == std::string_view::npos) size = text.size();
    const DWORD chunk = size > 0x8000 ? 0x8000 : static_cast<DWORD>(size);
    DWORD written = 0;
    if (WriteConsoleA(output, text.data(), chunk, &written, nullptr) == 0 || written == 0) {
        return {WriteOutcome::kFailed};
    }
    // Text that ends with a character and leaves the cursor at the left edge has filled the row
    // above: a character never leaves it there otherwise.
    const char last = text[written - 1];
    CONSOLE_SCREEN_BUFFER_INFO info{};
    g_past_row_end = last != '\r' && last != '\n' && last != '\b' &&
                     GetConsoleScreenBufferInfo(output, &info) != 0 && info.dwCursorPosition.X == 0;
    return {WriteOutcome::kSome, written};
}

}  // namespace

// A process started without a standard handle has a null one, on which reads and writes fail:
// nothing that the program opens can take its place.
void EnsureStandardStreams() {}

std::optional<Streams> OpenTerminal() {
    if (!OpenConsole()) return std::nullopt;
    if (!EnterRawMode()) {
        CloseConsole();
        return std::nullopt;
    }
    // Ctrl-C is an ordinary key on the console; the break is Ctrl-Break, a control event.
    return Streams{g_input, g_output, -1};
}

Streams OpenStandardStreams() {
    // The dialogue's line ends are written out here as CR LF: standard output is switched to
    // binary so that the C library adds no second CR.
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
    // The null handles stand for standard input and output, through the C library's files.
    return {nullptr, nullptr, -1};
}

void RestoreTerminal() { LeaveRawMode(); }

ReadResult ReadSome(NativeHandle input, unsigned char* buffer, std::size_t size, int timeout_ms) {
    if (input != nullptr) {
        if (timeout_ms >= 0) return {ReadOutcome::kNothingYet};
        return ReadConsoleKey(input, buffer, size);
    }
    const unsigned chunk = size > 0x8000 ? 0x8000 : static_cast<unsigned>(size);
    const int n = _read(_fileno(stdin), buffer, chunk);
    if (n <= 0) return {ReadOutcome::kEnd};
    return {ReadOutcome::kBytes, static_cast<std::size_t>(n)};
}

WriteResult WriteSome(NativeHandle output, std::string_view text) {
    if (output != nullptr) return WriteToConsole(output, text);
    const DWORD chunk = text.size() > 0x8000 ? 0x8000 : static_cast<DWORD>(text.size());
    // Standard output is written through its handle, whose error tells a pipe that nothing reads
    // any more from a failure (the C library's errno does not).
    DWORD written = 0;
    if (WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), chunk, &written, nullptr) == 0) {
        const DWORD error = GetLastError();
        if (error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA ||
            error == ERROR_PIPE_NOT_CONNECTED) {
            return {WriteOutcome::kReaderGone};
        }
        return {WriteOutcome::kFailed};
    }
    if (written == 0) return {WriteOutcome::kFailed};
    return {WriteOutcome::kSome, written};
}

ControlForm ControlFormOf() { return ControlForm::kCalls; }

void CallControl(NativeHandle output, Control control, int count) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(output, &info) == 0) return;
    const SHORT width = info.dwSize.X;
    // Where a terminal would have the cursor: after the last column of the row above.
    COORD cursor = info.dwCursorPosition;
    if (g_past_row_end && cursor.X == 0 && cursor.Y > 0) cursor = {width, --cursor.Y};
    g_past_row_end = false;
    switch (control) {
    case Control::kClearScreen:
        ClearConsole(output, info);
        break;
    case Control::kToColumn:
        SetConsoleCursorPosition(output,
                                 {static_cast<SHORT>(count < width ? count : width - 1), cursor.Y});
        break;
    case Control::kUp: {
        const SHORT row = static_cast<SHORT>(count < cursor.Y ? cursor.Y - count : 0);
        SetConsoleCursorPosition(output, {cursor.X < width ? cursor.X : SHORT(width - 1), row});
        break;
    }
    case Control::kEraseToEndOfRow:
        if (cursor.X < width)
            EraseCells(output, info, cursor, static_cast<DWORD>(width - cursor.X));
        break;
    case Control::kEraseBelow: {
        const COORD from{cursor.X < width ? cursor.X : SHORT(width - 1), cursor.Y};
        const DWORD cells = static_cast<DWORD>(info.dwSize.Y - from.Y) * static_cast<DWORD>(width) -
                            static_cast<DWORD>(from.X);
        EraseCells(output, info, from, cells);
        break;
    }
    }
}

}  // namespace waypoint::console::native

namespace waypoint::console {

HANDLE ConsoleScreen() { return native::g_raw_on ? native::g_output : nullptr; }

}  // namespace waypoint::console
