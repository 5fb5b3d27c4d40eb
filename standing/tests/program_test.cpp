// The built standing program, run on savegame files written to a temporary folder; standard
// output is compared byte for byte, and the exit status checked.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "expected_texts.hpp"
#include "program_run.hpp"
#include "savegame_image.hpp"

namespace {

// The program's text as it reaches standard output: every line feed goes through the text
// stream, which writes the system's text line end (carriage return and line feed on Windows).
std::string Lines(const std::string& text) {
#ifdef _WIN32
    std::string lines;
    for (const char c : text) {
        lines += c == '\n' ? "\r\n" : std::string(1, c);
    }
    return lines;
#else
    return text;
#endif
}

// The table with every ladder on its lowest rung, without the summary lines.
const std::string kLowestRungsTable =
    " Imperial     Federal            Req. Pts      Elite Fed.     Req. Kills\n"
    "------------------------------------------------------------------------\n"
    "[Outsider]   [None]                     0     [Harmless]               0\n"
    " Serf         Private                   2      Mostly Harmless         4\n"
    " Master       Corporal                 16      Poor                    8\n"
    " Sir          Sergeant                 82      Below Average          16\n"
    " Squire       Sergeant-Major          256      Average                32\n"
    " Lord         Major                   576      Above Average          64\n"
    " Baron        Colonel                1296      Competent             128\n"
    " Viscount     Lieutenant             2402      Dangerous            1000\n"
    " Count        Lieutenant Commander   4096      Deadly               3000\n"
    " Earl         Captain                6562      Elite                6000\n"
    " Marquis      Commodore             10000     \n"
    " Duke         Rear Admiral          14642     \n"
    " Prince       Admiral               20736     \n"
    "\n";

const std::string kSeekError = "Seek error - have you descrambled the savegame using QDX?\n";

std::string LowestRungsReport(const std::string& name, int kills, int federal, int imperial) {
    return kLowestRungsTable + "Commander " + name + ", you have " + std::to_string(imperial) +
           " Imperial points and " + std::to_string(federal) + " Federal points.\nYou have " +
           std::to_string(kills) + " confirmed kills.  Elite Fed rate you as Harmless.\n";
}

// Bytes of a savegame image with single bytes set at the given offsets.
std::string ImageWithBytes(std::size_t size,
                           const std::vector<std::pair<std::size_t, unsigned char>>& bytes) {
    std::string image(size, '\0');
    for (const auto& [offset, value] : bytes) {
        image[offset] = static_cast<char>(value);
    }
    return image;
}

class StandingProgram : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef _WIN32
        // No mkdtemp here; _mktemp_s makes a name of the same pattern that no file has yet.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "standing-test-XXXXXX").string();
        ASSERT_EQ(_mktemp_s(pattern.data(), pattern.size() + 1), 0);
        ASSERT_TRUE(std::filesystem::create_directory(pattern));
#else
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/standing-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
#endif
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    void Write(const std::string& name, const std::string& bytes) {
        std::FILE* file = std::fopen((folder_ + "/" + name).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
        ASSERT_EQ(std::fclose(file), 0);
    }

    ProgramRun Run(const std::vector<std::string>& args) { return RunStanding(folder_, args); }

    std::string folder_;
};

TEST_F(StandingProgram, WorkedExampleFromRawBytes) {
    // Kills FA 00 (250), Federal 2C 01 (300), Imperial 64 00 (100), the name JAMESON; the bytes
    // around the fields are set too, to show they are not read.
    std::string image(savegame_image::kImageSize, '\x5A');
    const std::vector<std::pair<std::size_t, unsigned char>> fields = {
        {35117, 0xFA}, {35118, 0x00}, {35120, 0x2C}, {35121, 0x01}, {35122, 0x64}, {35123, 0x00}};
    for (const auto& [offset, value] : fields) {
        image[offset] = static_cast<char>(value);
    }
    image.replace(35144, 8, std::string("JAMESON\0", 8));
    Write("save.sav", image);

    const ProgramRun run = Run({"save.sav"});
    EXPECT_EQ(run.out,
              Lines(kHeader + "Reading save.sav - Commander JAMESON.\n\n" + kJamesonReport));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
}

TEST_F(StandingProgram, HundredByteFileHasEmptyNameAndZeroCounts) {
    Write("f", std::string(100, '\x07'));
    const ProgramRun run = Run({"f"});
    EXPECT_EQ(run.out,
              Lines(kHeader + "Reading f - Commander .\n\n" + LowestRungsReport("", 0, 0, 0)));
    EXPECT_EQ(run.status, 0);
}

TEST_F(StandingProgram, NameBytes) {
    struct NameCase {
        std::string stored;   // the bytes from the name offset to the end of the file
        std::string printed;  // the name as it appears after "Commander "
    };
    const NameCase cases[] = {
        {"ABCDEFGHIJ", "ABCDEFG"},                 // cut at 7 bytes
        {std::string("BOB\0\0\0\0\0", 8), "BOB"},  // ends at the first zero byte
        {"AB\nCDEF", "AB\n"},                      // a line feed ends the name and stays in it
        {"\nXYZ", "\n"},
        {"ABCDEFG\n", "ABCDEFG"},  // the eighth byte is never read
        {"XY", "XY"},              // the file ends inside the name
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.stored);
        std::string image(35144, '\0');
        image += c.stored;
        Write("name.sav", image);
        const ProgramRun run = Run({"name.sav"});
        EXPECT_EQ(run.out, Lines(kHeader + "Reading name.sav - Commander " + c.printed + ".\n\n" +
                                 LowestRungsReport(c.printed, 0, 0, 0)));
        EXPECT_EQ(run.status, 0);
    }
}

