// The program without a controlling terminal (a job in a new session): the same dialogue on
// standard input and output, with plain line ends and no screen control sequences.

#include <csignal>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program_runner.hpp"

namespace waypoint::console::test_support {
namespace {

// Text with the line ends of this system: on Windows every LF not already after a CR becomes
// CR LF, both in what the program writes and in what is typed into it.
std::string Lines(const std::string& text) {
#ifdef _WIN32
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) lines += '\r';
        lines += text[i];
    }
    return lines;
#else
    return text;
#endif
}

const std::string kTranscript = Lines(
    "Starwake long-jump navigation utility by Orrin Vale <vale@example.net>\n"
    "Departure point (x):\n"
    "0\n"
    "Departure point (y):\n"
    "0\n"
    "Destination point (x):\n"
    "3\n"
    "Destination point (y):\n"
    "4\n"
    "\n"
    "Distance  40.00 l.y.\n"
    "Intermediate point is [   67,  -47]\n");

ProgramRun Feed(const std::string& input) { return RunWithoutTerminal({{"", Lines(input)}}); }

TEST(NoTerminal, Transcript) {
    const ProgramRun run = Feed("0\n0\n3\n4\n\n");
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screen, kTranscript + Lines("\n"));
}

TEST(NoTerminal, LineEnds) {
    // Typed as they are: on Windows too, where standard input in text mode turns CR LF into LF.
    const struct {
        const char* what;
        std::string input;
    } cases[] = {
        {"CR LF", "0\r\n0\r\n3\r\n4\r\n\r\n"},
        {"CR", "0\r0\r3\r4\r\r"},
        {"LF, CR LF and CR mixed", "0\n0\r\n3\r4\r\n\n"},
        {"CR, then an answer ended by LF", "0\r0\n3\n4\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = RunWithoutTerminal({{"", c.input}});
        EXPECT_FALSE(run.timed_out);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.screen, kTranscript + Lines("\n"));
    }
}

TEST(NoTerminal, CrLfEmptyLinesBeforeAnAnswer) {
    // Each CR LF is one empty line, echoed as one line end.
    const ProgramRun run = RunWithoutTerminal({{"", "\r\n\r\n0\r\n0\r\n3\r\n4\r\n"}});
    EXPECT_EQ(run.status, 0);
    const std::string first_prompt = Lines("Departure point (x):\n");
    std::string transcript = kTranscript;
    transcript.insert(transcript.find(first_prompt) + first_prompt.size(), Lines("\n\n"));
    EXPECT_EQ(run.screen, transcript);
}

TEST(NoTerminal, EndOfInputAtTheFinalPause) {
    const ProgramRun run = Feed("0\n0\n3\n4\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screen, kTranscript);
}

TEST(NoTerminal, LastAnswerWithoutLineEnd) {
    const ProgramRun run = Feed("0\n0\n3\n4");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screen, kTranscript);
}

TEST(NoTerminal, SameLineEditor) {
    const ProgramRun run = Feed(
        "5\x7f"
        "0\n\x06\n\x1b[A3\n4\n\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screen.substr(0, kTranscript.find(Lines("0\n"))),
              kTranscript.substr(0, kTranscript.find(Lines("0\n"))));
    EXPECT_NE(run.screen.find(Lines("Departure point (x):\n5\b \b0\nDeparture point (y):\n0\n")),
              std::string::npos)
        << run.screen;
    EXPECT_NE(run.screen.find(Lines("Intermediate point is [   67,  -47]\n")), std::string::npos);
}

// A whole line erased at once (Esc, Ctrl-A) is rubbed out character by character, the last
// first, however long it is, typed or brought back.
TEST(NoTerminal, WholeLineErased) {
    for (const std::size_t length :
         {std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{65}, std::size_t{126}}) {
        std::string rub_outs;
        for (std::size_t i = 0; i < length; ++i)
            rub_outs += "\b \b";
        const std::string typed(length, '9');
        std::string first(length, ' ');  // an answer of 0, filled up with spaces
        first.front() = '0';
        const struct {
            const char* what;
            std::string input;
            std::string shown;
        } cases[] = {
            {"typed, then Esc",
             typed + "\x1b"
                     "0\n0\n3\n4\n\n",
             "Departure point (x):\n" + typed + rub_outs + "0\n"},
            {"brought back, then Ctrl-A",
             first + "\n\x06\x01"
                     "0\n3\n4\n\n",
             "Departure point (y):\n" + first + rub_outs + "0\n"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(length) + " characters");
            const ProgramRun run = Feed(c.input);
            EXPECT_EQ(run.status, 0);
            EXPECT_NE(run.screen.find(Lines(c.shown)), std::string::npos) << run.screen;
            EXPECT_NE(run.screen.find(Lines("Intermediate point is [   67,  -47]\n")),
                      std::string::npos);
        }
    }
}

TEST(NoTerminal, EndOfInputWhileAnAnswerIsAwaited) {
    const ProgramRun run = Feed("0\n0\n\n");
    EXPECT_EQ(run.status, 106);
    const std::regex transcript(
        Lines("Starwake [^\n]*\nDeparture point \\(x\\):\n0\nDeparture point \\(y\\):\n0\n"
              "Destination point \\(x\\):\n\nRuntime error 106 at 0001:0003\\.\r\n"));
    EXPECT_TRUE(std::regex_match(run.screen, transcript)) << run.screen;
}

