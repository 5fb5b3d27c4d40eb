// The program on a pseudo-terminal in a locale whose characters take several bytes and whose set
// is not UTF-8 (EUC-JP, GB18030): each byte from 0x80 up is a character of its own, shown as '?',
// so that a Backspace erases on the screen what it erases in the line. Each key is typed once
// the echo of the one before it has shown, and the run's result shows the number it used.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "program_runner.hpp"
#include "terminal_screens.hpp"

extern char** environ;

namespace waypoint::console::test_support {
namespace {

const char* const kLocaledef = "/usr/bin/localedef";

// Locales made with localedef in a temporary folder of their own, the runs' LOCPATH, removed at
// the end.
class MadeLocales {
public:
    MadeLocales() {
        std::error_code error;
        const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
        std::string pattern = (temporary / "waypoint-locales-XXXXXX").string();
        if (!error && mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    }
    ~MadeLocales() {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    MadeLocales(const MadeLocales&) = delete;
    MadeLocales& operator=(const MadeLocales&) = delete;

    const std::string& folder() const { return folder_; }

    // Makes `name` from the locale source `source` and the character map `charmap`. Gives why
    // it could not be made, or "" when it was made.
    std::string Make(const char* source, const char* charmap, const std::string& name) const {
        // Compiled in the host's own format, which a program of another architecture cannot be
        // relied on to read.
        if (kUnderEmulator) return "the locale is compiled for the host";
        if (folder_.empty()) return "no temporary folder";
        if (access(kLocaledef, X_OK) != 0) return std::string("no ") + kLocaledef;
        const std::string target = folder_ + "/" + name;
        std::vector<std::string> words = {kLocaledef, "-i", source, "-f", charmap, target};
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, kLocaledef, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = -1;
        if (spawned == 0) waitpid(pid, &status, 0);
        // Status 1 is a warning about the source; the locale is made all the same.
        const bool exited = spawned == 0 && WIFEXITED(status) &&
                            (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1);
        if (!exited || !std::filesystem::exists(target + "/LC_CTYPE")) {
            return "localedef could not make " + name +
                   " (its sources are in the Debian package locales)";
        }
        return "";
    }

private:
    std::string folder_;
};

// The keys of the first answer, each typed once the echo of the one before has shown.
struct KeyCase {
    const char* what;
    std::vector<std::string> environment;  // the locale, besides TERM=xterm and LOCPATH
    bool iutf8;                            // the terminal's settings say it sends UTF-8
    std::vector<std::string> keys;         // the last one is Enter
    std::vector<std::string> echoes;       // the echo of each key
    // The status of the run; 0: the other answers are those of the example, and the result is
    // `rest`.
    int status;
    std::string rest;
};

// The result of the example's answers (see terminal_screens.hpp) with 57 for the first.
const std::string kResultOf57 =
    "\r\nDistance 433.18 l.y.\r\nIntermediate point is [   36,   79]\r\n";

// Runs `c` with `locales` as LOCPATH, or none if it is empty.
void ExpectRun(const KeyCase& c, const std::string& locales) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.keys.size(), c.echoes.size());
    TerminalOptions options;
    options.iutf8 = c.iutf8;
    if (!locales.empty()) options.environment.push_back("LOCPATH=" + locales);
    options.environment.insert(options.environment.end(), c.environment.begin(),
                               c.environment.end());
    std::vector<Step> steps;
    std::string await = kPrompts[0];
    std::string echo;
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
        steps.push_back({.await = await, .keys = c.keys[i]});
        await = c.echoes[i];
        echo += c.echoes[i];
    }
    if (c.status == 0) steps.push_back({.await = kPrompts[1], .keys = "0\r3\r4\r\r"});
    const ProgramRun run = RunInTerminal(steps, options);
    EXPECT_FALSE(run.timed_out);
    EXPECT_TRUE(run.steps_done);
    EXPECT_TRUE(run.settings_kept) << "terminal settings differ after the run";
    EXPECT_EQ(run.status, c.status);
    if (c.status == 0) {
        EXPECT_EQ(run.screen, Screen({echo, "0\r\n", "3\r\n", "4\r\n"}, c.rest + "\r\n"));
        EXPECT_EQ(run.output, "");
    } else {
        std::string screen = Screen({echo}, "");
        screen.resize(screen.size() - kPrompts[1].size());
        EXPECT_EQ(run.screen, screen);
        EXPECT_EQ(run.output, "Runtime error 106 at 0001:0001.\r\n");
    }
}

const std::string Bs = "\x7f";
const std::string Rub = "\b \b";

const KeyCase kEucJpCases[] = {
    {"U+3042 is two characters: one Backspace leaves its first byte, which the number refuses",
     {},
     false,
     {"5", "\xa4\xa2", Bs, "7", "\r"},
     {"5", "??", Rub, "7", "\r\n"},
     106,
     ""},
    {"two Backspaces erase both bytes",
     {},
     false,
     {"5", "\xa4\xa2", Bs, Bs, "7", "\r"},
     {"5", "??", Rub, Rub, "7", "\r\n"},
     0,
     kResultOf57},
    {"a single shift before a half-width katakana, and before three bytes; Esc erases all",
     {},
     false,
     {"0", "\x8e\xb1", "\x8f\xb0\xa1", "\x1b", "0", "\r"},
     {"0", "??", "???", Rub + Rub + Rub + Rub + Rub + Rub, "0", "\r\n"},
     0,
     kExampleResult},
    {"a byte that would start a control sequence as a C1 control is a '?' too",
     {},
     false,
     {"\x9b", "2J", Bs + Bs + Bs, "0", "\r"},
     {"?", "2J", Rub + Rub + Rub, "0", "\r\n"},
     0,
     kExampleResult},
    {"where the terminal says it sends UTF-8, the locale holds: a UTF-8 e-acute is two bytes",
     {},
     true,
     {"5", "\xc3\xa9", Bs, Bs, "7", "\r"},
     {"5", "??", Rub, Rub, "7", "\r\n"},
     0,
     kResultOf57},
};

const KeyCase kGb18030Cases[] = {
    {"U+4E00, and U+4E90, whose second byte is 0x80",
     {},
     false,
     {"\xd2\xbb", "\x81\x80", Bs, Bs, Bs, Bs, "0", "\r"},
     {"??", "??", Rub, Rub, Rub, Rub, "0", "\r\n"},
     0,
     kExampleResult},
    {"four bytes (U+0080), two of them digits, which show as they are",
     {},
     false,
     {"\x81\x30\x81\x30", Bs, "\r"},
     {"?0?0", Rub, "\r\n"},
     106,
     ""},
    {"the same, all erased",
     {},
     false,
     {"5", "\x81\x30\x81\x30", Bs + Bs + Bs + Bs, "7", "\r"},
     {"5", "?0?0", Rub + Rub + Rub + Rub, "7", "\r\n"},
     0,
     kResultOf57},
};

// Makes the locale "source.charmap" and runs each of `cases` in it, named by `variable`; skips,
// saying why, where the locale cannot be made.
void ExpectRunsIn(const char* source, const char* charmap, const char* variable,
                  std::span<const KeyCase> cases) {
    const MadeLocales locales;
    const std::string name = std::string(source) + "." + charmap;
    const std::string not_made = locales.Make(source, charmap, name);
    if (!not_made.empty()) GTEST_SKIP() << not_made;
    for (KeyCase c : cases) {
        c.environment.push_back(std::string(variable) + "=" + name);
        ExpectRun(c, locales.folder());
    }
}

TEST(MultibyteLocale, EucJpBytesAreShownAsQuestionMarks) {
    ExpectRunsIn("ja_JP", "EUC-JP", "LC_ALL", kEucJpCases);
}

TEST(MultibyteLocale, Gb18030BytesAreShownAsQuestionMarks) {
    ExpectRunsIn("zh_CN", "GB18030", "LANG", kGb18030Cases);
}

// A locale that is not installed is known by its name: those of the multibyte sets are taken as
// the installed ones are.
TEST(MultibyteLocale, ANotInstalledLocaleIsKnownByItsName) {
    const char* const kNames[][2] = {
        {"LC_ALL", "xx_YY.eucJP"},
        {"LANG", "xx_YY.EUC-KR"},
        {"LC_CTYPE", "xx_YY.Big5-HKSCS"},
        {"LANG", "xx_YY.GB18030@modifier"},
        {"LANG", "xx_YY.gbk"},
        {"LC_ALL", "xx_YY.Shift_JIS"},
        {"LC_ALL", "xx_YY.SJIS"},
        {"LANG", "xx_YY.UHC"},
    };
    for (const auto& name : kNames) {
        for (const bool iutf8 : {false, true}) {
            const KeyCase c = {name[1],
                               {std::string(name[0]) + "=" + name[1]},
                               iutf8,
                               {"5", "\xa4\xa2", Bs, Bs, "7", "\r"},
                               {"5", "??", Rub, Rub, "7", "\r\n"},
                               0,
                               kResultOf57};
            ExpectRun(c, "");
        }
    }
}

TEST(MultibyteLocale, AnswersFromAFileShownOnTheTerminal) {
    // No terminal of its own, the answers from a file and standard output the terminal: the
    // transcript follows the terminal's set too, and no byte reaches it as a C1 control.
    TerminalOptions options;
    options.controlling_terminal = false;
    options.stdin_from_file = true;
    options.stdin_text =
        "0 \x9b"
        "2J\n0 \xa4\xa2\n3\n4\n\n";
    options.stdout_on_terminal = true;
    options.environment.push_back("LANG=xx_YY.eucJP");
    const ProgramRun run = RunInTerminal({}, options);
    EXPECT_FALSE(run.timed_out);
    EXPECT_TRUE(run.settings_kept) << "terminal settings differ after the run";
    EXPECT_EQ(run.status, 0);
    // Plain text, with no clear: the terminal makes each line feed a line end.
    const std::string plain =
        Screen({"0 ?2J\r\n", "0 ??\r\n", "3\r\n", "4\r\n"}, kExampleResult + "\r\n");
    EXPECT_EQ(run.screen, plain.substr(std::string(kClear).size()));
}

}  // namespace
}  // namespace waypoint::console::test_support