TEST_F(StandingProgram, CountsAreSignedSixteenBit) {
    // 00 80 in all three counts: -32768, which is below every ladder's lowest rung.
    Write("neg.sav", ImageWithBytes(36000, {{35118, 0x80}, {35121, 0x80}, {35123, 0x80}}));
    const ProgramRun run = Run({"neg.sav"});
    EXPECT_EQ(run.out, Lines(kHeader + "Reading neg.sav - Commander .\n\n" +
                             LowestRungsReport("", -32768, -32768, -32768)));
    EXPECT_EQ(run.status, 0);
}

TEST_F(StandingProgram, FileEndingInsideACount) {
    // The file ends after the low byte of the kills: that byte is read, the high byte stays 0.
    Write("short.sav", ImageWithBytes(35118, {{35117, 0x03}}));
    ProgramRun run = Run({"short.sav"});
    EXPECT_EQ(run.out, Lines(kHeader + "Reading short.sav - Commander .\n\n" +
                             LowestRungsReport("", 3, 0, 0)));
    EXPECT_EQ(run.status, 0);

    // The same inside the Imperial points, with both other counts whole.
    Write("short.sav", ImageWithBytes(35123, {{35117, 0x02}, {35120, 0x01}, {35122, 0x01}}));
    run = Run({"short.sav"});
    EXPECT_EQ(run.out, Lines(kHeader + "Reading short.sav - Commander .\n\n" +
                             LowestRungsReport("", 2, 1, 1)));
    EXPECT_EQ(run.status, 0);
}

TEST_F(StandingProgram, FileNameIsPrintedAsItIs) {
    Write("100%s%n.sav", savegame_image::Make("JAMESON", 250, 300, 100));
    const ProgramRun run = Run({"100%s%n.sav"});
    EXPECT_EQ(run.out,
              Lines(kHeader + "Reading 100%s%n.sav - Commander JAMESON.\n\n" + kJamesonReport));
    EXPECT_EQ(run.status, 0);
}

TEST_F(StandingProgram, NoArgumentShowsUsage) {
    const ProgramRun run = Run({});
    EXPECT_EQ(run.out, Lines(kHeader + kUsage));
    EXPECT_EQ(run.status, 0);
}

