// The program on a real terminal emulator's screen: tmux, run detached, with keys sent through
// it and its screen read back (capture-pane). Each case types and edits an answer, waits until
// the screen shows the expected rows below the prompt and nothing after them, then finishes the
// dialogue and checks that the program read the line the screen shows: its results (or its
// run-time error) are those of the same line typed into a run without a terminal. The
// characters whose width terminals may disagree on are typed on GNU screen and xterm as well,
// each drawing by a width table of its own.
//
// This is the tests' second way of running the program on a terminal, beside the pseudo-terminal
// runner (program_runner.hpp), and both are needed: that runner sees the bytes the program
// writes, the terminal's settings and the signals, exactly and in order, but no screen; only a
// terminal emulator shows what those bytes leave on the screen once it has wrapped rows, drawn
// characters two columns wide and scrolled, which is what these tests check.

#include <dirent.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "program_runner.hpp"

namespace waypoint::console::test_support {
namespace {

// Runs a shell command and returns what it wrote on standard output.
std::string Output(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    pclose(pipe);
    return output;
}

bool TmuxFound() { return Output("command -v tmux").size() > 0; }

// A process as /proc shows it: its state letter, its process group, its session and the
// foreground process group of its terminal.
struct ProcessStatus {
    char state = 0;
    long group = -1;
    long session = -1;
    long foreground = -1;
};

ProcessStatus StatusOf(pid_t pid) {
    // Read with stdio: a process that ends while its file is read makes the read fail (ESRCH),
    // which a stream buffer iterator would throw out of the test.
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "r")) {
        char buffer[512];
        text.assign(buffer, std::fread(buffer, 1, sizeof buffer, file));
        std::fclose(file);
    }
    // "pid (command) state ppid pgrp session tty_nr tpgid ...": the command may hold anything,
    // so the fields are read after the last ')'.
    ProcessStatus status;
    const std::size_t end = text.rfind(')');
    if (end == std::string::npos) return status;
    std::istringstream fields(text.substr(end + 1));
    long parent = 0;
    long terminal = 0;
    fields >> status.state >> parent >> status.group >> status.session >> terminal >>
        status.foreground;
    return status;
}

// Ends every process of the session `session` with SIGKILL.
void KillSession(pid_t session) {
    DIR* folder = opendir("/proc");
    if (folder == nullptr) return;
    while (const dirent* entry = readdir(folder)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (*end == '\0' && pid > 0 && StatusOf(static_cast<pid_t>(pid)).session == session)
            kill(static_cast<pid_t>(pid), SIGKILL);
    }
    closedir(folder);
}

// One key sent through tmux: text as it is (-l), raw bytes in hexadecimal (-H), or a key by its
// tmux name, `times` times.
struct Key {
    enum Kind { kText, kHex, kNamed } kind;
    std::string what;
    int times = 1;
};
Key L(const std::string& text) { return {Key::kText, text}; }
Key H(const std::string& hex) { return {Key::kHex, hex}; }
Key N(const std::string& name, int times = 1) { return {Key::kNamed, name, times}; }

// A tmux server of its own with one window of `columns` x `rows`, running `command`. The server
// lives no longer than this object, or than the test process should it be killed first (by
// CTest's timeout, say, when no destructor runs): a watcher in a session of its own, and so out
// of reach of a kill aimed at the test's process group, waits for the test process to end and
// then ends what runs in the pane and the server (and ends itself once the server has gone).
class Tmux {
public:
    Tmux(int columns, const std::string& command, int rows = 24)
        : socket_("waypoint-screen-" + std::to_string(getpid()) + "-" +
                  std::to_string(++sessions_)) {
        Tmux_("-u -f /dev/null new-session -d -x " + std::to_string(columns) + " -y " +
              std::to_string(rows) + " -s s " + ShellQuoted(command));
        const std::string watcher =
            "while kill -0 " + std::to_string(getpid()) + " 2>/dev/null && " + TmuxCommand() +
            " has-session 2>/dev/null; do sleep 1; done; for pane in $(" + TmuxCommand() +
            " list-panes -a -F '#{pane_pid}'); do pkill -KILL -s \"$pane\"; done; " +
            TmuxCommand() + " kill-server";
        Output("setsid sh -c " + ShellQuoted(watcher) + " </dev/null >/dev/null 2>&1 &");
    }
    // What still runs in the pane (its session) is killed before the server: ended by the
    // server's hang-up instead, a program of a sanitizer build meets the hang-up and the SIGCONT
    // of its orphaned process group while its leak check stops it at exit, and then never ends
    // (it spins, traced by the check's own thread). The programs' ends at a hang-up are tested
    // on the pseudo-terminal runner.
    ~Tmux() {
        const long pane = std::strtol(Tmux_("display -p -t s '#{pane_pid}'").c_str(), nullptr, 10);
        if (pane > 1) KillSession(static_cast<pid_t>(pane));
        Tmux_("kill-server");
    }

    void Send(const Key& key) {
        switch (key.kind) {
        case Key::kText:
            Tmux_("send-keys -t s -l -- " + ShellQuoted(key.what));
            break;
        case Key::kHex:
            Tmux_("send-keys -t s -H " + key.what);
            break;
        case Key::kNamed:
            Tmux_("send-keys -t s -N " + std::to_string(key.times) + " " + key.what);
            break;
        }
    }
    void Send(const std::vector<Key>& keys) {
        for (const Key& key : keys)
            Send(key);
    }

    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        std::istringstream screen(Tmux_("capture-pane -p -t s"));
        for (std::string row; std::getline(screen, row);)
            rows.push_back(row);
        return rows;
    }

    // The rows of the history above the screen, then those of the screen.
    std::string History() { return Tmux_("capture-pane -p -S - -t s"); }

    void Resize(int columns, int rows = 24) {
        Tmux_("resize-window -t s -x " + std::to_string(columns) + " -y " + std::to_string(rows));
    }

    // The terminal's size as the program asks it, "rows columns": tmux lays its screen out again
    // at once, but may set the terminal's size only later.
    std::string TerminalSize() {
        std::string tty = Tmux_("display -p -t s '#{pane_tty}'");
        if (!tty.empty() && tty.back() == '\n') tty.pop_back();
        return Output("stty -F " + ShellQuoted(tty) + " size 2>/dev/null");
    }

    // The process the pane runs.
    pid_t PanePid() {
        return static_cast<pid_t>(std::stol(Tmux_("display -p -t s '#{pane_pid}'")));
    }

