// The program on a pseudo-terminal, as a user meets it: keys typed, the screen read back byte for
// byte, the exit status, standard output kept apart, and the terminal's settings after the run.

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program_runner.hpp"
#include "terminal_screens.hpp"

namespace waypoint::console::test_support {
namespace {

#ifdef WAYPOINT_STATIC
constexpr bool kProgramIsStatic = true;
#else
constexpr bool kProgramIsStatic = false;
#endif

// Types `keys` once the first prompt is on the screen.
ProgramRun Type(const std::string& keys, const TerminalOptions& options = {}) {
    return RunInTerminal({{kPrompts[0], keys}}, options);
}

void ExpectCleanRun(const ProgramRun& run) {
    EXPECT_FALSE(run.timed_out);
    EXPECT_TRUE(run.steps_done);
    EXPECT_TRUE(run.settings_kept) << "terminal settings differ after the run";
}

TEST(Terminal, WholeRun) {
    const ProgramRun run = Type("0\r0\r3\r4\r\r");
    ExpectCleanRun(run);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screen, Screen({"0\r\n", "0\r\n", "3\r\n", "4\r\n"}, kExampleResult + "\r\n"));
    EXPECT_EQ(run.output, "");
}

TEST(Terminal, WholeRunWithManyFilesOpen) {
    // A program started with more than a thousand files open gets its terminal at a high
    // descriptor number, above 1024 (the size of select's descriptor sets); waiting for a key
    // must still work. The soft limit of open files is raised for the run, as far as the hard
    // one allows.
    constexpr int kOpen = 1100;
    rlimit files{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
    // The standard descriptors, those held open, and room for the program's own.
    constexpr rlim_t kNeeded = 3 + kOpen + 32;
    if (files.rlim_max != RLIM_INFINITY && files.rlim_max < kNeeded)
        GTEST_SKIP() << "the hard limit of open files, " << files.rlim_max << ", is below the "
                     << kNeeded << " the run needs";
    TerminalOptions options;
    options.open_descriptors = kOpen;
    const ProgramRun run = Type("0\r0\r3\r4\r\r", options);
    ExpectCleanRun(run);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screen, Screen({"0\r\n", "0\r\n", "3\r\n", "4\r\n"}, kExampleResult + "\r\n"));
}

struct EditCase {
    const char* what;
    std::string keys;                 // all four answers and the final pause
    std::vector<std::string> echoes;  // the echo of each answer
    std::string rest;                 // what follows the last answer
};

const std::string kLong(130, '0');

const EditCase kEditCases[] = {
    {"Ctrl-J (a line feed) is an ignored control key",
     "1\n\x7f"
     "0\r0\n\r3\r4\r\n\r",
     {"1\b \b0\r\n", "0\r\n", "3\r\n", "4\r\n"},
     kExampleResult + "\r\n"},
    {"Alt with a key arrives as Esc and the key: the line is erased, the key typed",
     "0\r0\r5\x1b"
     "3\r4\r\r",
     {"0\r\n", "0\r\n", "5\b \b3\r\n", "4\r\n"},
     kExampleResult + "\r\n"},
    {"Backspace as DEL",
     "5\x7f"
     "0\r0\r3\r4\r\r",
     {"5\b \b0\r\n", "0\r\n", "3\r\n", "4\r\n"},
     kExampleResult + "\r\n"},
    {"Backspace as BS",
     "05\b\r0\r3\r4\r\r",
     {"05\b \b\r\n", "0\r\n", "3\r\n", "4\r\n"},
     kExampleResult + "\r\n"},
    {"Ctrl-S erases the last character",
     "0\r0\r39\x13\r4\r\r",
     {"0\r\n", "0\r\n", "39\b \b\r\n", "4\r\n"},
     kExampleResult + "\r\n"},
    {"Esc erases the line",
     "0\r0\r77\x1b"
     "3\r4\r\r",
     {"0\r\n", "0\r\n", "77\b \b\b \b3\r\n", "4\r\n"},
     kExampleResult + "\r\n"},
    {"Ctrl-A erases the line",
     "0\r0\r3\r12\x01"
     "4\r\r",
     {"0\r\n", "0\r\n", "3\r\n", "12\b \b\b \b4\r\n"},
     kExampleResult + "\r\n"},
    {"Ctrl-D brings back the previous answer one character at a time",
     "0.00\r\x04\x04\r3\r4\r\r",
     {"0.00\r\n", "0.\r\n", "3\r\n", "4\r\n"},
     kExampleResult + "\r\n"},
    {"Ctrl-F brings back the rest of the previous answer",
     "0\r\x06\r3\r4\r\r",
     {"0\r\n", "0\r\n", "3\r\n", "4\r\n"},
     kExampleResult + "\r\n"},
    {"Ctrl-F after typing over the start",
     "0\r0\r3.0\r4\x06\r\r",
     {"0\r\n", "0\r\n", "3.0\r\n", "4.0\r\n"},
     kExampleResult + "\r\n"},
    {"arrow and function keys in the middle of a number",
     "0\x1b[D.\x1bOP0\r0\x1b[15~\x1b[1;5C\r3\x1b[[A\x1b[3~\r\x1bOA4\x1b[H\r\r",
     {"0.0\r\n", "0\r\n", "3\r\n", "4\r\n"},
     kExampleResult + "\r\n"},
    {"Tab, Ctrl-Z, Ctrl-\\ and Ctrl-Q are ignored",
     "\t0\x1a\r0\x1c\r3\x11\r4\t\r\r",
     {"0\r\n", "0\r\n", "3\r\n", "4\r\n"},
     kExampleResult + "\r\n"},
    {"a line past 126 characters",
     kLong + "\r0\r3\r4\r\r",
     {std::string(126, '0') + "\r\n", "0\r\n", "3\r\n", "4\r\n"},
     kExampleResult + "\r\n"},
    {"empty lines and leading blanks",
     "\r\r  0\r 0\r\r3\r\t 4\r\r",
     {"\r\n\r\n  0\r\n", " 0\r\n", "\r\n3\r\n", " 4\r\n"},
     kExampleResult + "\r\n"},
    {"text after a blank is ignored",
     "12 abc\r0\r3\r4\r\r",
     {"12 abc\r\n", "0\r\n", "3\r\n", "4\r\n"},
     "\r\nDistance  78.79 l.y.\r\nIntermediate point is [   40,   77]\r\n\r\n"},
    {"the final pause takes a whole line",
     "0\r0\r3\r4\rok\x7f\x7f"
     "done\r",
     {"0\r\n", "0\r\n", "3\r\n", "4\r\n"},
     kExampleResult + "ok\b \b\b \bdone\r\n"},
};

TEST(Terminal, Editing) {
    for (const EditCase& c : kEditCases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = Type(c.keys);
        ExpectCleanRun(run);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.screen, Screen(c.echoes, c.rest));
        EXPECT_EQ(run.output, "");
    }
}