TEST_F(StandingProgram, FurtherArgumentsShowUsageThenTheReport) {
    Write("jameson.sav", savegame_image::Make("JAMESON", 250, 300, 100));
    const std::vector<std::vector<std::string>> command_lines = {
        {"jameson.sav", "/?"}, {"jameson.sav", "-h"}, {"jameson.sav", "/?", "more", "args"}};
    for (const auto& args : command_lines) {
        SCOPED_TRACE(args[1]);
        const ProgramRun run = Run(args);
        EXPECT_EQ(run.out, Lines(kHeader + kUsage + "Reading jameson.sav - Commander JAMESON.\n\n" +
                                 kJamesonReport));
        EXPECT_EQ(run.status, 0);
    }
}

TEST_F(StandingProgram, FilesThatCannotBeOpened) {
    std::filesystem::create_directory(folder_ + "/savedir");
    // "/?" alone is a file name like any other; so is a name holding format directives.
    for (const std::string name :
         {"/?", "missing.sav", "no/such/dir.sav", "%s%n%d.sav", "savedir"}) {
        SCOPED_TRACE(name);
        const ProgramRun run = Run({name});
        EXPECT_EQ(run.out, Lines(kHeader + name + " could not be opened.\n\n"));
        EXPECT_EQ(run.status, 254);
    }
}

#ifdef _WIN32
TEST_F(StandingProgram, PipeCannotBePositionedIn) {
    // A named pipe opens as a file but cannot be positioned in. The program only needs the pipe
    // to exist; it fails at the first seek, before reading anything.
    const std::string name = "\\\\.\\pipe\\standing-test-" + std::to_string(GetCurrentProcessId());
    const HANDLE pipe = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_OUTBOUND,
                                         PIPE_TYPE_BYTE | PIPE_WAIT, 1, 65536, 65536, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    const ProgramRun run = Run({name});
    CloseHandle(pipe);
    EXPECT_EQ(run.out, Lines(kHeader + "Reading " + name + " - " + kSeekError));
    EXPECT_EQ(run.status, 252);
}
#else
// These runs need POSIX: a pipe handed over as /dev/fd/N, a shell, /dev/full and an
// address-space limit.
TEST_F(StandingProgram, PipeCannotBePositionedIn) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string image = savegame_image::Make("JAMESON", 250, 300, 100);
    // The image fits in the pipe's buffer, so it can be written before the program runs.
    ASSERT_EQ(write(fds[1], image.data(), image.size()), static_cast<ssize_t>(image.size()));
    close(fds[1]);
    const std::string name = "/dev/fd/" + std::to_string(fds[0]);
    const ProgramRun run = Run({name});
    close(fds[0]);
    EXPECT_EQ(run.out, kHeader + "Reading " + name + " - " + kSeekError);
    EXPECT_EQ(run.status, 252);
}

TEST_F(StandingProgram, ProcessSubstitutionFromTheShell) {
    if (access("/bin/bash", X_OK) != 0) {
        GTEST_SKIP() << "no /bin/bash";
    }
    Write("jameson.sav", savegame_image::Make("JAMESON", 250, 300, 100));
    std::vector<std::string> command{"/bin/bash", "-c", "\"$@\" <(cat jameson.sav)", "bash"};
    const std::vector<std::string> standing = StandingCommand();
    command.insert(command.end(), standing.begin(), standing.end());
    const ProgramRun run = RunCommand(folder_, command);
    const std::string start = kHeader + "Reading /dev/fd/";
    const std::string end = " - " + kSeekError;
    ASSERT_GT(run.out.size(), start.size() + end.size()) << run.out;
    EXPECT_EQ(run.out.substr(0, start.size()), start);
    EXPECT_EQ(run.out.substr(run.out.size() - end.size()), end);
    EXPECT_EQ(run.status, 252);
}

TEST_F(StandingProgram, WriteFailureIsNotSuccess) {
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    Write("jameson.sav", savegame_image::Make("JAMESON", 250, 300, 100));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"jameson.sav"}, std::vector<std::string>{}}) {
        const ProgramRun run = RunStanding(folder_, args, {.stdout_path = "/dev/full"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "standing: could not write the report to standard output\n");
    }
}