private:
    // A server of its own, also when the tests themselves run inside tmux.
    std::string TmuxCommand() const { return "env -u TMUX tmux -L " + socket_; }
    std::string Tmux_(const std::string& arguments) {
        return Output(TmuxCommand() + " " + arguments + " 2>/dev/null");
    }

    std::string socket_;
    static inline int sessions_ = 0;
};

// Waits until `done()` holds; false if it has not after a long while. The limit is only there so
// that a fault ends the test: it is a time, not a number of tries, so that a loaded machine, on
// which each look takes longer, waits as long.
template <typename Done>
bool WaitUntil(Done done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Waits until `ready` holds for the screen's rows, which are left in `rows`.
template <typename Terminal, typename Ready>
bool WaitForScreen(Terminal& terminal, Ready ready, std::vector<std::string>& rows) {
    return WaitUntil([&] {
        rows = terminal.Rows();
        return ready(rows);
    });
}

// Whether `rows` shows `prompt`, the `expected` rows after it, and nothing after them.
bool ShowsBelow(const std::vector<std::string>& rows, const std::string& prompt,
                const std::vector<std::string>& expected) {
    std::size_t i = 0;
    while (i < rows.size() && rows[i] != prompt)
        ++i;
    if (i == rows.size()) return false;
    for (const std::string& row : expected) {
        if (++i >= rows.size() || rows[i] != row) return false;
    }
    for (++i; i < rows.size(); ++i) {
        if (!rows[i].empty()) return false;
    }
    return true;
}

// Whether the last rows that show anything are `expected`.
bool EndsWith(const std::vector<std::string>& rows, const std::vector<std::string>& expected) {
    std::size_t end = rows.size();
    while (end > 0 && rows[end - 1].empty())
        --end;
    if (end < expected.size()) return false;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (rows[end - expected.size() + i] != expected[i]) return false;
    }
    return true;
}

std::string Join(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows)
        text += "|" + row + "|\n";
    return text;
}

// ASCII text as the rows of `columns` that it fills.
std::vector<std::string> Wrapped(const std::string& text, int columns) {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < text.size(); i += static_cast<std::size_t>(columns))
        rows.push_back(text.substr(i, static_cast<std::size_t>(columns)));
    if (rows.empty()) rows.emplace_back();
    return rows;
}

std::string Repeat(char c, int times) { return std::string(static_cast<std::size_t>(times), c); }

// The lines of the dialogue that show what the program read: the results, or the run-time error.
std::string Results(const std::string& screen) {
    std::string results;
    std::istringstream lines(screen);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("Distance", 0) == 0 || line.rfind("Intermediate", 0) == 0 ||
            line.rfind("Runtime error", 0) == 0)
            results += line + "\n";
    }
    return results;
}

// What a run without a terminal gives for these answer lines.
std::string ResultsOf(const std::vector<std::string>& answers) {
    std::string input;
    for (const std::string& answer : answers)
        input += answer + "\n";
    const ProgramRun run = RunWithoutTerminal({{"", input + "\n"}});
    return Results(run.screen);
}

const char* const kPrompt[] = {"Departure point (x):", "Departure point (y):",
                               "Destination point (x):", "Destination point (y):"};

std::string Command() {
    return "LC_ALL=C.UTF-8 " + ProgramCommand(WAYPOINT_PROGRAM) +
           "; echo \"[status $?]\"; sleep 1000";
}

// One answer typed and edited, after the answers `before`.
struct Case {
    const char* what;
    std::vector<std::string> before;  // answers typed first, each ended by Enter
    std::vector<Key> keys;            // the answer checked
    std::vector<std::string> rows;    // what the screen then shows below its prompt
    std::string line;                 // the line that the screen shows, as typed plainly
};

// Ends the dialogue by the Enter of its last pause, then checks that its results (or its run-time
// error) are those of `answers` typed into a run without a terminal, on a screen `columns` wide.
template <typename Terminal>
void ExpectResults(Terminal& terminal, const std::vector<std::string>& answers, int columns) {
    terminal.Send(N("Enter"));
    std::vector<std::string> rows;
    ASSERT_TRUE(WaitForScreen(
        terminal,
        [](const std::vector<std::string>& r) {
            for (const std::string& row : r) {
                // Keys typed after a run-time error may be echoed before it.
                if (row.find("[status") != std::string::npos) return true;
            }
            return false;
        },
        rows))
        << Join(rows);
    // The rows joined again where the terminal wrapped them, for the results.
    std::string screen;
    for (const std::string& row : rows)
        screen += row + (static_cast<int>(row.size()) == columns ? "" : "\n");
    EXPECT_EQ(Results(screen), ResultsOf(answers));
}

// Ends the dialogue after `typed`, the answers typed so far, the last of them still on its line:
// Enter for it, the example's answers for the rest, then the same results as those answers typed
// without a terminal, read from a screen of `columns`; `widened`: the screen made that wide
// before the results are read (tmux then lays the results' rows out again).
void FinishAndExpectResults(Tmux& tmux, const std::vector<std::string>& typed, int columns,
                            bool widened = false) {
    std::vector<std::string> answers = typed;
    const std::vector<std::string> rest = {"0", "3", "4"};
    for (std::size_t i = answers.size(); i < 4; ++i)
        answers.push_back(rest[i - 1]);
    tmux.Send(N("Enter"));
    for (std::size_t i = typed.size(); i < 4; ++i) {
        tmux.Send(L(answers[i]));
        tmux.Send(N("Enter"));
    }
    if (widened) tmux.Resize(columns);
    ExpectResults(tmux, answers, columns);
}

// Runs a case at `columns`: the screen as expected before Enter, then the same results as the
// line the screen shows typed without a terminal.
void ExpectScreen(const Case& c, int columns) {
    SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(columns) + " columns");
    Tmux tmux(columns, Command());
    std::vector<std::string> rows;
    ASSERT_TRUE(WaitForScreen(
        tmux, [](const std::vector<std::string>& r) { return ShowsBelow(r, kPrompt[0], {}); },
        rows))
        << Join(rows);
    for (const std::string& answer : c.before) {
        tmux.Send(L(answer));
        tmux.Send(N("Enter"));
    }
    tmux.Send(c.keys);
    const char* prompt = kPrompt[c.before.size()];
    EXPECT_TRUE(WaitForScreen(
        tmux, [&](const std::vector<std::string>& r) { return ShowsBelow(r, prompt, c.rows); },
        rows))
        << Join(rows);

    std::vector<std::string> typed = c.before;
    typed.push_back(c.line);
    FinishAndExpectResults(tmux, typed, columns);
}