// Runs of the example whose answers are edited with characters beyond ASCII.
struct CharacterCase {
    const char* what;
    std::vector<std::string> environment;  // the locale, besides TERM=xterm
    std::string keys;                      // all four answers and the final pause
    std::vector<std::string> echoes;       // the echo of each answer
};

#define E_ "\xc3\xa9"              // é
#define EURO_ "\xe2\x82\xac"       // €
#define SMILE_ "\xf0\x9f\x98\x80"  // 😀, two columns wide
#define FFFD_ "\xef\xbf\xbd"       // U+FFFD, the replacement character

std::string Repeat(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

// The example's answers after the first, and their echoes.
const std::string kRestOfExample = "0\r3\r4\r\r";
const std::vector<std::string> kRestOfEchoes = {"0\r\n", "3\r\n", "4\r\n"};
std::vector<std::string> Echoes(const std::string& first) {
    std::vector<std::string> echoes{first};
    echoes.insert(echoes.end(), kRestOfEchoes.begin(), kRestOfEchoes.end());
    return echoes;
}

const CharacterCase kCharacterCases[] = {
    {"one Backspace erases a character of two bytes",
     {"LC_ALL=C.UTF-8"},
     "0" E_ "\x7f\r" + kRestOfExample,
     Echoes("0" E_ "\b \b\r\n")},
    {"two Backspaces erase two characters: the line is empty",
     {"LC_ALL=C.UTF-8"},
     "1" E_ "\x7f\x7f\r0\r" + kRestOfExample,
     Echoes("1" E_ "\b \b\b \b\r\n0\r\n")},
    {"Ctrl-D brings back one character, Esc erases one at a time",
     {"LC_ALL=C.UTF-8"},
     "0 " E_ EURO_ SMILE_ "\r\x04\x04\x04\x04\x7f\x7f\x7f\r" E_ SMILE_ "\x1b"
     "3\r4\r\r",
     {"0 " E_ EURO_ SMILE_ "\r\n", "0 " E_ EURO_ "\b \b\b \b\b \b\r\n",
      E_ SMILE_ "\b\b  \b\b\b \b3\r\n", "4\r\n"}},
    {"a wide character is erased over its two columns, a combining mark is not taken",
     {"LC_ALL=C.UTF-8"},
     "0\xef\xbc\x91\x7f\xcc\x81\r" + kRestOfExample,
     Echoes("0\xef\xbc\x91\b\b  \b\b\r\n")},
    {"Ctrl-F brings back whole characters",
     {"LC_ALL=C.UTF-8"},
     "0 " EURO_ "\r\x06\r3\r4\r\r",
     {"0 " EURO_ "\r\n", "0 " EURO_ "\r\n", "3\r\n", "4\r\n"}},
    {"126 characters, whatever their length",
     {"LC_ALL=C.UTF-8"},
     "0 " + Repeat(E_, 130) + "\r" + kRestOfExample,
     Echoes("0 " + Repeat(E_, 124) + "\r\n")},
    {"malformed bytes are characters of one byte each, shown as U+FFFD",
     {"LC_ALL=C.UTF-8"},
     "0\xc3\x7f\xa9\xe2\x82\x7f\x7f\x7f\r" + kRestOfExample,
     Echoes("0" FFFD_ "\b \b" FFFD_ FFFD_ FFFD_ "\b \b\b \b\b \b\r\n")},
    {"the locale from LANG",
     {"LANG=C.UTF-8"},
     "0" E_ "\x7f\r" + kRestOfExample,
     Echoes("0" E_ "\b \b\r\n")},
    {"the locale from LC_CTYPE before LANG",
     {"LANG=C", "LC_CTYPE=C.UTF-8"},
     "0" E_ "\x7f\r" + kRestOfExample,
     Echoes("0" E_ "\b \b\r\n")},
    {"not UTF-8: a byte is a character",
     {"LANG=C.UTF-8", "LC_ALL=C"},
     "0" E_ "\x7f\x7f\r" + kRestOfExample,
     Echoes("0" E_ "\b \b\b \b\r\n")},
    {"no locale set: a byte is a character, but for the C1 controls 0x80..0x9F",
     {},
     "0" EURO_ "\x7f\x7f\r" + kRestOfExample,
     Echoes("0\xe2\xac\b \b\b \b\r\n")},
    {"the C locale on a terminal that does not say it sends UTF-8: the same",
     {"LC_ALL=C"},
     "0\x9b\xe9\x85\x7f\r" + kRestOfExample,
     Echoes("0\xe9\b \b\r\n")},
};

TEST(Terminal, Characters) {
    for (const CharacterCase& c : kCharacterCases) {
        SCOPED_TRACE(c.what);
        TerminalOptions options;
        options.environment.insert(options.environment.end(), c.environment.begin(),
                                   c.environment.end());
        const ProgramRun run = Type(c.keys, options);
        ExpectCleanRun(run);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.screen, Screen(c.echoes, kExampleResult + "\r\n"));
        EXPECT_EQ(run.output, "");
    }
}

