// The built standing.exe on a console window: one made for it alone, as Explorer makes one for
// a double-click or a savegame dropped on the program, where it waits for a key at its end with
// a line saying so; and a command prompt's, which it shares, where it ends as everywhere else.
// The test joins the program's console (AttachConsole) to read its screen and press its keys;
// that it joins only once the program is known to have started, since a console that another
// process shares is no longer the program's alone.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expected_texts.hpp"
#include "savegame_image.hpp"

namespace {

// Every wait is bounded in time, so a program that does not do what is awaited fails its test
// within seconds; a run takes a small part of a second.
constexpr ULONGLONG kWaitMilliseconds = 10000;
constexpr DWORD kPollMilliseconds = 20;

const std::string kPressAnyKey = "Press any key to close this window.";

// The program's text as it reaches standard output: CR LF line ends.
std::string Lines(const std::string& text) {
    std::string lines;
    for (const char c : text) {
        lines += c == '\n' ? "\r\n" : std::string(1, c);
    }
    return lines;
}

std::wstring Widen(const std::string& text, UINT code_page) {
    const int size = static_cast<int>(text.size());
    const int wide_size = MultiByteToWideChar(code_page, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
    MultiByteToWideChar(code_page, 0, text.data(), size, wide.data(), wide_size);
    return wide;
}

HANDLE OpenConsoleFile(const char* name, BOOL inherit = FALSE) {
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, inherit};
    return CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &attributes, OPEN_EXISTING, 0, nullptr);
}

class ConsoleWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "standing-test-XXXXXX").string();
        ASSERT_EQ(_mktemp_s(pattern.data(), pattern.size() + 1), 0);
        ASSERT_TRUE(std::filesystem::create_directory(pattern));
        folder_ = pattern;
        const std::string image = savegame_image::Make("JAMESON", 250, 300, 100);
        std::FILE* file = std::fopen((folder_ + "/jameson.sav").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(image.data(), 1, image.size(), file);
        std::fclose(file);
        // The console the test starts on, if any, is left: it joins the program's instead.
        FreeConsole();
    }

    void TearDown() override {
        for (PROCESS_INFORMATION& process : processes_) {
            TerminateProcess(process.hProcess, 1);
            WaitForSingleObject(process.hProcess, static_cast<DWORD>(kWaitMilliseconds));
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
        FreeConsole();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Starts `application` (none: the command line names it) with the command line `arguments`
    // in the test's folder, with the creation flags given, and with the
    // standard handles given when `output` is set (standard input then the null device).
    HANDLE Start(const std::wstring& application, const std::wstring& arguments, DWORD flags,
                 HANDLE output = nullptr) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        HANDLE null_input = INVALID_HANDLE_VALUE;
        if (output != nullptr) {
            SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
            null_input = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     &inherit, OPEN_EXISTING, 0, nullptr);
            startup.dwFlags = STARTF_USESTDHANDLES;
            startup.hStdInput = null_input;
            startup.hStdOutput = output;
            startup.hStdError = output;
        }
        std::wstring command_line = arguments;
        const std::wstring folder = Widen(folder_, CP_ACP);
        PROCESS_INFORMATION process{};
        // Under Wine on a busy machine a start now and then fails and the same start succeeds a
        // moment later: it is tried a few times.
        constexpr int kTries = 3;
        BOOL started = 0;
        for (int attempt = 1; attempt <= kTries && started == 0; ++attempt) {
            started = CreateProcessW(application.empty() ? nullptr : application.c_str(),
                                     command_line.data(), nullptr, nullptr, output != nullptr,
                                     flags, nullptr, folder.c_str(), &startup, &process);
            if (started == 0) {
                std::fprintf(stderr, "CreateProcess failed (try %d of %d), error %lu\n", attempt,
                             kTries, GetLastError());
                Sleep(500);
            }
        }
        if (null_input != INVALID_HANDLE_VALUE) CloseHandle(null_input);
        if (started == 0) {
            ADD_FAILURE() << "CreateProcess failed";
            return nullptr;
        }
        processes_.push_back(process);
        return process.hProcess;
    }

    HANDLE StartStanding(const std::string& argument, DWORD flags, HANDLE output = nullptr) {
        return Start(Widen(STANDING_PROGRAM, CP_UTF8), L"standing " + Widen(argument, CP_ACP),
                     flags, output);
    }

    // Joins the console of the process last started. Wine without a display makes a new
    // console that has no screen at all: the test is skipped there, unless the build's run
    // (which gives Wine a virtual display) says a console is required.
    void JoinConsole() {
        const DWORD id = processes_.back().dwProcessId;
        const ULONGLONG deadline = GetTickCount64() + kWaitMilliseconds;
        while (AttachConsole(id) == 0) {
            ASSERT_LT(GetTickCount64(), deadline) << "could not join the console";
            Sleep(kPollMilliseconds);
        }
        const HANDLE output = OpenConsoleFile("CONOUT$");
        CONSOLE_SCREEN_BUFFER_INFO info{};
        const bool screen = GetConsoleScreenBufferInfo(output, &info) != 0;
        CloseHandle(output);
        if (!screen) {
            if (std::getenv("STANDING_TEST_REQUIRE_CONSOLE") != nullptr) {
                FAIL() << "a new console has no screen";
            }
            GTEST_SKIP() << "a new console has no screen here (Wine without a display)";
        }
    }

    // The console's cells, row after row (a line that wraps is whole in it), and its width.
    static std::string Cells(std::size_t& width) {
        const HANDLE output = OpenConsoleFile("CONOUT$");
        CONSOLE_SCREEN_BUFFER_INFO info{};
        GetConsoleScreenBufferInfo(output, &info);
        width = static_cast<std::size_t>(info.dwSize.X);
        std::string cells(width * static_cast<std::size_t>(info.dwSize.Y), ' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterA(output, cells.data(), static_cast<DWORD>(cells.size()),
                                    COORD{0, 0}, &read);
        CloseHandle(output);
        return cells;
    }

    // The console's rows, blanks at their ends and blank rows at the end left out.
    static std::vector<std::string> Rows() {
        std::size_t width = 0;
        const std::string cells = Cells(width);
        std::vector<std::string> rows;
        for (std::size_t start = 0; width > 0 && start < cells.size(); start += width) {
            std::string row = cells.substr(start, width);
            const std::size_t last = row.find_last_not_of(' ');
            row.resize(last == std::string::npos ? 0 : last + 1);
            rows.push_back(row);
        }
        while (!rows.empty() && rows.back().empty())
            rows.pop_back();
        return rows;
    }

    static std::string Shown() {
        std::string shown;
        for (const std::string& row : Rows())
            shown += row + "\n";
        return shown;
    }

    // Waits until the last row of the console reads `row`.
    static bool AwaitLastRow(const std::string& row) {
        const ULONGLONG deadline = GetTickCount64() + kWaitMilliseconds;
        while (GetTickCount64() < deadline) {
            const std::vector<std::string> rows = Rows();
            if (!rows.empty() && rows.back() == row) return true;
            Sleep(kPollMilliseconds);
        }
        return false;
    }

    // A key pressed and released on the console.
    static void PressKey(WORD virtual_key, char character) {
        const HANDLE input = OpenConsoleFile("CONIN$");
        INPUT_RECORD records[2]{};
        for (int i = 0; i < 2; ++i) {
            records[i].EventType = KEY_EVENT;
            KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
            key.bKeyDown = i == 0 ? TRUE : FALSE;
            key.wRepeatCount = 1;
            key.wVirtualKeyCode = virtual_key;
            key.uChar.AsciiChar = character;
        }
        DWORD written = 0;
        EXPECT_NE(WriteConsoleInputA(input, records, 2, &written), 0);
        CloseHandle(input);
    }

    // Waits until the console's input holds no event: the program has read them.
    static bool AwaitInputTaken() {
        const HANDLE input = OpenConsoleFile("CONIN$");
        const ULONGLONG deadline = GetTickCount64() + kWaitMilliseconds;
        DWORD events = 1;
        while (GetNumberOfConsoleInputEvents(input, &events) != 0 && events > 0 &&
               GetTickCount64() < deadline) {
            Sleep(kPollMilliseconds);
        }
        CloseHandle(input);
        return events == 0;
    }

    // The exit status, or -1 if the process does not end.
    static int Finish(HANDLE process) {
        if (WaitForSingleObject(process, static_cast<DWORD>(kWaitMilliseconds)) != WAIT_OBJECT_0)
            return -1;
        DWORD code = 0;
        GetExitCodeProcess(process, &code);
        return static_cast<int>(code);
    }

    std::string folder_;
    std::vector<PROCESS_INFORMATION> processes_;
};