#define STAR_ "\xe2\xad\x90"  // U+2B50, an emoji shown as one by default: two columns

// Characters of every class, typed after a 7, with Backspaces, then an 8 (a UTF-8 locale).
const Case kCharacterCases[] = {
    {"a combining mark after a digit is not taken",
     {},
     {L("7\xe0\xa5\x81"), N("BSpace"), L("8")},
     {"8"},
     "8"},
    {"a Thai vowel mark is not taken", {}, {L("7\xe0\xb8\xb4"), N("BSpace"), L("8")}, {"8"}, "8"},
    {"the combining kana voiced mark is not taken",
     {},
     {L("7\xe3\x82\x99"), N("BSpace"), L("8")},
     {"8"},
     "8"},
    {"a zero-width joiner and a variation selector are not taken",
     {},
     {L("7\xe2\x80\x8d\xef\xb8\x8f"), N("BSpace"), L("8")},
     {"8"},
     "8"},
    {"a Hangul vowel jamo is not taken", {}, {L("7\xe1\x85\xa1"), N("BSpace"), L("8")}, {"8"}, "8"},
    {"a regional indicator is not taken",
     {},
     {L("7\xf0\x9f\x87\xa6"), N("BSpace"), L("8")},
     {"8"},
     "8"},
    {"an emoji takes two columns, erased by one Backspace",
     {},
     {L("7" STAR_), N("BSpace", 2), L("8")},
     {"8"},
     "8"},
    {"an emoji, one Backspace", {}, {L("7" STAR_), N("BSpace"), L("8")}, {"78"}, "78"},
    {"a newer emoji (U+1FAE0)", {}, {L("7\xf0\x9f\xab\xa0"), N("BSpace"), L("8")}, {"78"}, "78"},
    {"a coloured circle (U+1F7E0, Unicode 12.0: shown as U+FFFD)",
     {},
     {L("7\xf0\x9f\x9f\xa0\xf0\x9f\x9f\xa0"), N("BSpace"), L("8")},
     {"7\xef\xbf\xbd"
      "8"},
     "7\xf0\x9f\x9f\xa0"
     "8"},
    {"watch, high voltage and a mahjong tile",
     {},
     {L("7\xe2\x8c\x9a\xe2\x9a\xa1\xf0\x9f\x80\x84"), N("BSpace", 3), L("8")},
     {"78"},
     "78"},
    {"a CJK ideograph", {}, {L("7\xe4\xb8\xad"), N("BSpace"), L("8")}, {"78"}, "78"},
    {"a character of two bytes", {}, {L("7\xc3\xa9"), N("BSpace"), L("8")}, {"78"}, "78"},
    {"a malformed byte shows as U+FFFD and is erased as one column",
     {},
     {L("7"), H("ff"), N("BSpace"), L("8")},
     {"78"},
     "78"},
    // This machine's tmux may know an older Unicode than the program's table: a character whose
    // width the two may disagree on shows as U+FFFD, so the erasure finds what the screen shows.
    {"a character new in Unicode 15.0 (U+1FA77) is erased where it shows",
     {},
     {L("5\xf0\x9f\xa9\xb7"), N("BSpace"), L("7")},
     {"57"},
     "57"},
    {"and kept, shown as U+FFFD",
     {},
     {L("7\xf0\x9f\xab\xa8"), L("8")},
     {"7\xef\xbf\xbd"
      "8"},
     "7\xf0\x9f\xab\xa8"
     "8"},
    {"a CJK Extension H ideograph",
     {},
     {L("7\xf0\xb1\x8d\x90"), N("BSpace"), L("8")},
     {"78"},
     "78"},
    {"a hexagram symbol, wide in older tables",
     {},
     {L("7\xe4\xb7\x80\xe4\xb7\x80"), N("BSpace"), L("8")},
     {"7\xef\xbf\xbd"
      "8"},
     "7\xe4\xb7\x80"
     "8"},
    {"a malformed byte kept: the screen shows U+FFFD, the line holds the byte",
     {},
     {L("7"), H("ff"), L("8")},
     {"7\xef\xbf\xbd"
      "8"},
     "7\xff"
     "8"},
};

TEST(Screen, EveryClassOfCharacter) {
    if (!TmuxFound()) GTEST_SKIP() << "tmux is not installed";
    for (const Case& c : kCharacterCases)
        ExpectScreen(c, 80);
}

// Characters whose width the tables terminals draw by agree on are echoed as themselves; every
// other one is shown as U+FFFD, one column on every terminal. Each is typed between two digits
// and erased again (the digits, the character, Backspace, the second digit), on tmux, on GNU
// screen and on xterm, each of which draws by a table of its own: the screen is checked after
// every key, and the run's results are those of the two digits typed plainly.
struct WidthCase {
    const char* what;
    const char* character;  // UTF-8
    int width;              // the columns it shows in, or 0: shown as U+FFFD
};