std::string ReadFile(const std::string& path) {
    std::string text;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return text;
    }
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text.append(chunk, got);
    }
    std::fclose(file);
    return text;
}

TEST_F(StandingProgram, NameControlsAreShownOnATerminalOnly) {
    struct NameCase {
        std::string stored;  // the name's bytes in the savegame
        const char* locale;  // LC_ALL of the run
        std::string shown;   // the name as a terminal receives it
    };
    const NameCase cases[] = {
        // A title sequence that would swallow the rest of the report.
        {"\x1b]2;PWN", "C.UTF-8", "^[]2;PWN"},
        // Cursor movements, DEL and the ends of the C0 range; the line feed stays a line feed.
        {"A\tB\rC\b\x7f", "C", "A^IB^MC^H^?"},
        {"\x01\x1fZ", "C", "^A^_Z"},
        {"AB\nCD", "C", "AB\n"},
        // U+009B, CSI in UTF-8; the byte 0x9B alone, CSI in an 8-bit character set.
        {"\xc2\x9b"
         "2J",
         "C.UTF-8", "M-BM-^[2J"},
        {"\x9b"
         "2J",
         "C.UTF-8", "M-^[2J"},
        {"\x9b"
         "2J",
         "en_US.ISO-8859-1", "M-^[2J"},
        // Letters whose UTF-8 bytes include 0x80-0x9F: whole in UTF-8, taken byte by byte in
        // another character set. A UTF-8 locale is known by its name, installed or not.
        {"\xd0\x9b\xc3\xa9", "C.UTF-8", "\xd0\x9b\xc3\xa9"},
        {"\xe2\x82\xac", "xx_XX.utf8", "\xe2\x82\xac"},
        {"\xd0\x9b\xc3\xa9", "C", "\xd0M-^[\xc3\xa9"},
        // An overlong form is no character: U+0000 in three bytes.
        {"a\xe0\x80\x80"
         "b",
         "C.UTF-8", "a\xe0M-^@M-^@b"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.stored + " in " + c.locale);
        std::string image(35144, '\0');
        image += c.stored;
        Write("name.sav", image);
        const auto report = [](const std::string& name) {
            return kHeader + "Reading name.sav - Commander " + name + ".\n\n" +
                   LowestRungsReport(name, 0, 0, 0);
        };
        // The name as read ends after a line feed.
        const std::size_t line_feed = c.stored.find('\n');
        const std::string as_read =
            line_feed == std::string::npos ? c.stored : c.stored.substr(0, line_feed + 1);

        const ProgramRun terminal =
            RunStanding(folder_, {"name.sav"}, {.stdout_terminal = true, .locale = c.locale});
        EXPECT_EQ(terminal.out, report(c.shown));
        EXPECT_EQ(terminal.status, 0);

        // To a file and to a pipe, the bytes as read.
        const std::string path = folder_ + "/report.txt";
        Write("report.txt", "");
        const ProgramRun file =
            RunStanding(folder_, {"name.sav"}, {.stdout_path = path.c_str(), .locale = c.locale});
        EXPECT_EQ(file.status, 0);
        EXPECT_EQ(ReadFile(path), report(as_read));
        const ProgramRun pipe = RunStanding(folder_, {"name.sav"}, {.locale = c.locale});
        EXPECT_EQ(pipe.out, report(as_read));
    }
}