TEST(Terminal, Utf8WhereTheTerminalSaysSoAndTheLocaleNamesNoOtherSet) {
    const struct {
        const char* what;
        std::vector<std::string> environment;
    } cases[] = {
        {"the C locale", {"LC_ALL=C"}},
        {"the POSIX locale", {"LC_ALL=POSIX"}},
        {"no locale set", {}},
        {"a UTF-8 locale that is not installed", {"LC_ALL=xx_YY.UTF-8"}},
        {"the same with a modifier", {"LANG=xx_YY.utf8@euro"}},
        {"a locale without a codeset that is not installed", {"LANG=xx_YY"}},
        {"an empty LC_ALL is no locale name", {"LC_ALL=", "LANG=xx_YY"}},
        {"a UTF-8 locale", {"LC_ALL=C.UTF-8"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TerminalOptions options;
        options.iutf8 = true;
        options.environment.insert(options.environment.end(), c.environment.begin(),
                                   c.environment.end());
        const ProgramRun run = Type("0" E_ "\x7f\r" + kRestOfExample, options);
        ExpectCleanRun(run);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.screen, Screen(Echoes("0" E_ "\b \b\r\n"), kExampleResult + "\r\n"));
    }
}

TEST(Terminal, AnEightBitLocaleThatIsNotInstalledOverridesTheTerminalsUtf8Setting) {
    // The name says which set the terminal shows, also where the locale cannot be set: the two
    // bytes of a UTF-8 é are two characters, and the C1 bytes are not taken.
    // A name with no set names ASCII, which a terminal that does not say it sends UTF-8 shows
    // as an 8-bit set: the names after it are not looked at.
    const struct {
        const char* what;
        std::vector<std::string> environment;
        bool iutf8 = true;
    } cases[] = {
        {"from LANG", {"LANG=de_DE.ISO-8859-1"}},
        {"with a modifier", {"LC_ALL=xx_YY.ISO-8859-15@euro"}},
        {"from LC_CTYPE, before a UTF-8 LANG", {"LANG=C.UTF-8", "LC_CTYPE=xx_YY.KOI8-R"}},
        {"from LC_ALL, before a UTF-8 LC_CTYPE", {"LC_CTYPE=C.UTF-8", "LC_ALL=xx_YY.CP1252"}},
        {"no set in LC_ALL, before a UTF-8 LANG", {"LANG=en_US.UTF-8", "LC_ALL=xx_YY"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TerminalOptions options;
        options.iutf8 = c.iutf8;
        options.environment.insert(options.environment.end(), c.environment.begin(),
                                   c.environment.end());
        const ProgramRun run = Type("0" E_ "\x9b\x85\x7f\x7f\r" + kRestOfExample, options);
        ExpectCleanRun(run);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.screen, Screen(Echoes("0" E_ "\b \b\b \b\r\n"), kExampleResult + "\r\n"));
    }
}

TEST(Terminal, AnEightBitLocaleOverridesTheTerminalsUtf8Setting) {
    // An ISO 8859-1 locale, compiled for the test into a folder of its own, in the host's own
    // format, which a program of another architecture cannot be relied on to read.
    if (kUnderEmulator) GTEST_SKIP() << "the locale is compiled for the host";
    char folder[] = "/tmp/waypoint-locale-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string locales = folder;
    const std::string command = "localedef -i en_US -f ISO-8859-1 " +
                                ShellQuoted(locales + "/en_US.ISO-8859-1") + " >/dev/null 2>&1";
    const bool made = std::system(command.c_str()) == 0;
    if (made) {
        TerminalOptions options;
        options.iutf8 = true;
        options.environment.insert(options.environment.end(),
                                   {"LOCPATH=" + locales, "LC_ALL=en_US.ISO-8859-1"});
        // The two bytes of a UTF-8 é are two characters there, and the C1 bytes are not taken.
        const ProgramRun run = Type("0" E_ "\x9b\x85\x7f\x7f\r" + kRestOfExample, options);
        ExpectCleanRun(run);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.screen, Screen(Echoes("0" E_ "\b \b\b \b\r\n"), kExampleResult + "\r\n"));
    }
    std::system(("rm -rf " + ShellQuoted(locales)).c_str());
    if (!made) GTEST_SKIP() << "localedef cannot make an ISO 8859-1 locale here";
}

TEST(Terminal, NoEscapeSequencesWhereTheClearCannotBeTaken) {
    const std::vector<std::string> kTerminalTypes[] = {
        {}, {"TERM="}, {"TERM=dumb"}, {"TERM=cons25"}, {"TERM=emacs"}};
    for (const std::vector<std::string>& environment : kTerminalTypes) {
        SCOPED_TRACE(environment.empty() ? "TERM unset" : environment[0]);
        TerminalOptions options;
        options.environment = environment;
        // Esc and an extended key are still read as keys.
        const ProgramRun run = Type(
            "5\x1b"
            "0\x1b[A\r0\r3\r4\r\r",
            options);
        ExpectCleanRun(run);
        EXPECT_EQ(run.status, 0);
        const std::string with_clear =
            Screen({"5\b \b0\r\n", "0\r\n", "3\r\n", "4\r\n"}, kExampleResult + "\r\n");
        EXPECT_EQ(run.screen, with_clear.substr(std::string(kClear).size()));
        EXPECT_EQ(run.screen.find('\x1b'), std::string::npos);
    }
}

TEST(Terminal, ClearOnOtherTerminalTypes) {
    for (const char* type : {"TERM=xterm-256color", "TERM=linux", "TERM=vt100", "TERM=screen"}) {
        SCOPED_TRACE(type);
        TerminalOptions options;
        options.environment = {type};
        const ProgramRun run = Type("0\r0\r3\r4\r\r", options);
        ExpectCleanRun(run);
        EXPECT_EQ(run.screen,
                  Screen({"0\r\n", "0\r\n", "3\r\n", "4\r\n"}, kExampleResult + "\r\n"));
    }
}

TEST(Terminal, LoneEscBeforeASequenceByte) {
    // An Esc press followed a moment later by a key that could continue a sequence: the pause
    // tells them apart, so the Esc erases the line and the key is typed (and erased again).
    const ProgramRun run = RunInTerminal({{kPrompts[0], "5\x1b"},
                                          {"5\b \b",
                                           "[\x7f"
                                           "0\r0\r3\r4\r\r"}});
    ExpectCleanRun(run);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screen,
              Screen({"5\b \b[\b \b0\r\n", "0\r\n", "3\r\n", "4\r\n"}, kExampleResult + "\r\n"));
}

