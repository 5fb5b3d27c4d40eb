// The program on the Windows console, as a user meets it: it shares this test's console, keys go
// into the console's input buffer as key events, and the screen buffer is read back, characters
// and colours, together with the console's modes after the run.
//
// Without a console (a detached process, or Wine with no terminal) the tests are skipped; the
// cross build runs them on a pseudo-terminal, where Wine gives its programs a console, and there
// a missing console is a failure.

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Every wait is bounded in time, so a program that hangs, or a screen that never shows what is
// awaited, fails its test within seconds instead of holding up the suite. A run of the whole
// dialogue takes a small part of a second.
constexpr DWORD kPollMilliseconds = 20;
constexpr ULONGLONG kWaitMilliseconds = 10000;

// A path from the build (UTF-8) in UTF-16, for the wide-character calls: a build folder may have
// a letter outside ASCII in its name.
std::wstring Widen(const std::string& text) {
    const int size = static_cast<int>(text.size());
    const int wide_size = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), wide_size);
    return wide;
}

// The screen is prepared in these colours and the console's colours for new text set to others,
// so that a clear in the colours under the cursor is told from one in the colours for new text.
constexpr WORD kColoursUnderCursor =
    FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_INTENSITY | BACKGROUND_BLUE;
constexpr WORD kColoursForText = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;

const char kBanner[] = "Starwake long-jump navigation utility by Orrin Vale <vale@example.net>";

KEY_EVENT_RECORD KeyEvent(WORD virtual_key, char character, DWORD state, bool down) {
    KEY_EVENT_RECORD key{};
    key.bKeyDown = down ? TRUE : FALSE;
    key.wRepeatCount = 1;
    key.wVirtualKeyCode = virtual_key;
    key.uChar.AsciiChar = character;
    key.dwControlKeyState = state;
    return key;
}

// Key presses, each a press and a release.
struct Keys {
    std::vector<KEY_EVENT_RECORD> events;

    Keys& Press(WORD virtual_key, char character = 0, DWORD state = 0) {
        events.push_back(KeyEvent(virtual_key, character, state, true));
        events.push_back(KeyEvent(virtual_key, character, state, false));
        return *this;
    }
    // Characters as typed: Enter, Backspace and Esc with their own keys.
    Keys& Type(const std::string& text) {
        for (const char c : text) {
            switch (c) {
            case '\r':
                Press(VK_RETURN, '\r');
                break;
            case '\b':
                Press(VK_BACK, '\b');
                break;
            case '\x1b':
                Press(VK_ESCAPE, '\x1b');
                break;
            default:
                Press(0, c);
                break;
            }
        }
        return *this;
    }
    Keys& Control(char letter) {
        return Press(static_cast<WORD>(letter), static_cast<char>(letter & 0x1f),
                     LEFT_CTRL_PRESSED);
    }
};

HANDLE OpenConsoleFile(const char* name) {
    return CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
}

struct ConsoleState {
    DWORD input_mode = 0;
    DWORD output_mode = 0;
    WORD text_colours = 0;
};

class ConsoleSession : public ::testing::Test {
protected:
    void SetUp() override {
        input_ = OpenConsoleFile("CONIN$");
        output_ = OpenConsoleFile("CONOUT$");
        DWORD mode = 0;
        CONSOLE_SCREEN_BUFFER_INFO info{};
        if (input_ == INVALID_HANDLE_VALUE || output_ == INVALID_HANDLE_VALUE ||
            GetConsoleMode(input_, &mode) == 0 || GetConsoleScreenBufferInfo(output_, &info) == 0) {
            // The build's run on a pseudo-terminal sets WAYPOINT_TEST_REQUIRE_CONSOLE, so
            // that a console missing there fails instead of skipping every test.
            if (std::getenv("WAYPOINT_TEST_REQUIRE_CONSOLE") != nullptr) {
                FAIL() << "no console, although the test runs on a terminal";
            }
            GTEST_SKIP() << "no console to run the program on";
        }
        FlushConsoleInputBuffer(input_);
        // The whole buffer in the colours under the cursor, with text that the clear must remove.
        const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
        DWORD done = 0;
        FillConsoleOutputCharacterA(output_, '#', cells, COORD{0, 0}, &done);
        FillConsoleOutputAttribute(output_, kColoursUnderCursor, cells, COORD{0, 0}, &done);
        SetConsoleTextAttribute(output_, kColoursForText);
        SetConsoleCursorPosition(output_, COORD{5, 3});
        before_ = State();
    }