const WidthCase kWidthCases[] = {
    // Certain: the same width in every table.
    {"e acute", "\xc3\xa9", 1},
    {"section sign, of another category in Unicode 3.2 that also takes a column", "\xc2\xa7", 1},
    {"Cherokee letter a", "\xe1\x8e\xa0", 1},
    {"a CJK ideograph", "\xe4\xb8\xad", 2},
    {"CJK Extension B", "\xf0\xa0\x80\x80", 2},
    {"watch", "\xe2\x8c\x9a", 2},
    {"white medium star", "\xe2\xad\x90", 2},
    {"grinning face", "\xf0\x9f\x98\x80", 2},
    {"canoe, Unicode 9.0", "\xf0\x9f\x9b\xb6", 2},
    // New in Unicode 15.0 and one column: a terminal that does not know them draws them in none.
    {"U+0CF3", "\xe0\xb3\xb3", 0},
    {"U+1123F", "\xf0\x91\x88\xbf", 0},
    {"U+11240", "\xf0\x91\x89\x80", 0},
    {"U+11B00", "\xf0\x91\xac\x80", 0},
    {"U+11B09", "\xf0\x91\xac\x89", 0},
    {"U+11F02", "\xf0\x91\xbc\x82", 0},
    {"U+11F04 (Kawi)", "\xf0\x91\xbc\x84", 0},
    {"U+11F59", "\xf0\x91\xbd\x99", 0},
    {"U+1342F", "\xf0\x93\x90\xaf", 0},
    {"U+13441", "\xf0\x93\x91\x81", 0},
    {"U+13446", "\xf0\x93\x91\x86", 0},
    {"U+1D2C0", "\xf0\x9d\x8b\x80", 0},
    {"U+1D2C3", "\xf0\x9d\x8b\x83", 0},
    {"U+1D2D3", "\xf0\x9d\x8b\x93", 0},
    {"U+1DF25", "\xf0\x9d\xbc\xa5", 0},
    {"U+1DF2A", "\xf0\x9d\xbc\xaa", 0},
    {"U+1E030", "\xf0\x9e\x80\xb0", 0},
    {"U+1E06D", "\xf0\x9e\x81\xad", 0},
    {"U+1E4D0", "\xf0\x9e\x93\x90", 0},
    {"U+1E4F9", "\xf0\x9e\x93\xb9", 0},
    {"U+1F774", "\xf0\x9f\x9d\xb4", 0},
    {"U+1F77F", "\xf0\x9f\x9d\xbf", 0},
    {"U+1F7D9", "\xf0\x9f\x9f\x99", 0},
    // Spacing marks, and a character once a mark: no column on terminals that draw every mark
    // over the character before it.
    {"Hangul single dot tone mark U+302E", "\xe3\x80\xae", 0},
    {"Hangul double dot tone mark U+302F", "\xe3\x80\xaf", 0},
    {"Hanunoo sign pamudpod U+1734", "\xe1\x9c\xb4", 0},
    {"Devanagari sign visarga U+0903", "\xe0\xa4\x83", 0},
    {"Arabic start of rub el hizb U+06DE, an enclosing mark in Unicode 3.2", "\xdb\x9e", 0},
    // Wide in some tables, one column in others; or new after Unicode 9.0.
    {"circled number ten on black square U+3248", "\xe3\x89\x88", 0},
    {"hexagram symbol U+4DC0", "\xe4\xb7\x80", 0},
    {"Tai Xuan Jing symbol U+1D300, wide in Unicode 16.0", "\xf0\x9d\x8c\x80", 0},
    {"modern pentathlon U+1F93B, wide in Unicode 10.0", "\xf0\x9f\xa4\xbb", 0},
    {"melting face, Unicode 14.0", "\xf0\x9f\xab\xa0", 0},
    {"large orange circle, Unicode 12.0", "\xf0\x9f\x9f\xa0", 0},
    {"CJK Extension F, Unicode 10.0", "\xf0\xac\xba\xb0", 0},
};

// The two digits typed at each prompt.
const char* const kDigits[4][2] = {{"5", "7"}, {"2", "4"}, {"8", "1"}, {"3", "6"}};