struct ErrorCase {
    const char* what;
    std::string keys;
    std::vector<std::string> echoes;
    std::string rest;
    int number;
    const char* place;  // SSSS:OOOO of the check that fails
};

const ErrorCase kErrorCases[] = {
    {"malformed answer", "12abc\r", {"12abc\r\n"}, "", 106, "0001:0001"},
    {"malformed departure y", "0\rx\r", {"0\r\n", "x\r\n"}, "", 106, "0001:0002"},
    {"malformed answer after good ones",
     "1\r2\r1,5\r",
     {"1\r\n", "2\r\n", "1,5\r\n"},
     "",
     106,
     "0001:0003"},
    {"malformed destination y",
     "0\r0\r0\r-\r",
     {"0\r\n", "0\r\n", "0\r\n", "-\r\n"},
     "",
     106,
     "0001:0004"},
    {"answer beyond the extended range", "1e5000\r", {"1e5000\r\n"}, "", 106, "0001:0001"},
    {"departure x too large to store", "1e39\r", {"1e39\r\n"}, "", 205, "0001:0011"},
    {"answer too large to store", "0\r1e39\r", {"0\r\n", "1e39\r\n"}, "", 205, "0001:0012"},
    {"destination x too large to store",
     "0\r0\r1e39\r",
     {"0\r\n", "0\r\n", "1e39\r\n"},
     "",
     205,
     "0001:0013"},
    {"destination y too large to store",
     "0\r0\r0\r1e39\r",
     {"0\r\n", "0\r\n", "0\r\n", "1e39\r\n"},
     "",
     205,
     "0001:0014"},
    {"squared distance too large to store",
     "1.7e38\r0\r0\r0\r",
     {"1.7e38\r\n", "0\r\n", "0\r\n", "0\r\n"},
     "",
     205,
     "0002:0001"},
    {"leg count overflows",
     "0\r0\r177167400918.75\r0\r",
     {"0\r\n", "0\r\n", "177167400918.75\r\n", "0\r\n"},
     "\r\nDistance 1417339207350.00 l.y.\r\n",
     215,
     "0003:0001"},
    {"route far too long",
     "0\r0\r1e7\r0\r",
     {"0\r\n", "0\r\n", "1e7\r\n", "0\r\n"},
     "\r\nDistance 80000000.00 l.y.\r\n",
     201,
     "0003:0002"},
    // The edge of the leg count's range: 65535 legs lie in it (and are too long), 65536 not.
    {"the largest leg count",
     "0\r0\r5406555\r0\r",
     {"0\r\n", "0\r\n", "5406555\r\n", "0\r\n"},
     "\r\nDistance 43252440.00 l.y.\r\n",
     215,
     "0003:0003"},
    {"just below the first leg count out of range",
     "0\r0\r5406637.4\r0\r",
     {"0\r\n", "0\r\n", "5406637.4\r\n", "0\r\n"},
     "\r\nDistance 43253099.20 l.y.\r\n",
     215,
     "0003:0003"},
    {"the first leg count out of range",
     "0\r0\r5406637.5\r0\r",
     {"0\r\n", "0\r\n", "5406637.5\r\n", "0\r\n"},
     "\r\nDistance 43253100.00 l.y.\r\n",
     201,
     "0003:0002"},
    {"leg length too large",
     "0\r0\r12500\r0\r",
     {"0\r\n", "0\r\n", "12500\r\n", "0\r\n"},
     "\r\nDistance 100000.00 l.y.\r\n",
     215,
     "0003:0003"},
    {"leg length squared too large",
     "0\r0\r6000\r0\r",
     {"0\r\n", "0\r\n", "6000\r\n", "0\r\n"},
     "\r\nDistance 48000.00 l.y.\r\n",
     215,
     "0003:0004"},
    {"route too long",
     "0\r0\r4042.5\r0\r",
     {"0\r\n", "0\r\n", "4042.5\r\n", "0\r\n"},
     "\r\nDistance 32340.00 l.y.\r\n",
     215,
     "0003:0005"},
};