    void TearDown() override {
        if (process_.hProcess != nullptr) {
            TerminateProcess(process_.hProcess, 1);
            WaitForSingleObject(process_.hProcess, static_cast<DWORD>(kWaitMilliseconds));
            CloseHandle(process_.hProcess);
            CloseHandle(process_.hThread);
        }
        if (input_ != INVALID_HANDLE_VALUE) CloseHandle(input_);
        if (output_ != INVALID_HANDLE_VALUE) CloseHandle(output_);
    }

    ConsoleState State() {
        ConsoleState state;
        CONSOLE_SCREEN_BUFFER_INFO info{};
        GetConsoleMode(input_, &state.input_mode);
        GetConsoleMode(output_, &state.output_mode);
        GetConsoleScreenBufferInfo(output_, &info);
        state.text_colours = info.wAttributes;
        return state;
    }

    // Starts the program on this console, in a process group of its own. With `stdin_text` set,
    // its standard input is a pipe holding that text instead of the console.
    void Start(const char* stdin_text = nullptr) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        HANDLE pipe_read = nullptr;
        HANDLE pipe_write = nullptr;
        if (stdin_text != nullptr) {
            SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
            ASSERT_NE(CreatePipe(&pipe_read, &pipe_write, &inherit, 0), 0);
            DWORD written = 0;
            WriteFile(pipe_write, stdin_text, static_cast<DWORD>(std::strlen(stdin_text)), &written,
                      nullptr);
            CloseHandle(pipe_write);
            SetHandleInformation(output_, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
            startup.dwFlags = STARTF_USESTDHANDLES;
            startup.hStdInput = pipe_read;
            startup.hStdOutput = output_;
            startup.hStdError = output_;
        }
        std::wstring command_line = L"waypoint";
        const BOOL started = CreateProcessW(
            Widen(WAYPOINT_PROGRAM).c_str(), command_line.data(), nullptr, nullptr,
            stdin_text != nullptr, CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup, &process_);
        if (pipe_read != nullptr) CloseHandle(pipe_read);
        ASSERT_NE(started, 0) << "CreateProcess failed, error " << GetLastError();
    }

    void Send(const Keys& keys) {
        DWORD written = 0;
        std::vector<INPUT_RECORD> records;
        for (const KEY_EVENT_RECORD& key : keys.events) {
            INPUT_RECORD record{};
            record.EventType = KEY_EVENT;
            record.Event.KeyEvent = key;
            records.push_back(record);
        }
        ASSERT_NE(WriteConsoleInputA(input_, records.data(), static_cast<DWORD>(records.size()),
                                     &written),
                  0);
        EXPECT_EQ(written, records.size());
    }