// What a pipe holds once `size` bytes are there or the process has ended, within the bound.
std::string ReadPipe(HANDLE pipe, HANDLE process, std::size_t size) {
    std::string text;
    const ULONGLONG deadline = GetTickCount64() + kWaitMilliseconds;
    while (text.size() < size && GetTickCount64() < deadline) {
        DWORD available = 0;
        if (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) == 0) break;
        if (available == 0) {
            if (WaitForSingleObject(process, kPollMilliseconds) == WAIT_OBJECT_0 &&
                (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) == 0 ||
                 available == 0)) {
                break;
            }
            continue;
        }
        std::string chunk(available, '\0');
        DWORD got = 0;
        if (ReadFile(pipe, chunk.data(), available, &got, nullptr) == 0) break;
        text.append(chunk, 0, got);
    }
    return text;
}

// Dropped on the program: the report on its own console, then the line, and the window stays
// until a key is pressed. A named pipe as the savegame tells the test when the program has
// started (it opens the file), and it cannot be read: the run ends in its failure status,
// through the same wait.
TEST_F(ConsoleWindow, MadeForTheProgramWaitsForAKey) {
    const std::string name =
        "\\\\.\\pipe\\standing-window-" + std::to_string(GetCurrentProcessId());
    const HANDLE pipe = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_OUTBOUND | FILE_FLAG_OVERLAPPED,
                                         PIPE_TYPE_BYTE | PIPE_WAIT, 1, 65536, 65536, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    OVERLAPPED connected{};
    connected.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    const BOOL at_once = ConnectNamedPipe(pipe, &connected);
    const DWORD error = GetLastError();
    const HANDLE process = StartStanding(name, CREATE_NEW_CONSOLE);
    ASSERT_NE(process, nullptr);
    const bool opened =
        at_once != 0 || error == ERROR_PIPE_CONNECTED ||
        (error == ERROR_IO_PENDING &&
         WaitForSingleObject(connected.hEvent, static_cast<DWORD>(kWaitMilliseconds)) ==
             WAIT_OBJECT_0);
    ASSERT_TRUE(opened) << "the program did not open the savegame";
    JoinConsole();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(AwaitLastRow(kPressAnyKey)) << Shown();
    EXPECT_EQ(WaitForSingleObject(process, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    // Shift alone does not end the wait: once the program has taken it, it is still waiting
    // (it would end at once otherwise). A letter ends it.
    PressKey(VK_SHIFT, 0);
    ASSERT_TRUE(AwaitInputTaken());
    EXPECT_EQ(WaitForSingleObject(process, 1000), static_cast<DWORD>(WAIT_TIMEOUT));
    PressKey('X', 'x');
    EXPECT_EQ(Finish(process), 252);
    // The failure's line, a blank row and the line asking for a key, last.
    std::size_t width = 0;
    const std::string cells = Cells(width);
    const std::size_t failure = cells.find(
        "Reading " + name + " - Seek error - have you descrambled the savegame using QDX?");
    const std::size_t line = cells.find(kPressAnyKey);
    ASSERT_NE(failure, std::string::npos) << Shown();
    EXPECT_GT(line, failure);
    const std::vector<std::string> rows = Rows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[rows.size() - 2], "") << Shown();
    CloseHandle(connected.hEvent);
    CloseHandle(pipe);
}

// Standard output redirected, the console still the program's alone: the line goes to the
// console, never into the output, and the output is all there before the wait (a failure's
// report too, which ends the run through exit()).
TEST_F(ConsoleWindow, LineNeverInARedirectedOutput) {
    struct RedirectedCase {
        std::string savegame;
        std::string out;
        int status;
    };
    const RedirectedCase cases[] = {
        {"jameson.sav", kHeader + "Reading jameson.sav - Commander JAMESON.\n\n" + kJamesonReport,
         0},
        {"missing.sav", kHeader + "missing.sav could not be opened.\n\n", 254},
    };
    for (const RedirectedCase& c : cases) {
        SCOPED_TRACE(c.savegame);
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE out_read = nullptr;
        HANDLE out_write = nullptr;
        ASSERT_NE(CreatePipe(&out_read, &out_write, &inherit, 0), 0);
        SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
        const HANDLE process = StartStanding(c.savegame, CREATE_NEW_CONSOLE, out_write);
        CloseHandle(out_write);
        ASSERT_NE(process, nullptr);
        const std::string expected = Lines(c.out);
        // The whole output in the pipe: the program has started, and waits.
        std::string out = ReadPipe(out_read, process, expected.size());
        ASSERT_EQ(out, expected);
        JoinConsole();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(AwaitLastRow(kPressAnyKey)) << Shown();
        EXPECT_EQ(Rows().size(), 2u) << Shown();
        PressKey(VK_RETURN, '\r');
        EXPECT_EQ(Finish(process), c.status);
        out += ReadPipe(out_read, process, expected.size() + 1);
        EXPECT_EQ(out, expected);
        CloseHandle(out_read);
        FreeConsole();
    }
}

// In a command prompt, whose console the program shares: the report, and the program ends by
// itself (so the prompt ends too). Standard output is a pipe that the prompt hands on.
TEST_F(ConsoleWindow, CommandPromptUnchanged) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE out_read = nullptr;
    HANDLE out_write = nullptr;
    ASSERT_NE(CreatePipe(&out_read, &out_write, &inherit, 0), 0);
    SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
    // The program's full path, the form the prompt takes (under Wine the build's path is a
    // Unix one, which the prompt would read as a switch).
    const std::wstring path = Widen(STANDING_PROGRAM, CP_UTF8);
    std::wstring full(GetFullPathNameW(path.c_str(), 0, nullptr, nullptr), L'\0');
    full.resize(
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr));
    const HANDLE prompt = Start(L"", L"cmd.exe /s /c \"\"" + full + L"\" jameson.sav\"",
                                CREATE_NEW_CONSOLE, out_write);
    CloseHandle(out_write);
    ASSERT_NE(prompt, nullptr);
    const std::string report =
        Lines(kHeader + "Reading jameson.sav - Commander JAMESON.\n\n" + kJamesonReport);
    const std::string out = ReadPipe(out_read, prompt, report.size() + 1);
    EXPECT_EQ(Finish(prompt), 0);
    EXPECT_EQ(out, report);
    CloseHandle(out_read);
}