TEST(Terminal, RunTimeErrors) {
    for (const ErrorCase& c : kErrorCases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = Type(c.keys);
        ExpectCleanRun(run);
        EXPECT_EQ(run.status, c.number);
        // The screen shows everything up to the failure and nothing of the report.
        std::string screen = Screen(c.echoes, c.rest);
        if (c.echoes.size() < 4) screen.resize(screen.size() - kPrompts[c.echoes.size()].size());
        EXPECT_EQ(run.screen, screen);
        const std::regex report("Runtime error " + std::to_string(c.number) + " at " + c.place +
                                "\\.\r\n");
        EXPECT_TRUE(std::regex_match(run.output, report)) << run.output;
    }
}

TEST(Terminal, StandardOutputThatTakesNothing) {
    // With a terminal, standard output carries only a run-time error report. Into a pipe that
    // nothing reads any more (`waypoint | true`) or a full disk, the status is still the error
    // number, not the broken pipe's signal nor a lost output's 1; a report lost to a full disk
    // is said on standard error, the terminal. A completed run writes nothing there, so loses
    // nothing.
    const struct {
        const char* what;
        bool reader_gone;
        const char* keys;
        int status;
        std::string screen;
    } cases[] = {
        {"run-time error, reader gone", true, "12abc\r", 106,
         kClear + kBannerLine + kPrompts[0] + "12abc\r\n"},
        {"run-time error, output full", false, "12abc\r", 106,
         kClear + kBannerLine + kPrompts[0] + "12abc\r\n" +
             "waypoint: could not write the run-time error report to standard output\r\n"},
        {"completed run, output full", false, "0\r0\r3\r4\r\r", 0,
         Screen({"0\r\n", "0\r\n", "3\r\n", "4\r\n"}, kExampleResult + "\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TerminalOptions options;
        options.stdout_reader_gone = c.reader_gone;
        options.stdout_full = !c.reader_gone;
        const ProgramRun run = Type(c.keys, options);
        ExpectCleanRun(run);
        EXPECT_EQ(run.killed_by, 0);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.screen, c.screen);
        EXPECT_EQ(run.output, "");
    }
}

TEST(Terminal, StandardErrorClosedWithNoDescriptorLeft) {
    // `(ulimit -n 3; waypoint 2>&- >/dev/full)`: the one free descriptor is standard error's.
    // It is opened on /dev/null, so neither the terminal nor anything else the program opens
    // takes its number: the report that standard output cannot take is said to nobody, and the
    // terminal shows the dialogue only.
    // The emulator of a cross build, and the loader and sanitizers' runtime of a dynamically
    // linked program (the sanitizer builds), need descriptors of their own to start.
    if (kUnderEmulator || !kProgramIsStatic) GTEST_SKIP() << "needs a static program, natively";
    TerminalOptions options;
    options.stderr_closed = true;
    options.max_descriptors = 3;
    options.stdout_full = true;
    const ProgramRun run = Type("x\r", options);
    ExpectCleanRun(run);
    EXPECT_EQ(run.status, 106);
    EXPECT_EQ(run.screen, Screen({}, "x\r\n"));
}

TEST(Terminal, AWidthNotToldIsEightyColumns) {
    // A terminal whose size was never set says it has 0 columns: it is taken as 80 wide, so a
    // line of 81 characters wraps and is erased back across the wrap as on an 80-column
    // terminal, byte for byte.
    const std::string keys = std::string(81, '0') +
                             "\x7f\x7f\x7f"
                             "0\r0\r3\r4\r\r";
    TerminalOptions unsized;
    unsized.size_unset = true;
    const ProgramRun run = Type(keys, unsized);
    const ProgramRun eighty = Type(keys);
    ExpectCleanRun(run);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(eighty.status, 0);
    EXPECT_EQ(run.screen, eighty.screen);
}

TEST(Terminal, AnotherReaderOfTheTerminal) {
    // `waypoint | head -n 1 /dev/tty`: two programs wait for the same keys, and when the other
    // takes a key first the program's read may find nothing. That is no end of input: it waits
    // for the next key, and once the other has had its line the dialogue goes on. The keys they
    // share are ignored by the dialogue, typed one at a time: Tabs, then line feeds (Ctrl-J)
    // until the other has taken one.
    if (JobControlShell().empty()) GTEST_SKIP() << "dash is not installed";
    const std::string command =
        "{ " + ProgramCommand(WAYPOINT_PROGRAM) +
        "; echo \"status=$?\" >/dev/tty; } | head -n 1 /dev/tty >/dev/null\n";
    std::vector<Step> steps = {{kShellPrompt, command}, {kPrompts[0], ""}};
    for (int i = 0; i < 90; ++i) {
        Step shared{"", i < 60 ? "\t" : "\n"};
        shared.pause_ms = 10;
        steps.push_back(shared);
    }
    steps.push_back({"", "0\r0\r3\r4\r\r"});
    steps.push_back({"status=", "exit\n"});
    const ProgramRun run = RunInShell(steps);
    EXPECT_FALSE(run.timed_out);
    EXPECT_TRUE(run.steps_done);
    EXPECT_NE(run.screen.find("status=0"), std::string::npos) << run.screen;
}

TEST(Terminal, InterruptKey) {
    const ProgramRun run = Type(
        "0\r12\x03"
        "0\r");
    ExpectCleanRun(run);
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.screen, Screen({"0\r\n"}, "12^C\r\n"));
    EXPECT_EQ(run.output, "");
}