std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// What the terminal has written into `path` when told to read its screen back there, once it has
// written anything. A request the terminal does not take (one made before it has started) writes
// nothing: then nothing, after a while, and the caller, which waits for rows, asks again.
std::string ScreenWritten(const std::string& path) {
    std::string text;
    for (int i = 0; i < 200 && (text = ReadAll(path)).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return text;
}

// A character as a terminal's screen read back holds it: as written (tmux, xterm).
std::string Cell(const Tmux&, const std::string& character, int) { return character; }

// GNU screen, detached, with a window of 80 x 24 running `command`, in a socket folder of its
// own. Its screen is read back by its hardcopy, which writes the low byte of each character and
// 0xFF in the second column of a wide one.
class GnuScreen {
public:
    explicit GnuScreen(const std::string& command) {
        char folder[] = "/tmp/waypoint-screen-XXXXXX";
        if (mkdtemp(folder) != nullptr) folder_ = folder;
        Output(
            Screen_("-c /dev/null -U -D -m " + ShellQuoted("sh") + " -c " + ShellQuoted(command)) +
            " </dev/null >/dev/null 2>&1 &");
        const std::string watcher = "while kill -0 " + std::to_string(getpid()) +
                                    " 2>/dev/null; do sleep 1; done; " + Screen_("-X quit") +
                                    "; rm -rf " + ShellQuoted(folder_);
        Output("setsid sh -c " + ShellQuoted(watcher) + " </dev/null >/dev/null 2>&1 &");
    }
    ~GnuScreen() {
        Output(Screen_("-X quit") + " >/dev/null 2>&1");
        Output("rm -rf " + ShellQuoted(folder_));
    }

    void Send(const Key& key) {
        std::string bytes = key.what;
        if (key.kind == Key::kNamed) bytes = key.what == "Enter" ? "\r" : "\x7f";
        for (int i = 0; i < key.times; ++i)
            Output(Screen_("-X stuff " + ShellQuoted(bytes)) + " >/dev/null 2>&1");
    }

    std::vector<std::string> Rows() {
        const std::string copy = folder_ + "/hardcopy";
        std::remove(copy.c_str());
        Output(Screen_("-X hardcopy " + ShellQuoted(copy)) + " >/dev/null 2>&1");
        std::vector<std::string> rows;
        std::istringstream screen(ScreenWritten(copy));
        for (std::string row; std::getline(screen, row);)
            rows.push_back(row);
        return rows;
    }

private:
    std::string Screen_(const std::string& arguments) const {
        return "env SCREENDIR=" + ShellQuoted(folder_) + " screen -S s " + arguments;
    }

    std::string folder_;
};

std::string Cell(const GnuScreen&, const std::string& character, int width) {
    // The code point's low byte: the last byte's six bits and two of the byte before.
    const std::size_t n = character.size();
    const auto last = static_cast<unsigned char>(character[n - 1]);
    const unsigned before = n > 1 ? static_cast<unsigned char>(character[n - 2]) : 0;
    const auto low = static_cast<char>(n == 1 ? last : (last & 0x3f) | ((before & 0x03) << 6));
    return std::string(1, low) + (width == 2 ? "\xff" : "");
}

// An xterm of 80 x 24 running `command` under a virtual X server of its own, keys typed by
// xdotool and the screen read back by xterm's own print action (Alt-P) into a file, which holds
// U+FFFF in the second column of a wide character. The texts of `bound` are typed by the keys F1,
// F2 and on, which xterm's translations bind to them: xdotool types a character that the keyboard
// has no key for by mapping a spare key to it for a moment, and xterm, should it look the key up
// once the mapping has gone again, types nothing.
class Xterm {
public:
    Xterm(const std::string& command, const std::vector<std::string>& bound) : bound_(bound) {
        char folder[] = "/tmp/waypoint-xterm-XXXXXX";
        if (mkdtemp(folder) == nullptr) return;
        folder_ = folder;
        // A display of its own: Xvfb takes the first number that no other server holds and
        // writes it once it takes connections, so that two tests started at once never share one.
        const std::string number = folder_ + "/display";
        const std::string server =
            Output("Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>" +
                   ShellQuoted(number) + " </dev/null >/dev/null 2>&1 & echo $!");
        xvfb_ = static_cast<pid_t>(std::strtol(server.c_str(), nullptr, 10));
        WaitUntil([&] { return !Trimmed(ReadAll(number)).empty() || kill(xvfb_, 0) != 0; });
        if (Trimmed(ReadAll(number)).empty()) return;
        display_ = ":" + Trimmed(ReadAll(number));
        std::string translations = "#override Meta<Key>p: print-everything()";
        for (std::size_t i = 0; i < bound.size(); ++i)
            translations += "\\n<Key>F" + std::to_string(i + 1) + ": string(\"" + bound[i] + "\")";
        // An xterm whose window does not appear within the bound (on a loaded machine) is ended
        // and started again, up to three times in all.
        for (int attempt = 0; attempt < 3 && window_.empty(); ++attempt) {
            if (xterm_ > 0) kill(xterm_, SIGKILL);
            const std::string started =
                Output("DISPLAY=" + display_ + " xterm -geometry 80x24 -xrm " +
                       ShellQuoted("XTerm*printerCommand: cat > " + folder_ + "/screen.txt") +
                       " -xrm 'XTerm*printAttributes: 0' -xrm " +
                       ShellQuoted("XTerm*VT100.translations: " + translations) +
                       " -xrm 'XTerm*allowSendEvents: true' -e sh -c " + ShellQuoted(command) +
                       " </dev/null >/dev/null 2>&1 & echo $!");
            xterm_ = static_cast<pid_t>(std::strtol(started.c_str(), nullptr, 10));
            WaitUntil([&] {
                window_ = Trimmed(Output(Xdotool("search --pid " + std::to_string(xterm_))));
                return !window_.empty() || xterm_ <= 0 || kill(xterm_, 0) != 0;
            });
        }
        window_ = window_.substr(0, window_.find('\n'));
        const std::string watcher = "while kill -0 " + std::to_string(getpid()) +
                                    " 2>/dev/null; do sleep 1; done; kill " +
                                    std::to_string(xterm_) + " " + std::to_string(xvfb_) +
                                    "; rm -rf " + ShellQuoted(folder_);
        Output("setsid sh -c " + ShellQuoted(watcher) + " </dev/null >/dev/null 2>&1 &");
    }
    ~Xterm() {
        if (xterm_ > 0) kill(xterm_, SIGKILL);
        if (xvfb_ > 0) kill(xvfb_, SIGTERM);
        if (!folder_.empty()) Output("rm -rf " + ShellQuoted(folder_));
    }

    bool Started() const { return !window_.empty(); }

    void Send(const Key& key) {
        if (key.kind == Key::kText) {
            for (std::size_t i = 0; i < bound_.size(); ++i) {
                if (bound_[i] == key.what) {
                    Output(Xdotool("key --window " + window_ + " F" + std::to_string(i + 1)));
                    return;
                }
            }
            Output(Xdotool("type --window " + window_ + " -- " + ShellQuoted(key.what)));
            return;
        }
        const std::string name = key.what == "Enter" ? "Return" : "BackSpace";
        for (int i = 0; i < key.times; ++i)
            Output(Xdotool("key --window " + window_ + " " + name));
    }

    std::vector<std::string> Rows() {
        const std::string printed = folder_ + "/screen.txt";
        std::remove(printed.c_str());
        Output(Xdotool("key --window " + window_ + " alt+p"));
        std::vector<std::string> rows;
        std::istringstream screen(ScreenWritten(printed));
        for (std::string row; std::getline(screen, row);) {
            for (std::size_t at; (at = row.find("\xef\xbf\xbf")) != std::string::npos;)
                row.erase(at, 3);
            row.erase(row.find_last_not_of(' ') + 1);
            rows.push_back(row);
        }
        return rows;
    }

private:
    std::string Xdotool(const std::string& arguments) const {
        return "DISPLAY=" + display_ + " xdotool " + arguments + " 2>/dev/null";
    }
    static std::string Trimmed(std::string text) {
        text.erase(text.find_last_not_of(" \n") + 1);
        return text;
    }

    std::vector<std::string> bound_;
    std::string folder_;
    std::string display_;
    std::string window_;
    pid_t xvfb_ = 0;
    pid_t xterm_ = 0;
};

std::string Cell(const Xterm&, const std::string& character, int) { return character; }

// Types the cases of `group`, one at each prompt, on `terminal`, checking its screen after every
// key, then finishes the dialogue and checks its results.
template <typename Terminal>
void ExpectEveryKey(Terminal& terminal, const std::vector<WidthCase>& group) {
    std::vector<std::string> rows;
    ASSERT_TRUE(WaitForScreen(
        terminal, [](const std::vector<std::string>& r) { return ShowsBelow(r, kPrompt[0], {}); },
        rows))
        << Join(rows);
    std::vector<std::string> answers;
    for (std::size_t i = 0; i < group.size(); ++i) {
        const WidthCase& c = group[i];
        SCOPED_TRACE(c.what);
        const std::string first = kDigits[i][0];
        const std::string second = kDigits[i][1];
        const std::string shown =
            Cell(terminal, c.width == 0 ? "\xef\xbf\xbd" : c.character, c.width == 0 ? 1 : c.width);
        const std::pair<Key, std::string> steps[] = {{L(first), first},
                                                     {L(c.character), first + shown},
                                                     {N("BSpace"), first},
                                                     {L(second), first + second}};
        for (const auto& [key, row] : steps) {
            terminal.Send(key);
            EXPECT_TRUE(WaitForScreen(
                terminal,
                [&](const std::vector<std::string>& r) { return ShowsBelow(r, kPrompt[i], {row}); },
                rows))
                << "after " << key.what << ":\n"
                << Join(rows);
        }
        terminal.Send(N("Enter"));
        answers.push_back(first + second);
    }
    const char* const rest[] = {"0", "3", "4"};
    for (std::size_t i = answers.size(); i < 4; ++i) {
        terminal.Send(L(rest[i - 1]));
        terminal.Send(N("Enter"));
        answers.push_back(rest[i - 1]);
    }
    ExpectResults(terminal, answers, 80);
}

// Runs every width case on a terminal made by `start` from the characters it is to type, four
// cases (one dialogue) at a time.
template <typename Start>
void ExpectEveryWidthCase(Start start) {
    const std::size_t n = std::size(kWidthCases);
    for (std::size_t at = 0; at < n; at += 4) {
        const std::vector<WidthCase> group(kWidthCases + at, kWidthCases + std::min(n, at + 4));
        std::vector<std::string> characters;
        for (const WidthCase& c : group)
            characters.emplace_back(c.character);
        auto terminal = start(characters);
        ExpectEveryKey(*terminal, group);
    }
}

TEST(Screen, CharacterWidthsOnTmux) {
    if (!TmuxFound()) GTEST_SKIP() << "tmux is not installed";
    ExpectEveryWidthCase([](const auto&) { return std::make_unique<Tmux>(80, Command()); });
}

TEST(Screen, CharacterWidthsOnGnuScreen) {
    if (Output("command -v screen").empty()) GTEST_SKIP() << "GNU screen is not installed";
    ExpectEveryWidthCase([](const auto&) { return std::make_unique<GnuScreen>(Command()); });
}

TEST(Screen, CharacterWidthsOnXterm) {
    for (const char* tool : {"Xvfb", "xterm", "xdotool"}) {
        if (Output(std::string("command -v ") + tool).empty())
            GTEST_SKIP() << tool << " is not installed";
    }
    ExpectEveryWidthCase([](const std::vector<std::string>& characters) {
        auto xterm = std::make_unique<Xterm>(Command(), characters);
        EXPECT_TRUE(xterm->Started()) << "xterm's window did not appear";
        return xterm;
    });
}

// Lines longer than a row. The number comes first; the letters after the blank are ignored by
// the number reader but show on the screen where anything stale would be.
std::vector<Case> WrapCases(int columns) {
    const std::string full = "12 " + Repeat('x', 123);                  // 126 characters
    const std::string wide_at_edge = "12 " + Repeat('x', columns - 4);  // one column left
    return {
        {"126 characters", {}, {L(full)}, Wrapped(full, columns), full},
        {"Backspace back across every wrap",
         {},
         {L(full), N("BSpace", 124), L("3")},
         {"123"},
         "123"},
        {"Backspace to the last column of a row",
         {},
         {L(full), N("BSpace", 126 - columns)},
         Wrapped(full.substr(0, static_cast<std::size_t>(columns)), columns),
         full.substr(0, static_cast<std::size_t>(columns))},
        {"Esc across the wrap", {}, {L(full), N("Escape"), L("45")}, {"45"}, "45"},
        {"Ctrl-F brings back a long line, Backspace goes back across it",
         {full},
         {L("5"), N("C-f"), N("BSpace", 125), L("6")},
         {"56"},
         "56"},
        {"a wide character at the last column goes to the next row",
         {},
         {L(wide_at_edge + "\xe4\xb8\xad")},
         {wide_at_edge, "\xe4\xb8\xad"},
         wide_at_edge + "\xe4\xb8\xad"},
        {"a wide character at the last column erased: the next character takes that column",
         {},
         {L(wide_at_edge + "\xe4\xb8\xad"), N("BSpace"), L("y")},
         {wide_at_edge + "y"},
         wide_at_edge + "y"},
        {"and erased back across the row",
         {},
         {L(wide_at_edge + "\xe4\xb8\xad"), N("BSpace", static_cast<int>(wide_at_edge.size()) - 1),
          L("9")},
         {"129"},
         "129"},
    };
}

TEST(Screen, LinesLongerThanARow) {
    if (!TmuxFound()) GTEST_SKIP() << "tmux is not installed";
    for (const int columns : {40, 80}) {
        for (const Case& c : WrapCases(columns))
            ExpectScreen(c, columns);
    }
}

// Keys on a screen at its limits, and the rows it shows after each: the last rows that show
// anything (the prompt's among them), or the whole screen (`whole`).
struct Step {
    std::vector<Key> keys;
    std::vector<std::string> rows;
    bool whole = false;
};

void ExpectSteps(Tmux& tmux, const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("after step " + std::to_string(i + 1));
        const Step& step = steps[i];
        tmux.Send(step.keys);
        std::vector<std::string> rows;
        EXPECT_TRUE(WaitForScreen(
            tmux,
            [&](const std::vector<std::string>& r) {
                if (!step.whole) return EndsWith(r, step.rows);
                std::vector<std::string> shown = r;
                while (!shown.empty() && shown.back().empty())
                    shown.pop_back();
                return shown == step.rows;
            },
            rows))
            << Join(rows);
    }
}