TEST_F(StandingProgram, FileNameControlsAreShownOnATerminalOnly) {
    struct FileNameCase {
        std::string name;    // the file name as given
        bool exists;         // whether a savegame of that name is there
        const char* locale;  // LC_ALL of the run
        std::string shown;   // the name as a terminal receives it
    };
    const FileNameCase cases[] = {
        // A title sequence, a bell and a clear screen, in both messages that name the file.
        {"x\x1b]2;PWNED\a\x1b[2J.sav", true, "C.UTF-8", "x^[]2;PWNED^G^[[2J.sav"},
        {"x\x1b]2;PWNED\a\x1b[2J.sav", false, "C.UTF-8", "x^[]2;PWNED^G^[[2J.sav"},
        {"tab\tcr\rdel\x7f.sav", false, "C", "tab^Icr^Mdel^?.sav"},
        // CSI as U+009B in UTF-8, and as the byte 0x9B in an 8-bit character set.
        {"\xc2\x9b"
         "2J.sav",
         true, "C.UTF-8", "M-BM-^[2J.sav"},
        {"\x9b"
         "2J.sav",
         false, "en_US.ISO-8859-1", "M-^[2J.sav"},
        // A letter with the byte 0x97 in it: whole in UTF-8, byte by byte in another set.
        {"\xc4\x97.sav", true, "C.UTF-8", "\xc4\x97.sav"},
        {"\xc4\x97.sav", false, "C", "\xc4M-^W.sav"},
    };
    for (const FileNameCase& c : cases) {
        SCOPED_TRACE(c.name + " in " + c.locale);
        std::error_code ignored;
        std::filesystem::remove(folder_ + "/" + c.name, ignored);
        if (c.exists) {
            Write(c.name, savegame_image::Make("JAMESON", 250, 300, 100));
        }
        const auto output = [&c](const std::string& name) {
            return kHeader + (c.exists
                                  ? "Reading " + name + " - Commander JAMESON.\n\n" + kJamesonReport
                                  : name + " could not be opened.\n\n");
        };
        const int status = c.exists ? 0 : 254;

        const ProgramRun terminal =
            RunStanding(folder_, {c.name}, {.stdout_terminal = true, .locale = c.locale});
        EXPECT_EQ(terminal.out, output(c.shown));
        EXPECT_EQ(terminal.status, status);

        // To a pipe, the name as given.
        const ProgramRun pipe = RunStanding(folder_, {c.name}, {.locale = c.locale});
        EXPECT_EQ(pipe.out, output(c.name));
        EXPECT_EQ(pipe.status, status);
    }
}

TEST_F(StandingProgram, EmptyLocaleVariableIsPassedOver) {
    // An empty LC_ALL is as good as none: the character set is LANG's. There U+0117 (C4 97),
    // whose second byte would be a C1 control in an 8-bit set, is one letter.
    std::string image(35144, '\0');
    image += "\xc4\x97";
    Write("name.sav", image);
    const ProgramRun run = RunStanding(folder_, {"name.sav"},
                                       {.stdout_terminal = true, .locale = "", .lang = "C.UTF-8"});
    EXPECT_EQ(run.out, kHeader + "Reading name.sav - Commander \xc4\x97.\n\n" +
                           LowestRungsReport("\xc4\x97", 0, 0, 0));
    EXPECT_EQ(run.status, 0);
}

// A locale that the tests make themselves: the C library's locale source and character map,
// the name the runs give LC_ALL, and whether its set has characters of more than one byte.
struct MadeLocale {
    const char* source;
    const char* charmap;
    const char* name;
    bool multibyte;
};

// Makes `locale` with localedef in folder/locales, the runs' LOCPATH. Gives why it could not be
// made or used, or "" when it was made.
std::string MakeLocale(const std::string& folder, const MadeLocale& locale) {
    // The C library reads a multibyte set through a converter module that it loads at run time,
    // a static program too, from its own system's folder: under an emulator that folder holds
    // the modules of the host's architecture, and every byte of a name would be shown.
    if (locale.multibyte && kEmulated) {
        return std::string("the emulated program finds no converter module for ") + locale.name;
    }
    const char* const kLocaledef = "/usr/bin/localedef";
    if (access(kLocaledef, X_OK) != 0) {
        return std::string("no ") + kLocaledef;
    }
    std::error_code ignored;
    std::filesystem::create_directory(folder + "/locales", ignored);
    // Status 1 is a warning about the source; the locale is made all the same.
    const ProgramRun made =
        RunCommand(folder, {kLocaledef, "-i", locale.source, "-f", locale.charmap,
                            folder + "/locales/" + locale.name});
    if ((made.status != 0 && made.status != 1) ||
        !std::filesystem::exists(folder + "/locales/" + locale.name + "/LC_CTYPE")) {
        return std::string("localedef could not make ") + locale.name +
               " (its sources are in the Debian package locales): " + made.err;
    }
    return "";
}