// A commander's name on a console, by the console's output code page: ESC is always shown in
// caret notation; the bytes 0x80-0x9F are letters in an OEM code page, C1 controls in an 8-bit
// one that has them there, and in UTF-8 a byte on its own and U+009B are shown too. The console
// is a command prompt's, which the test joins to set its code page before the program starts
// on it (so the program does not wait for a key).
TEST_F(ConsoleWindow, NameShownByTheCodePage) {
    struct CodePageCase {
        UINT code_page;
        std::string shown;  // the name as the console's cells hold it, in that code page
    };
    const std::string stored = "\x81\x9b\x1b\xc2\x9b";
    // The console's cells hold characters; each byte beyond ASCII shown as it is takes one cell
    // with a character beyond ASCII, whichever the console makes of it (Wine does not read
    // it in the console's code page).
    const auto ShowsName = [](const std::string& shown) {
        const HANDLE output = OpenConsoleFile("CONOUT$");
        CONSOLE_SCREEN_BUFFER_INFO info{};
        GetConsoleScreenBufferInfo(output, &info);
        std::wstring cells(static_cast<std::size_t>(info.dwSize.X) * info.dwSize.Y, L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(output, cells.data(), static_cast<DWORD>(cells.size()),
                                    COORD{0, 0}, &read);
        CloseHandle(output);
        const std::wstring before = L"Reading name.sav - Commander ";
        std::size_t at = cells.find(before);
        if (at == std::wstring::npos) return false;
        at += before.size();
        for (const char c : shown + ".") {
            const auto byte = static_cast<unsigned char>(c);
            const wchar_t cell = at < cells.size() ? cells[at++] : L' ';
            if (byte < 0x80 ? cell != byte : cell < 0x80) return false;
        }
        return true;
    };
    const CodePageCase cases[] = {
        {437, "\x81\x9b^[\xc2\x9b"},
        {1252, "M-^AM-^[^[\xc2M-^["},
        {CP_UTF8, "M-^AM-^[^[M-BM-^["},
    };
    std::string image(35144, '\0');
    image += stored;
    std::FILE* file = std::fopen((folder_ + "/name.sav").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(image.data(), 1, image.size(), file);
    std::fclose(file);
    for (const CodePageCase& c : cases) {
        SCOPED_TRACE(c.code_page);
        ASSERT_NE(Start(L"", L"cmd.exe /k", CREATE_NEW_CONSOLE), nullptr);
        JoinConsole();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NE(SetConsoleOutputCP(c.code_page), 0);
        const HANDLE console = OpenConsoleFile("CONOUT$", TRUE);
        ASSERT_NE(console, INVALID_HANDLE_VALUE);
        const HANDLE process = StartStanding("name.sav", 0, console);
        CloseHandle(console);
        ASSERT_NE(process, nullptr);
        EXPECT_EQ(Finish(process), 0);
        EXPECT_TRUE(ShowsName(c.shown)) << Shown();
        FreeConsole();
    }
}

}  // namespace