// A screen one column wide: the line in one column, a wide character shown as U+FFFD there, and
// the run takes the number the screen showed (its results read once the screen is widened).
TEST(Screen, OneColumn) {
    if (!TmuxFound()) GTEST_SKIP() << "tmux is not installed";
    Tmux tmux(1, Command());
    std::vector<std::string> rows;
    ASSERT_TRUE(WaitForScreen(
        tmux, [](const std::vector<std::string>& r) { return EndsWith(r, {":"}); }, rows))
        << Join(rows);
    ExpectSteps(tmux, {{{L("1")}, {":", "1"}},
                       {{L("2")}, {":", "1", "2"}},
                       {{L("3")}, {":", "1", "2", "3"}},
                       {{N("BSpace")}, {":", "1", "2"}},
                       {{L("4")}, {":", "1", "2", "4"}},
                       {{L("5")}, {":", "1", "2", "4", "5"}},
                       {{N("BSpace")}, {":", "1", "2", "4"}},
                       {{N("BSpace")}, {":", "1", "2"}},
                       {{L("7")}, {":", "1", "2", "7"}},
                       {{N("Escape")}, {":"}},
                       {{L("8")}, {":", "8"}},
                       {{L("9")}, {":", "8", "9"}},
                       {{N("BSpace")}, {":", "8"}},
                       {{L("6")}, {":", "8", "6"}},
                       {{L("\xe4\xb8\x80")}, {":", "8", "6", "\xef\xbf\xbd"}},
                       {{N("BSpace")}, {":", "8", "6"}}});
    FinishAndExpectResults(tmux, {"86"}, 80, true);
}