// A commander's name in a savegame, and as a terminal receives it.
struct ShownName {
    std::string stored;
    std::string shown;
};

class StandingInLocale : public StandingProgram {
protected:
    // Runs the program on each name in `locale`, made with MakeLocale, to a terminal and to a
    // pipe: the terminal gets the name as shown, the pipe the bytes as stored.
    void ExpectNamesShown(const MadeLocale& locale, const std::vector<ShownName>& names) {
        const std::string locales = folder_ + "/locales";
        for (const ShownName& name : names) {
            SCOPED_TRACE(::testing::PrintToString(name.stored) + " in " + locale.name);
            std::string image(35144, '\0');
            image += name.stored;
            Write("name.sav", image);
            const auto report = [](const std::string& text) {
                return kHeader + "Reading name.sav - Commander " + text + ".\n\n" +
                       LowestRungsReport(text, 0, 0, 0);
            };
            const RunOptions terminal_options{
                .stdout_terminal = true, .locale = locale.name, .locale_path = locales.c_str()};
            const ProgramRun terminal = RunStanding(folder_, {"name.sav"}, terminal_options);
            EXPECT_EQ(terminal.out, report(name.shown));
            EXPECT_EQ(terminal.status, 0);
            const ProgramRun pipe = RunStanding(
                folder_, {"name.sav"}, {.locale = locale.name, .locale_path = locales.c_str()});
            EXPECT_EQ(pipe.out, report(name.stored));
        }
    }
};

TEST_F(StandingInLocale, EucJpNamesAreShownCharacterByCharacter) {
    const MadeLocale locale{"ja_JP", "EUC-JP", "ja_JP.EUC-JP", true};
    const std::string not_made = MakeLocale(folder_, locale);
    if (!not_made.empty()) {
        GTEST_SKIP() << not_made;
    }
    const std::vector<ShownName> names = {
        // Two bytes (U+3042), the single shift 0x8E before a half-width katakana (U+FF71), 0x8F
        // before three bytes (U+4E02): each character whole.
        {"\xa4\xa2\x8e\xb1\x8f\xb0\xa1", "\xa4\xa2\x8e\xb1\x8f\xb0\xa1"},
        // The controls are shown as in any other set: a title sequence, CSI.
        {"\x1b]2;\xa4\xa2", "^[]2;\xa4\xa2"},
        {"\xa4\xa2\x9b"
         "2J",
         "\xa4\xa2M-^[2J"},
        // A first byte with no second, before a digit and at the name's end; a single shift
        // before a letter; a pair of bytes that the set leaves unassigned.
        {"a\xa4"
         "7",
         "aM-$7"},
        {"\xa4\xa2\xa4", "\xa4\xa2M-$"},
        {"\x8e"
         "A",
         "M-^NA"},
        {"\xa9\xa1", "M-)M-!"},
    };
    ExpectNamesShown(locale, names);

    // The file name is shown the same way, in both messages that name it.
    const std::string file_name = "\x8e\xb1\x1b.sav";
    const std::string shown = "\x8e\xb1^[.sav";
    Write(file_name, savegame_image::Make("JAMESON", 250, 300, 100));
    const std::string locales = folder_ + "/locales";
    const RunOptions options{
        .stdout_terminal = true, .locale = locale.name, .locale_path = locales.c_str()};
    ProgramRun run = RunStanding(folder_, {file_name}, options);
    EXPECT_EQ(run.out, kHeader + "Reading " + shown + " - Commander JAMESON.\n\n" + kJamesonReport);
    EXPECT_EQ(run.status, 0);
    run = RunStanding(folder_, {"x" + file_name}, options);
    EXPECT_EQ(run.out, kHeader + "x" + shown + " could not be opened.\n\n");
    EXPECT_EQ(run.status, 254);
}