TEST(Terminal, InterruptKeyAtTheFinalPause) {
    const ProgramRun run = Type("0\r0\r3\r4\r\x03\r");
    ExpectCleanRun(run);
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.screen, Screen({"0\r\n", "0\r\n", "3\r\n", "4\r\n"}, kExampleResult + "^C\r\n"));
}

TEST(Terminal, InterruptKeyIsTheTerminals) {
    TerminalOptions options;
    options.interrupt_char = 0x1c;  // Ctrl-backslash; Ctrl-C is then an ordinary control key
    const ProgramRun run = Type(
        "\x03"
        "1\x1c",
        options);
    ExpectCleanRun(run);
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.screen, Screen({}, "1^C\r\n"));
}

TEST(Terminal, InterruptKeyIgnoredWhenTheSignalIs) {
    // The interrupt signal ignored from the start (`trap '' INT`, or a background job of a shell
    // without job control): the break cannot be asked for, so the key is an ordinary ignored
    // control key, for the terminal's own interrupt character too.
    const struct {
        int interrupt_char;  // -1: the terminal's default, Ctrl-C
        const char* key;
    } cases[] = {{-1, "\x03"}, {0x1c, "\x1c"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interrupt_char);
        TerminalOptions options;
        options.ignored_signals = {SIGINT};
        options.interrupt_char = c.interrupt_char;
        const ProgramRun run = Type(std::string(c.key) + "0\r0\r" + c.key + "3\r4\r\r", options);
        ExpectCleanRun(run);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.screen,
                  Screen({"0\r\n", "0\r\n", "3\r\n", "4\r\n"}, kExampleResult + "\r\n"));
    }
}

TEST(Terminal, InterruptSignal) {
    const ProgramRun run = RunInTerminal({{kPrompts[0], "7"}, {"7", "", SIGINT}});
    ExpectCleanRun(run);
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.screen, Screen({}, "7^C\r\n"));
    EXPECT_EQ(run.output, "");
}

TEST(Terminal, TerminationAndHangUpSignals) {
    const struct {
        int signal;
        int status;
    } cases[] = {{SIGTERM, 128 + SIGTERM}, {SIGHUP, 128 + SIGHUP}, {SIGQUIT, 128 + SIGQUIT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        const ProgramRun run = RunInTerminal({{kPrompts[0], "0\r4"}, {"4", "", c.signal}});
        ExpectCleanRun(run);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.screen, Screen({"0\r\n"}, "4"));
        EXPECT_EQ(run.output, "");
    }
}