    // The screen's rows, blanks at their ends and blank rows at the end left out. The whole
    // buffer is read in one call (a read goes on over the rows), which keeps a poll quick.
    std::vector<std::string> Rows() {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        GetConsoleScreenBufferInfo(output_, &info);
        const std::size_t width = static_cast<std::size_t>(info.dwSize.X);
        std::string cells(width * static_cast<std::size_t>(info.dwSize.Y), ' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterA(output_, cells.data(), static_cast<DWORD>(cells.size()),
                                    COORD{0, 0}, &read);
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

    // The screen's rows as lines, for a failure's message.
    std::string Shown() {
        std::string shown;
        for (const std::string& row : Rows())
            shown += row + "\n";
        return shown;
    }

    // Waits until some row of the screen reads `row`.
    bool AwaitRow(const std::string& row) {
        const ULONGLONG deadline = GetTickCount64() + kWaitMilliseconds;
        while (GetTickCount64() < deadline) {
            for (const std::string& shown : Rows()) {
                if (shown == row) return true;
            }
            if (WaitForSingleObject(process_.hProcess, kPollMilliseconds) == WAIT_OBJECT_0) {
                for (const std::string& shown : Rows()) {
                    if (shown == row) return true;
                }
                return false;
            }
        }
        return false;
    }

    // The program's exit status, or -1 if it does not end.
    int Finish() {
        if (WaitForSingleObject(process_.hProcess, static_cast<DWORD>(kWaitMilliseconds)) !=
            WAIT_OBJECT_0) {
            return -1;
        }
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        return static_cast<int>(code);
    }

    // Every cell of the screen is in the colours that were under the cursor.
    bool ScreenInColoursUnderCursor() {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        GetConsoleScreenBufferInfo(output_, &info);
        std::vector<WORD> colours(static_cast<std::size_t>(info.dwSize.X));
        for (SHORT y = 0; y < info.dwSize.Y; ++y) {
            DWORD read = 0;
            ReadConsoleOutputAttribute(output_, colours.data(), static_cast<DWORD>(colours.size()),
                                       COORD{0, y}, &read);
            for (const WORD c : colours) {
                if (c != kColoursUnderCursor) return false;
            }
        }
        return true;
    }

    void ExpectConsoleAsBefore() {
        const ConsoleState after = State();
        EXPECT_EQ(after.input_mode, before_.input_mode);
        EXPECT_EQ(after.output_mode, before_.output_mode);
        EXPECT_EQ(after.text_colours, before_.text_colours);
    }

    HANDLE input_ = INVALID_HANDLE_VALUE;
    HANDLE output_ = INVALID_HANDLE_VALUE;
    PROCESS_INFORMATION process_{};
    ConsoleState before_;
};

const std::vector<std::string> kExampleRows = {kBanner,
                                               "Departure point (x):",
                                               "0",
                                               "Departure point (y):",
                                               "0",
                                               "Destination point (x):",
                                               "3",
                                               "Destination point (y):",
                                               "4",
                                               "",
                                               "Distance  40.00 l.y.",
                                               "Intermediate point is [   67,  -47]"};

TEST_F(ConsoleSession, WholeRun) {
    Start();
    ASSERT_TRUE(AwaitRow("Departure point (x):"));
    // While the program runs, the console gives it raw key presses.
    const ConsoleState during = State();
    EXPECT_EQ(during.input_mode & (ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT),
              0u);
    Send(Keys().Type("0\r0\r3\r4\r"));
    ASSERT_TRUE(AwaitRow("Intermediate point is [   67,  -47]"));
    Send(Keys().Type("\r"));
    EXPECT_EQ(Finish(), 0);
    EXPECT_EQ(Rows(), kExampleRows);
    EXPECT_TRUE(ScreenInColoursUnderCursor());
    ExpectConsoleAsBefore();
}

TEST_F(ConsoleSession, StandardInputIsNotRead) {
    Start("9\r\n9\r\n9\r\n9\r\n\r\n");
    ASSERT_TRUE(AwaitRow("Departure point (x):"));
    Send(Keys().Type("0\r0\r3\r4\r"));
    ASSERT_TRUE(AwaitRow("Intermediate point is [   67,  -47]"));
    Send(Keys().Type("\r"));
    EXPECT_EQ(Finish(), 0);
    EXPECT_EQ(Rows(), kExampleRows);
    ExpectConsoleAsBefore();
}

TEST_F(ConsoleSession, EditingKeys) {
    Start();
    ASSERT_TRUE(AwaitRow("Departure point (x):"));
    Keys keys;
    keys.Type("5\b0").Press(VK_LEFT).Control('C').Press(VK_F1).Type("\r");  // 0
    keys.Type("77\x1b").Press(VK_DELETE).Type("0\r");                       // 0
    keys.Type("3.0\r");                                                     // 3.0
    keys.Type("4").Control('F').Type("\r");                                 // 4.0
    Send(keys);
    ASSERT_TRUE(AwaitRow("Intermediate point is [   67,  -47]"));
    Send(Keys().Type("\r"));
    EXPECT_EQ(Finish(), 0);
    std::vector<std::string> rows = kExampleRows;
    rows[6] = "3.0";
    rows[8] = "4.0";
    EXPECT_EQ(Rows(), rows);
    ExpectConsoleAsBefore();
}

// Answers longer than a row of the console go on over the row below, and are erased across it:
// Esc over a whole answer of two rows, Backspace from the second row back over the first's last
// column, and a line end after an answer that fills its row exactly, which starts the next row
// and no further one.
TEST_F(ConsoleSession, AnswersLongerThanARow) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ASSERT_NE(GetConsoleScreenBufferInfo(output_, &info), 0);
    const std::size_t width = static_cast<std::size_t>(info.dwSize.X);
    ASSERT_GE(width, 8u);
    ASSERT_LE(width, 120u);  // two rows of an answer within the line's 126 characters
    Start();
    ASSERT_TRUE(AwaitRow("Departure point (x):"));
    Keys keys;
    // Blanks before a number are skipped, zeros make it longer than the 64 characters read.
    keys.Type(std::string(width + 3, '0') +
              "\x1b"
              "0\r");                                        // 0
    keys.Type(std::string(width - 1, ' ') + "12\b\b\b0\r");  // 0
    keys.Type(std::string(width - 1, ' ') + "3\r");          // 3
    keys.Type("4\r");                                        // 4
    Send(keys);
    ASSERT_TRUE(AwaitRow("Intermediate point is [   67,  -47]")) << Shown();
    Send(Keys().Type("\r"));
    EXPECT_EQ(Finish(), 0);
    std::vector<std::string> rows = kExampleRows;
    rows[4] = std::string(width - 2, ' ') + "0";
    rows[6] = std::string(width - 1, ' ') + "3";
    EXPECT_EQ(Rows(), rows);
    ExpectConsoleAsBefore();
}