// A line of seven rows on a screen of five, a letter for each row so that a row left of an old
// layout shows: the first rows scroll off the screen's top, and erasing back into them leaves the
// screen showing the end of the line and nothing else.
TEST(Screen, LineTallerThanTheScreen) {
    if (!TmuxFound()) GTEST_SKIP() << "tmux is not installed";
    std::string line;
    for (const char letter : std::string("abcdefg"))
        line += Repeat(letter, 20);
    line.resize(126);
    // Full rows of these letters.
    const auto rows_of = [](const std::string& letters) {
        std::vector<std::string> rows;
        for (const char letter : letters)
            rows.push_back(Repeat(letter, 20));
        return rows;
    };
    std::vector<std::string> typed = rows_of("cdef");  // the screen's rows after the line
    typed.push_back(Repeat('g', 6));
    struct Run {
        const char* what;
        std::vector<Step> steps;
        std::string answer;
    };
    const Run runs[] = {
        {"Esc",
         {{{L(line)}, typed, true}, {{N("Escape")}, {}, true}, {{L("57")}, {"57"}, true}},
         "57"},
        {"Backspaces back into the rows above the screen",
         {{{L(line)}, typed, true},
          {{N("BSpace", 6)}, rows_of("cdef"), true},
          {{N("BSpace", 20)}, rows_of("cde"), true},
          {{N("BSpace", 20)}, rows_of("cd"), true},
          {{N("BSpace", 20)}, rows_of("c"), true},
          {{N("BSpace", 20)}, {}, true},
          {{N("BSpace", 20)}, {}, true},
          {{N("BSpace", 4)}, {Repeat('a', 16)}, true},
          {{L("7")}, {Repeat('a', 16) + "7"}, true}},
         Repeat('a', 16) + "7"},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.what);
        Tmux tmux(20, Command(), 5);
        std::vector<std::string> rows;
        ASSERT_TRUE(WaitForScreen(
            tmux, [](const std::vector<std::string>& r) { return EndsWith(r, {kPrompt[0]}); },
            rows))
            << Join(rows);
        ExpectSteps(tmux, run.steps);
        // Made 80x24 for the results (tmux lays the rows out again), which then fit in their rows.
        tmux.Resize(80, 24);
        ASSERT_TRUE(WaitForScreen(
            tmux, [&](const std::vector<std::string>& r) { return EndsWith(r, {run.answer}); },
            rows))
            << Join(rows);
        FinishAndExpectResults(tmux, {run.answer}, 80);
    }
}

// The process that the pane's shell runs: its only child.
pid_t ChildOf(pid_t parent) {
    std::ifstream children("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) +
                           "/children");
    pid_t child = 0;
    children >> child;
    return child;
}

bool Stopped(pid_t pid) {
    const char state = StatusOf(pid).state;
    return state == 'T' || state == 't';
}

// Whether the terminal of `shell` has the process group of `pid` in the foreground.
bool InForeground(pid_t shell, pid_t pid) {
    const ProcessStatus of_pid = StatusOf(pid);
    return of_pid.group > 0 && StatusOf(shell).foreground == of_pid.group;
}

// Waits for the first prompt on `tmux`'s 80 columns, types `line` there and waits until it
// stands below the prompt, wrapped at 80; `rows` holds the screen last read.
::testing::AssertionResult TypedAtTheFirstPrompt(Tmux& tmux, const std::string& line,
                                                 std::vector<std::string>& rows) {
    if (!WaitForScreen(
            tmux, [](const std::vector<std::string>& r) { return ShowsBelow(r, kPrompt[0], {}); },
            rows))
        return ::testing::AssertionFailure() << "no first prompt";
    tmux.Send(L(line));
    if (!WaitForScreen(
            tmux,
            [&](const std::vector<std::string>& r) {
                return ShowsBelow(r, kPrompt[0], Wrapped(line, 80));
            },
            rows))
        return ::testing::AssertionFailure() << Join(rows);
    return ::testing::AssertionSuccess();
}

TEST(Screen, ContinuedAndResizedInTheMiddleOfALine) {
    if (!TmuxFound()) GTEST_SKIP() << "tmux is not installed";
    const std::string line = "12 " + Repeat('x', 97);  // 100 characters
    for (const bool resize : {false, true}) {
        SCOPED_TRACE(resize ? "resized from 80 columns to 40" : "SIGCONT with no stop");
        Tmux tmux(80, Command());
        std::vector<std::string> rows;
        ASSERT_TRUE(TypedAtTheFirstPrompt(tmux, line, rows));
        const int columns = resize ? 40 : 80;
        if (resize) {
            tmux.Resize(40);
        } else {
            const pid_t program = ChildOf(tmux.PanePid());
            ASSERT_GT(program, 0);
            kill(program, SIGCONT);
        }
        // Shown once at the new width, then erased back across the wraps.
        tmux.Send(N("BSpace", 2));
        const std::string shorter = line.substr(0, 98);
        EXPECT_TRUE(WaitForScreen(
            tmux,
            [&](const std::vector<std::string>& r) {
                return ShowsBelow(r, kPrompt[0], Wrapped(shorter, columns));
            },
            rows))
            << Join(rows);
        tmux.Send(N("BSpace", 96));
        tmux.Send(L("3"));
        EXPECT_TRUE(WaitForScreen(
            tmux,
            [&](const std::vector<std::string>& r) { return ShowsBelow(r, kPrompt[0], {"123"}); },
            rows))
            << Join(rows);
    }
}