TEST(NoTerminal, ClosedOrFullStandardStreams) {
    // A closed standard input is an input that has ended; standard output that takes nothing
    // loses the results, which the run says on standard error and in its status, but for a pipe
    // that nothing reads any more, which wants nothing.
    using Output = PlainOptions::Output;
    const std::string lost = Lines("waypoint: could not write the dialogue to standard output\n");
    const struct {
        const char* what;
        PlainOptions options;
        int status;
        std::string errors;
    } cases[] = {
        {"standard input closed", {.stdin_closed = true}, 106, ""},
        {"standard output closed", {.output = Output::kClosed}, 1, lost},
        {"standard output full", {.output = Output::kFull}, 1, lost},
        {"standard output's reader gone", {.output = Output::kReaderGone}, 0, ""},
        {"both closed", {.stdin_closed = true, .output = Output::kClosed}, 1, lost},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = RunWithoutTerminal({{"", Lines("0\n0\n3\n4\n\n")}}, c.options);
        EXPECT_FALSE(run.timed_out);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.errors, c.errors);
        if (c.options.stdin_closed && c.options.output == Output::kPipe) {
            EXPECT_EQ(run.screen, kTranscript.substr(0, kTranscript.find(Lines("0\n"))) +
                                      "Runtime error 106 at 0001:0001.\r\n");
        }
    }
}

TEST(NoTerminal, OutputThatFailsPartWay) {
#ifdef _WIN32
    GTEST_SKIP() << "no file size limit to make a write fail part way";
#endif
    // Standard output takes the dialogue up to the third prompt, then refuses more. A run that
    // ends there with a run-time error keeps the error's number as its status, and says that
    // the report is lost; one that goes on has lost its results.
    const std::string taken = kTranscript.substr(0, kTranscript.find("3\n"));
    const struct {
        const char* what;
        std::string input;
        int status;
        std::string errors;
    } cases[] = {
        {"run-time error", "0\n0\nx\n", 106,
         "waypoint: could not write the run-time error report to standard output\n"},
        {"answers to the end", "0\n0\n3\n4\n\n", 1,
         "waypoint: could not write the dialogue to standard output\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlainOptions options;
        options.output = PlainOptions::Output::kLimited;
        options.output_limit = static_cast<long>(taken.size());
        const ProgramRun run = RunWithoutTerminal({{"", c.input}}, options);
        EXPECT_FALSE(run.timed_out);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.errors, c.errors);
        EXPECT_EQ(run.screen, taken);
    }
}

TEST(NoTerminal, SameBytesSameRunWhateverTheirTiming) {
    // Without a terminal an escape sequence is whatever the bytes after the Esc make it, however
    // late they come: the same bytes, in one write or in pieces with pauses longer than a
    // terminal's keys ever take, give the same run. The pieces end where the program waits only
    // briefly on a terminal (after the Esc and after each byte of the sequence but its last);
    // the rest comes at once, since no other wait depends on timing.
    const struct {
        const char* what;
        std::vector<std::string> pieces;
    } cases[] = {
        {"an arrow key between two digits", {"1\x1b", "[", "A2\n0\n3\n4\n\n"}},
        {"a function key with parameters", {"1\x1b", "[", "1", "5", "~2\n0\n3\n4\n\n"}},
        {"an SS3 key", {"1\x1b", "O", "P2\n0\n3\n4\n\n"}},
        {"a Linux console function key", {"1\x1b", "[", "[", "A2\n0\n3\n4\n\n"}},
        {"Esc, then a digit", {"5\x1b", "12\n0\n3\n4\n\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string input;
        std::vector<Step> slowly;
        for (const std::string& piece : c.pieces) {
            input += Lines(piece);
            Step step;
            step.keys = Lines(piece);
            step.pause_ms = 150;
            slowly.push_back(step);
        }
        const ProgramRun whole = RunWithoutTerminal({{"", input}});
        const ProgramRun slow = RunWithoutTerminal(slowly);
        EXPECT_FALSE(whole.timed_out);
        EXPECT_FALSE(slow.timed_out);
        EXPECT_EQ(whole.status, 0);
        EXPECT_EQ(slow.status, 0);
        EXPECT_EQ(slow.screen, whole.screen);
        EXPECT_NE(whole.screen.find(Lines("Departure point (y):\n")), std::string::npos);
        EXPECT_NE(whole.screen.find("Distance"), std::string::npos) << whole.screen;
    }
}

TEST(NoTerminal, SignalsOfATerminalChangeNothing) {
    // A change of window size, or a continue, while an answer comes through a pipe: there is no
    // screen to show the line on again, so the transcript goes on as without them.
#ifdef _WIN32
    GTEST_SKIP() << "no such signals";
#else
    for (const int signo : {SIGWINCH, SIGCONT}) {
        SCOPED_TRACE(signo);
        Step signal{"Departure point (y):\n", "12", signo};
        signal.pause_ms = 100;
        const ProgramRun run = RunWithoutTerminal({{"", "0\n"},
                                                   signal,
                                                   {"",
                                                    "\x7f\x7f"
                                                    "0\n3\n4\n\n"}});
        EXPECT_FALSE(run.timed_out);
        EXPECT_EQ(run.status, 0);
        std::string transcript = kTranscript + "\n";
        const std::string answer = "Departure point (y):\n";
        transcript.insert(transcript.find(answer) + answer.size(), "12\b \b\b \b");
        EXPECT_EQ(run.screen, transcript);
    }
#endif
}

TEST(NoTerminal, InterruptSignal) {
#ifdef _WIN32
    GTEST_SKIP() << "a process without a console has no break to be sent";
#endif
    const ProgramRun run = RunWithoutTerminal({{"", "0\n1"}, {"1", "", SIGINT}});
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.status, 255);
    EXPECT_NE(run.screen.find("Departure point (y):\n1^C\n"), std::string::npos) << run.screen;
}

}  // namespace
}  // namespace waypoint::console::test_support