TEST_F(StandingInLocale, Gb18030NamesAreShownCharacterByCharacter) {
    const MadeLocale locale{"zh_CN", "GB18030", "zh_CN.GB18030", true};
    const std::string not_made = MakeLocale(folder_, locale);
    if (!not_made.empty()) {
        GTEST_SKIP() << not_made;
    }
    const std::vector<ShownName> names = {
        // U+4E90, whose second byte is 0x80, U+4E00 and the euro sign: whole.
        {"\x81\x80\xd2\xbb\xa2\xe3", "\x81\x80\xd2\xbb\xa2\xe3"},
        // Four-byte forms of what no name may send the terminal: U+202E, which turns the text
        // right to left; U+0085, a C1 control; U+E0100, a variation selector with no column of
        // its own and no byte in 0x80-0x9F.
        {"\x81\x36\xa7\x31", "M-^A6M-'1"},
        {"\x81\x30\x81\x35", "M-^A0M-^A5"},
        {"a\xd3\x36\xaf\x34", "aM-S6M-/4"},
        // Four bytes cut short by the name's end.
        {"\xd2\xbb\x81\x30\x81", "\xd2\xbbM-^A0M-^A"},
    };
    ExpectNamesShown(locale, names);
}

TEST_F(StandingInLocale, InstalledSingleByteLocaleKeepsTheEightBitForm) {
    // KOI8-R has letters at 0x80-0x9F, but a terminal that takes the bytes as they come reads
    // them as the C1 controls: shown as in an 8-bit set whose locale is not installed.
    const MadeLocale locale{"ru_RU", "KOI8-R", "ru_RU.KOI8-R", false};
    const std::string not_made = MakeLocale(folder_, locale);
    if (!not_made.empty()) {
        GTEST_SKIP() << not_made;
    }
    ExpectNamesShown(locale, {{"\x9b\xc1", "M-^[\xc1"}});
}

#ifdef F_SETPIPE_SZ
TEST_F(StandingProgram, EarlierWriteFailureIsNotSuccess) {
    // Standard output a non-blocking pipe of one page that already holds a byte. The first
    // block of the report, filled by a long file name, cannot go in at all; the last one, a
    // short rest, still fits beside the byte. The report is not whole, so the run is no success
    // although the last write went through.
    Write("jameson.sav", savegame_image::Make("JAMESON", 250, 300, 100));
    std::string path;
    while (path.size() < 3900) {
        path += "./";
    }
    path += "jameson.sav";
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    ASSERT_GE(fcntl(fds[1], F_SETPIPE_SZ, 4096), 0);
    ASSERT_EQ(write(fds[1], "x", 1), 1);
    ASSERT_EQ(fcntl(fds[1], F_SETFL, O_NONBLOCK), 0);
    const ProgramRun run = RunStanding(folder_, {path}, {.stdout_fd = fds[1]});
    close(fds[1]);
    close(fds[0]);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "standing: could not write the report to standard output\n");
}
#endif

TEST_F(StandingProgram, FileNameThatCannotBeCopied) {
    if (STANDING_SANITIZED) {
        GTEST_SKIP() << "the sanitizers' run time cannot start in a small address space";
    }
    if (kEmulated) {
        GTEST_SKIP() << "the emulator the program runs under cannot start in a small address space";
    }
    // A long file name (the longest one argument can be) in an address space just too small to
    // hold its copy. Where exactly that is depends on the build, so the limit is raised step by
    // step from one in which the program cannot even start, until the copy is what fails.
    const std::string name(131000, 'a');
    const std::string expected = kHeader + "Could not mallocate 131001 bytes (!)\n";
    bool reported = false;
    for (unsigned long kib = 256; kib <= 64 * 1024 && !reported; kib += 16) {
        const ProgramRun run = RunStanding(folder_, {name}, {.address_space_limit = kib * 1024});
        if (run.status == 255) {
            EXPECT_EQ(run.out, expected) << "limit " << kib << " KiB";
            reported = true;
        } else if (run.status == 254) {
            break;  // the copy was made: the file was looked for
        }
    }
    EXPECT_TRUE(reported) << "no address-space limit made the copy of the name fail";
}

#endif

}  // namespace