// How many times `what` occurs in `text`.
int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Waits until `pid` has taken every signal sent to it and is waiting for input again: sleeping,
// with nothing pending, a few times in a row.
void WaitUntilWaiting(pid_t pid) {
    int quiet = 0;
    WaitUntil([&] {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        bool sleeping = false;
        bool pending = false;
        for (std::string row; std::getline(status, row);) {
            if (row.rfind("State:", 0) == 0) sleeping = row.find('S') != std::string::npos;
            if (row.rfind("SigPnd:", 0) == 0 || row.rfind("ShdPnd:", 0) == 0)
                pending = row.find_first_not_of("0", row.find_first_not_of(" \t", 7)) !=
                          std::string::npos;
        }
        quiet = sleeping && !pending ? quiet + 1 : 0;
        return quiet >= 3;
    });
}

TEST(Screen, NarrowedUntilTheLineLeavesTheScreenAndWidenedAgain) {
    // At 7 columns the dialogue and the line take 31 rows of the 24: tmux lays the rows out again
    // and pushes the first ones, the line's first rows among them, into its history. The line
    // stays shown once, there and on the screen, and back at 80 columns it is one line again,
    // edited where it shows.
    if (!TmuxFound()) GTEST_SKIP() << "tmux is not installed";
    const std::string line = "12 " + Repeat('x', 123);
    for (const int narrow : {7, 5, 33}) {
        SCOPED_TRACE("narrowed to " + std::to_string(narrow) + " columns");
        Tmux tmux(80, Command());
        std::vector<std::string> rows;
        ASSERT_TRUE(TypedAtTheFirstPrompt(tmux, line, rows));
        tmux.Resize(narrow);
        ASSERT_TRUE(WaitForScreen(
            tmux,
            [&](const std::vector<std::string>& r) {
                return EndsWith(r, {Wrapped(line, narrow).back()});
            },
            rows))
            << Join(rows);
        tmux.Resize(80);
        ASSERT_TRUE(WaitForScreen(
            tmux,
            [&](const std::vector<std::string>& r) {
                return ShowsBelow(r, kPrompt[0], Wrapped(line, 80));
            },
            rows))
            << Join(rows);
        // The keys after the program has taken the resize, as a user types them.
        WaitUntil([&] { return tmux.TerminalSize() == "24 80\n"; });
        WaitUntilWaiting(ChildOf(tmux.PanePid()));
        tmux.Send(N("BSpace", 2));
        const std::string shorter = line.substr(0, 124);
        EXPECT_TRUE(WaitForScreen(
            tmux,
            [&](const std::vector<std::string>& r) {
                return ShowsBelow(r, kPrompt[0], Wrapped(shorter, 80));
            },
            rows))
            << Join(rows);
        EXPECT_EQ(Occurrences(tmux.History(), "12 xxx"), 1) << tmux.History();
        EXPECT_EQ(Occurrences(tmux.History(), kPrompt[0]), 1) << tmux.History();
    }
}

// Rows that end with `tail` after `head`.
std::vector<std::string> Then(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST(Screen, StoppedAndBroughtBackByTheShell) {
    // Stopped twice by SIGTSTP, each time brought back by `fg`, after which the shell has written
    // its lines and left the cursor on a fresh row: the line is shown again from there, below
    // the job's name, and never over what the shell wrote, also when it takes two rows.
    if (!TmuxFound()) GTEST_SKIP() << "tmux is not installed";
    const std::string program = WAYPOINT_PROGRAM;
    const std::string folder = program.substr(0, program.rfind('/'));
    const std::string command = ProgramCommand("./" + program.substr(program.rfind('/') + 1));
    const std::string first = "12345";
    const std::string line = first + Repeat('y', 50);  // two rows of 40
    for (const Shell shell : {Shell::kDash, Shell::kBash}) {
        SCOPED_TRACE(ShellName(shell));
        const std::string path = JobControlShell(shell);
        if (path.empty()) continue;
        Tmux tmux(40, "cd " + ShellQuoted(folder) + " && env PS1='$ ' HISTFILE= LC_ALL=C.UTF-8 " +
                          ShellQuoted(path) + (shell == Shell::kBash ? " --norc" : "") + " -i");
        std::vector<std::string> rows;
        const auto ends_with = [&](const std::vector<std::string>& expected) {
            return WaitForScreen(
                tmux, [&](const std::vector<std::string>& r) { return EndsWith(r, expected); },
                rows);
        };
        // What the shell writes for `fg`: the command typed, then the job's name.
        const std::vector<std::string> fg = Then({"$ fg"}, Wrapped(command, 40));
        // Each step waits for the state that the next one needs, never for a time: the job
        // stopped and the shell back in the foreground before `fg` is typed at its prompt, the job
        // in the foreground and running again before its screen is looked at.
        const auto stop_and_fg = [&] {
            const pid_t shell_pid = tmux.PanePid();
            const pid_t job = ChildOf(shell_pid);
            ASSERT_GT(job, 0);
            kill(job, SIGTSTP);
            ASSERT_TRUE(WaitUntil([&] {
                return Stopped(job) && InForeground(shell_pid, shell_pid);
            })) << "the shell did not take the terminal back";
            ASSERT_TRUE(ends_with({"$"})) << Join(rows);
            tmux.Send(L("fg"));
            tmux.Send(N("Enter"));
            ASSERT_TRUE(WaitUntil([&] { return !Stopped(job) && InForeground(shell_pid, job); }))
                << "fg did not bring the job back";
        };
        ASSERT_TRUE(ends_with({"$"})) << Join(rows);
        tmux.Send(L(command));
        tmux.Send(N("Enter"));
        ASSERT_TRUE(ends_with({kPrompt[0]})) << Join(rows);
        tmux.Send(L(first));
        ASSERT_TRUE(ends_with({kPrompt[0], first})) << Join(rows);
        stop_and_fg();
        EXPECT_TRUE(ends_with(Then(fg, {first}))) << Join(rows);
        tmux.Send(L(line.substr(first.size())));
        ASSERT_TRUE(ends_with(Then(fg, Wrapped(line, 40)))) << Join(rows);
        stop_and_fg();
        EXPECT_TRUE(ends_with(Then(fg, Wrapped(line, 40)))) << Join(rows);
        // Erased back across its rows, and no further.
        tmux.Send(N("BSpace", static_cast<int>(line.size()) - 2));
        tmux.Send(L("3"));
        EXPECT_TRUE(ends_with(Then(fg, {"123"}))) << Join(rows);
    }
}

}  // namespace
}  // namespace waypoint::console::test_support