// An answer that fills its row to the last column, the cursor then at the start of the row
// below, and Backspace: the last character goes and the rest of the row stays.
TEST_F(ConsoleSession, BackspaceAfterAFullRow) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ASSERT_NE(GetConsoleScreenBufferInfo(output_, &info), 0);
    const std::size_t width = static_cast<std::size_t>(info.dwSize.X);
    ASSERT_GE(width, 8u);
    ASSERT_LE(width, 120u);  // the row within the line's 126 characters
    Start();
    ASSERT_TRUE(AwaitRow("Departure point (x):"));
    Send(Keys().Type(std::string(width, '0') + "\b\r0\r3\r4\r"));
    ASSERT_TRUE(AwaitRow("Intermediate point is [   67,  -47]")) << Shown();
    Send(Keys().Type("\r"));
    EXPECT_EQ(Finish(), 0);
    std::vector<std::string> rows = kExampleRows;
    rows[2] = std::string(width - 1, '0');
    EXPECT_EQ(Rows(), rows);
    ExpectConsoleAsBefore();
}

TEST_F(ConsoleSession, RunTimeErrorReport) {
    Start();
    ASSERT_TRUE(AwaitRow("Departure point (x):"));
    Send(Keys().Type("12abc\r"));
    EXPECT_EQ(Finish(), 106);
    // The report goes to standard output, which is this console: it shows at the cursor.
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2], "12abc");
    const std::regex report("Runtime error 106 at 0001:0001\\.");
    EXPECT_TRUE(std::regex_match(rows[3], report)) << rows[3];
    ExpectConsoleAsBefore();
}

TEST_F(ConsoleSession, CtrlBreakKey) {
    Start();
    ASSERT_TRUE(AwaitRow("Departure point (x):"));
    Send(Keys().Type("12").Press(VK_CANCEL, 0, LEFT_CTRL_PRESSED).Type("0\r"));
    EXPECT_EQ(Finish(), 255);
    EXPECT_EQ(Rows(), (std::vector<std::string>{kBanner, "Departure point (x):", "12^C"}));
    ExpectConsoleAsBefore();
}

TEST_F(ConsoleSession, CtrlBreakEvent) {
    Start();
    ASSERT_TRUE(AwaitRow("Departure point (x):"));
    Send(Keys().Type("7"));
    ASSERT_TRUE(AwaitRow("7"));
    if (GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, process_.dwProcessId) == 0) {
        GTEST_SKIP() << "this console cannot send control events";
    }
    EXPECT_EQ(Finish(), 255);
    EXPECT_EQ(Rows(), (std::vector<std::string>{kBanner, "Departure point (x):", "7^C"}));
    ExpectConsoleAsBefore();
}

}  // namespace