TEST(Terminal, HangUp) {
    // The terminal goes away while an answer is awaited; its settings can no longer be read.
    // With SIGHUP ignored (nohup, `trap '' HUP`) the terminal's end is the hang-up all the same,
    // also where a shell that leads the session runs the program.
    char wrapper[] = "/tmp/waypoint-hang-up-XXXXXX";
    const int fd = mkstemp(wrapper);
    ASSERT_GE(fd, 0);
    const std::string script =
        "#!/bin/sh\ntrap '' HUP\n" + ProgramCommand(WAYPOINT_PROGRAM) + "\nexit $?\n";
    ASSERT_EQ(write(fd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
    close(fd);
    chmod(wrapper, 0700);
    const struct {
        const char* what;
        std::vector<int> ignored;
        std::string program;
    } cases[] = {{"SIGHUP", {}, ""},
                 {"SIGHUP ignored", {SIGHUP}, ""},
                 {"SIGHUP ignored by the shell that runs it", {}, wrapper}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The emulator of a cross build cannot start a shell script.
        if (kUnderEmulator && !c.program.empty()) continue;
        TerminalOptions options;
        options.ignored_signals = c.ignored;
        options.program = c.program;
        Step hang_up{kPrompts[0], "1"};
        hang_up.hang_up = true;
        const ProgramRun run = RunInTerminal({hang_up}, options);
        EXPECT_FALSE(run.timed_out);
        EXPECT_EQ(run.status, 128 + SIGHUP);
        EXPECT_EQ(run.output, "");
    }
    unlink(wrapper);
}

TEST(Terminal, ErasedKeysAreNotInTheAnswer) {
    // Erasing on every kind of terminal: one the line is not moved across rows on (TERM=dumb:
    // no width), an xterm, which keeps its rows, and one that lays rows out again (tmux). The
    // answers are those left on the screen, whatever was typed and erased.
    const std::vector<std::vector<std::string>> terminals = {
        {"TERM=dumb"}, {"TERM=xterm"}, {"TERM=xterm", "TMUX=/tmp/tmux-0/default,1,0"}};
    for (const auto& environment : terminals) {
        SCOPED_TRACE(environment.back());
        TerminalOptions options;
        options.environment = environment;
        // Erased within a row, and back across rows on a narrow terminal (a terminal with no
        // width is none).
        const ProgramRun run = Type(
            "03\x7f\r0\r3\r"
            "123\x7f\x7f\x7f"
            "4\r\r",
            options);
        ExpectCleanRun(run);
        EXPECT_EQ(run.status, 0);
        // Each key erased where it stands: a terminal that takes no control sequences is not
        // cleared either.
        const std::string screen = Screen(
            {"03\b \b\r\n", "0\r\n", "3\r\n", "123\b \b\b \b\b \b4\r\n"}, kExampleResult + "\r\n");
        const bool dumb = environment.front() == "TERM=dumb";
        EXPECT_EQ(run.screen, dumb ? screen.substr(std::string(kClear).size()) : screen);
    }
}

TEST(Terminal, NoInterruptKeyWhenTheTerminalHasNone) {
    // `stty intr undef`: the interrupt character is disabled, and the byte that stands for
    // "disabled" (Ctrl-@, NUL) is an ordinary ignored control key.
    TerminalOptions options;
    options.interrupt_char = _POSIX_VDISABLE;
    const ProgramRun run = Type(std::string("0\0\r0\r3\r4\r\r", 11), options);
    ExpectCleanRun(run);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.screen.ends_with(kExampleResult + "\r\n")) << run.screen;
}

TEST(Terminal, KeysTypedWhileStoppedBySigstop) {
    // SIGSTOP leaves the terminal raw: a Ctrl-J typed meanwhile was typed under the program's
    // own settings, where it is an ignored control key, not Enter.
    Step stopped{"", ""};
    stopped.until_job_stopped = true;
    Step typed{"", "\n0", SIGCONT};
    typed.until_keys_wait = true;  // the terminal has taken them before the continue
    const ProgramRun run = RunInTerminal(
        {{kPrompts[0], "0"}, {"0", "", SIGSTOP}, stopped, typed, {"", "\r0\r3\r4\r\r"}});
    ExpectCleanRun(run);
    EXPECT_EQ(run.status, 0);
    // The first answer was 00: the same result as 0.
    EXPECT_TRUE(run.screen.ends_with(kExampleResult + "\r\n")) << run.screen;
    EXPECT_NE(run.screen.find(kPrompts[1]), std::string::npos);
    EXPECT_EQ(run.screen.find(kPrompts[1]), run.screen.rfind(kPrompts[1]));
}

TEST(Terminal, ErasingAfterTheTerminalIsNarrowed) {
    // 25 characters on one row of 80, the terminal narrowed to 20: the line now takes two rows,
    // and erasing six characters goes back to the first, which the cursor is moved up to.
    Step narrowed{std::string(25, '0'), ""};
    narrowed.resize_columns = 20;
    // The Backspaces only once the line has been laid out again for 20 columns (its redraw
    // erases the screen below the line's start).
    const ProgramRun run = RunInTerminal({{kPrompts[0], std::string(25, '0')},
                                          narrowed,
                                          {"\x1b[J", std::string(6, '\x7f') + "1"},
                                          {"1",
                                           "\x1b"
                                           "0\r0\r3\r4\r\r"}});
    ExpectCleanRun(run);
    EXPECT_EQ(run.status, 0);
    const std::size_t typed = run.screen.find(std::string(25, '0'));
    ASSERT_NE(typed, std::string::npos);
    const std::string after = run.screen.substr(typed, run.screen.find(kPrompts[1]) - typed);
    EXPECT_TRUE(std::regex_search(after, std::regex("\x1b\\[[0-9]*A"))) << after;
}

TEST(Terminal, RedrawAfterAResizeWritesNoNulByte) {
    // With a line typed, and with an empty one, the terminal narrowed and widened.
    Step narrowed{"12", ""};
    narrowed.resize_columns = 20;
    Step widened{kPrompts[1], ""};
    widened.resize_columns = 80;
    const ProgramRun run = RunInTerminal({{kPrompts[0], "12"},
                                          narrowed,
                                          {"",
                                           "\x7f\x7f"
                                           "0\r"},
                                          widened,
                                          {"", "0\r3\r4\r\r"}});
    ExpectCleanRun(run);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screen.find('\0'), std::string::npos);
}

TEST(Terminal, HangUpWithTheOutputBlocked) {
    // The reader of the terminal stops reading while the program echoes (a line typed and
    // erased over and over fills the terminal's output), then closes it: the program, blocked
    // on its output, ends with the hang-up's status, whether SIGHUP ends it or is ignored (nohup)
    // and only the terminal's failing tells.
    // Each round echoes 504 bytes for 127 typed: 80 rounds are twice what a pseudo-terminal
    // holds of output (about 20 kB), and half what it holds of input (about 18 kB).
    std::string keys;
    for (int i = 0; i < 80; ++i)
        keys += std::string(126, '7') + "\x1b";
    for (const bool nohup : {false, true}) {
        SCOPED_TRACE(nohup ? "SIGHUP ignored" : "SIGHUP");
        TerminalOptions options;
        if (nohup) options.ignored_signals = {SIGHUP};
        Step blocked{kPrompts[0], keys};
        blocked.stop_reading = true;
        blocked.until_keys_wait = true;
        blocked.hang_up = true;
        const ProgramRun run = RunInTerminal({blocked}, options);
        EXPECT_FALSE(run.timed_out);
        EXPECT_EQ(run.status, 128 + SIGHUP);
        EXPECT_EQ(run.output, "");
    }
}

TEST(Terminal, BreakAndEndingSignalsWithTheOutputBlocked) {
    // The reader of the terminal stops reading while the program echoes: blocked on its output,
    // it ends at once on the break as on a termination signal, with the break's status, and the
    // terminal's settings are put back without waiting for the output.
    std::string keys;
    for (int i = 0; i < 80; ++i)
        keys += std::string(126, '7') + "\x1b";
    const struct {
        int signal;
        int status;
    } cases[] = {{SIGINT, 255}, {SIGTERM, 128 + SIGTERM}, {SIGQUIT, 128 + SIGQUIT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        Step blocked{kPrompts[0], keys, c.signal};
        blocked.stop_reading = true;
        blocked.until_keys_wait = true;
        const ProgramRun run = RunInTerminal({blocked});
        EXPECT_FALSE(run.timed_out);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.settings_kept);
        EXPECT_EQ(run.output, "");
    }
}

TEST(Terminal, TypedAhead) {
    // Typed before the program has set the terminal up, under the terminal's own settings: they
    // echo the keys, act on Backspace, and make each Enter a line feed. The program reads the
    // keys as they were typed, each line feed that ended a line there an Enter.
    const struct {
        const char* what;
        std::string typed_ahead;
        std::vector<Step> steps;
        std::string echo;  // the terminal's own echo of the keys typed ahead
        std::vector<std::string> echoes;
        bool noncanonical = false;  // typed under `stty -icanon`: Enter still a line feed
    } cases[] = {
        // An empty line is no answer: the line end is echoed, and the prompt waits on.
        {"one Enter",
         "\r",
         {{kPrompts[0], "0\r0\r3\r4\r\r"}},
         "\r\n",
         {"\r\n0\r\n", "0\r\n", "3\r\n", "4\r\n"}},
        {"every answer, not in canonical mode",
         "0\r0\r3\r4\r\r",
         {},
         "0\r\n0\r\n3\r\n4\r\n\r\n",
         {"0\r\n", "0\r\n", "3\r\n", "4\r\n"},
         true},
        {"every answer",
         "0\r0\r3\r4\r\r",
         {},
         "0\r\n0\r\n3\r\n4\r\n\r\n",
         {"0\r\n", "0\r\n", "3\r\n", "4\r\n"}},
        {"a Backspace among them",
         "05\x7f\r0\r3\r4\r\r",
         {},
         "05\b \b\r\n0\r\n3\r\n4\r\n\r\n",
         {"0\r\n", "0\r\n", "3\r\n", "4\r\n"}},
        {"the last answer cut short, then typed on",
         "0\r0\r3",
         {{kPrompts[2] + "3", "\r4\r\r"}},
         "0\r\n0\r\n3",
         {"0\r\n", "0\r\n", "3\r\n", "4\r\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TerminalOptions options;
        options.typed_ahead = c.typed_ahead;
        options.noncanonical = c.noncanonical;
        const ProgramRun run = RunInTerminal(c.steps, options);
        ExpectCleanRun(run);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.screen, c.echo + Screen(c.echoes, kExampleResult + "\r\n"));
    }
}

TEST(Terminal, AnswersFromAFileShownOnTheTerminal) {
    // No terminal of its own (a new session), the answers from a file, and standard output the
    // terminal: the transcript shows on the terminal, and what is echoed follows the terminal's
    // character set. No byte of the answers reaches it as a C1 control (CSI 2 J would clear an
    // 8-bit xterm's screen), sent alone or encoded in UTF-8.
    const std::string answers =
        "0 \x9b"
        "2J\n0 \xc2\x9b"
        "2J\n3\n4\n\n";
    const struct {
        const char* locale;
        std::vector<std::string> echoes;
    } cases[] = {
        {"LANG=C",
         {"0 2J\r\n",
          "0 \xc2"
          "2J\r\n",
          "3\r\n", "4\r\n"}},
        {"LANG=C.UTF-8",
         {"0 \xef\xbf\xbd"
          "2J\r\n",
          "0 2J\r\n", "3\r\n", "4\r\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        TerminalOptions options;
        options.controlling_terminal = false;
        options.stdin_from_file = true;
        options.stdin_text = answers;
        options.stdout_on_terminal = true;
        options.environment.push_back(c.locale);
        const ProgramRun run = RunInTerminal({}, options);
        ExpectCleanRun(run);
        EXPECT_EQ(run.status, 0);
        // Plain text, with no clear: the terminal makes each line feed a line end.
        const std::string plain = Screen(c.echoes, kExampleResult + "\r\n");
        EXPECT_EQ(run.screen, plain.substr(std::string(kClear).size()));
    }
}

TEST(Terminal, StandardInputIsNotRead) {
    TerminalOptions options;
    options.stdin_from_file = true;
    options.stdin_text = "9\n9\n9\n9\n\n";
    const ProgramRun run = Type("0\r0\r3\r4\r\r", options);
    ExpectCleanRun(run);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screen, Screen({"0\r\n", "0\r\n", "3\r\n", "4\r\n"}, kExampleResult + "\r\n"));
}

TEST(Terminal, TerminalOnStandardInputOnly) {
    // No controlling terminal to open, but a terminal on standard input: the dialogue runs on it
    // in raw mode just the same (one echo per key, the break key), and it is put back.
    TerminalOptions new_session;
    new_session.controlling_terminal = false;
    TerminalOptions no_descriptor_left;  // `ulimit -n 3`: /dev/tty cannot be opened
    no_descriptor_left.max_descriptors = 3;
    struct Case {
        const char* what;
        const TerminalOptions& options;
    };
    std::vector<Case> cases = {{"a new session", new_session}};
    // A program linked dynamically (the sanitizer builds) cannot even be loaded with no
    // descriptor left for the loader, nor can the emulator of a cross build start.
    if (kProgramIsStatic && !kUnderEmulator)
        cases.push_back({"no descriptor left", no_descriptor_left});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = Type("0\r0\r3\r4\r\r", c.options);
        ExpectCleanRun(run);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.screen,
                  Screen({"0\r\n", "0\r\n", "3\r\n", "4\r\n"}, kExampleResult + "\r\n"));

        const ProgramRun broken = Type("1\x03", c.options);
        ExpectCleanRun(broken);
        EXPECT_EQ(broken.status, 255);
        EXPECT_EQ(broken.screen, Screen({}, "1^C\r\n"));
    }
}

}  // namespace
}  // namespace waypoint::console::test_support
