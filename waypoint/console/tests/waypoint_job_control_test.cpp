// The program as a job of an interactive shell with job control (dash, and bash and zsh, which
// keep the terminal in line-editing settings of their own while they read a command): stopped,
// continued in the foreground and in the background, and ended while stopped. The terminal's
// settings belong to the job in the foreground; the program changes them only while it is that
// job, so the shell's own settings are found unchanged at every one of its prompts.

#include <csignal>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program_runner.hpp"
#include "terminal_screens.hpp"

namespace waypoint::console::test_support {
namespace {

// Long enough for a program continued in the background to have done whatever it does on
// SIGCONT before the shell's settings are read. (Only a faulty program does anything then, so a
// slow machine can hide a fault but never fail a sound run.)
constexpr int kSettleMilliseconds = 300;

class JobControl : public testing::TestWithParam<Shell> {
protected:
    void SetUp() override {
        if (JobControlShell(GetParam()).empty())
            GTEST_SKIP() << ShellName(GetParam()) << " is not installed";
    }
    ProgramRun Run(const std::vector<Step>& steps) { return RunInShell(steps, GetParam()); }
};

std::string ShellNameOf(const testing::TestParamInfo<Shell>& info) { return ShellName(info.param); }

INSTANTIATE_TEST_SUITE_P(Shells, JobControl,
                         testing::Values(Shell::kDash, Shell::kBash, Shell::kZsh), ShellNameOf);

const std::string kProgram = ProgramCommand(WAYPOINT_PROGRAM);

// The first step: at the shell's first prompt its own settings are the reference, and the
// program is started.
Step Start(const std::string& command = kProgram) {
    Step start{kShellPrompt, command + "\n"};
    start.note_settings = true;
    return start;
}

Step Signal(const std::string& await, int signo) { return {await, "", signo}; }

// At a prompt of the shell: its settings are compared with the reference, then `keys` typed.
Step AtPrompt(const std::string& keys, int pause_ms = 0) {
    Step prompt{kShellPrompt, keys};
    prompt.check_settings = true;
    prompt.pause_ms = pause_ms;
    return prompt;
}

// Whether `rest`, what the program writes after the last `fg`, is on the screen at the start of
// a line: right after the line on which the shell names the job, and not after a line shown
// twice. (Neither the `fg` typed nor the job's whole command is always on the screen: after a
// SIGSTOP dash reads `fg` on the terminal the program left raw, and zsh shortens a long
// command.)
testing::AssertionResult ShownOnceAfterFg(const std::string& screen, const std::string& rest) {
    const std::size_t at = screen.rfind(rest);
    if (at != std::string::npos && at > 0 && screen[at - 1] == '\n')
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "not at the start of a line:\n"
                                       << rest << "\nin\n"
                                       << screen;
}

// The run went through every step, and left the terminal's settings as they were.
void ExpectRunThrough(const ProgramRun& run) {
    EXPECT_FALSE(run.timed_out) << run.screen;
    EXPECT_TRUE(run.steps_done) << run.screen;
    EXPECT_TRUE(run.settings_kept);
}

// What follows `fg` when the line typed so far was "0" at the first prompt: the line shown
// again once, then the rest of a whole run.
const std::string kRestOfTheRun = "\r0\r\n" + kPrompts[1] + "0\r\n" + kPrompts[2] + "3\r\n" +
                                  kPrompts[3] + "4\r\n" + kExampleResult + "\r\n";

TEST_P(JobControl, ContinuedInTheBackgroundLeavesTheShellsSettingsAlone) {
    // Stopped while an answer is typed, then continued while the shell has the terminal: by
    // `bg`, or by SIGSTOP and SIGCONT sent from elsewhere. The program leaves the terminal to the
    // shell and stops again, as a reader of the terminal in the background is (dash's and zsh's
    // `jobs` say so; bash's says only "Stopped"), and after `fg` it shows the line once and goes
    // on.
    struct Case {
        const char* name;
        std::vector<Step> stop_and_continue;
        bool jobs = false;  // `jobs` is typed while the job is stopped again
    };
    Step background{kShellPrompt, "bg\n"};
    background.check_settings = true;
    background.pause_ms = kSettleMilliseconds;
    background.until_job_stopped = true;
    Step stop_outside = Signal("0", SIGSTOP);
    Step continue_outside{kShellPrompt, "", SIGCONT};
    continue_outside.to_job = true;
    continue_outside.note_settings = true;  // dash leaves the terminal raw after a SIGSTOP
    Step stopped_again{"", ""};             // then Enter, for a prompt once it has stopped itself
    stopped_again.until_job_stopped = true;
    const Case cases[] = {
        {"TSTP, bg", {Signal("0", SIGTSTP), background, AtPrompt("jobs\n")}, true},
        {"STOP, CONT from outside",
         {stop_outside, continue_outside, stopped_again, Step{"", "\n"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Step> steps = {Start(), {kPrompts[0], "0"}};
        steps.insert(steps.end(), c.stop_and_continue.begin(), c.stop_and_continue.end());
        steps.push_back(AtPrompt("fg\n"));
        steps.push_back({"\r0", "\r0\r3\r4\r\r"});
        steps.push_back({kShellPrompt, "echo status=$?\n"});
        steps.push_back({"\nstatus=0", "exit\n"});
        const ProgramRun run = Run(steps);
        EXPECT_FALSE(run.timed_out) << run.screen;
        EXPECT_TRUE(run.steps_done) << run.screen;
        for (std::size_t i = 0; i < run.settings_at_checks.size(); ++i)
            EXPECT_TRUE(run.settings_at_checks[i]) << "the shell's settings changed, check " << i;
        EXPECT_TRUE(run.settings_kept);
        EXPECT_TRUE(ShownOnceAfterFg(run.screen, kRestOfTheRun));
        if (c.jobs && GetParam() != Shell::kBash) {
            EXPECT_NE(run.screen.find("(tty input)"), std::string::npos) << run.screen;
        }
    }
}

TEST_P(JobControl, StoppedThreeTimesInOneRun) {
    // Stopped by SIGTSTP twice, and once by `bg`, after which it stops itself as a reader of the
    // terminal in the background: at each stop the shell has its own settings, and after each
    // `fg` the dialogue goes on. (dash sets none of its own at its prompt, so under dash a
    // terminal left raw at a stop shows.)
    Step background{kShellPrompt, "bg\n"};
    background.check_settings = true;
    background.until_job_stopped = true;
    const std::vector<Step> steps = {
        Start(),
        {kPrompts[0], "0"},
        Signal("0", SIGTSTP),
        AtPrompt("fg\n"),
        {"\r0", "\r0"},
        Signal(kPrompts[1] + "0", SIGTSTP),
        background,
        AtPrompt("\n"),
        AtPrompt("fg\n"),
        {"\r0", "\r3\r4\r\r"},
        {kShellPrompt, "echo status=$?\n"},
        {"\nstatus=0", "exit\n"},
    };
    const ProgramRun run = Run(steps);
    ExpectRunThrough(run);
    EXPECT_EQ(run.settings_at_checks, (std::vector<bool>(4, true))) << run.screen;
    const std::string rest =
        "\r0\r\n" + kPrompts[2] + "3\r\n" + kPrompts[3] + "4\r\n" + kExampleResult + "\r\n";
    EXPECT_TRUE(ShownOnceAfterFg(run.screen, rest));
}

TEST_P(JobControl, AQuickStopContinueStopIsOneStop) {
    // SIGTSTP, then SIGCONT and SIGTSTP some microseconds later, while the handler of the first
    // may still be at work: the job stops once for the stops asked for, and one `fg` brings it
    // back. Each gap a few times, since the handler is at a given point only now and then.
    for (const int gap_us : {20, 50, 100}) {
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(gap_us);
            Step burst = Signal("0", SIGTSTP);
            burst.then_signals = {SIGCONT, SIGTSTP};
            burst.then_after_us = gap_us;
            burst.pause_ms = 100;  // the program waiting for the next key
            Step stopped{"", ""};
            stopped.until_job_stopped = true;
            const std::vector<Step> steps = {
                Start(),
                {kPrompts[0], "0"},
                burst,
                stopped,
                AtPrompt("fg\n"),
                {"\r0", "\r0\r3\r4\r\r"},
                {kShellPrompt, "echo status=$?\n"},
                {"\nstatus=0", "exit\n"},
            };
            ExpectRunThrough(Run(steps));
        }
    }
}

TEST_P(JobControl, StoppedBySigstopTheLineComesBackBelowTheShellsLines) {
    // SIGSTOP cannot be caught: the terminal stays raw until the shell, which has written its
    // lines meanwhile, sets its own settings. After `fg` the line, here of two rows, is shown
    // again from the row the shell left the cursor on, never moving up over the shell's lines.
    // (dash sets no settings of its own, so there the stop leaves the screen as it was.)
    if (GetParam() == Shell::kDash) GTEST_SKIP() << "dash leaves the terminal as it is";
    const std::string line = "1" + std::string(84, '0') + "23456";  // 90 characters, 80 columns
    const std::vector<Step> steps = {
        Start("TERM=xterm " + kProgram),  // a terminal the line is moved across rows on
        {kPrompts[0], line},
        Signal("3456", SIGSTOP),
        AtPrompt("fg\n"),
        {"3456",
         "\x1b"
         "0\r0\r3\r4\r\r"},
        {kShellPrompt, "echo status=$?\n"},
        {"\nstatus=0", "exit\n"},
    };
    const ProgramRun run = Run(steps);
    EXPECT_FALSE(run.timed_out) << run.screen;
    EXPECT_TRUE(run.steps_done) << run.screen;
    EXPECT_TRUE(run.settings_kept);
    // From the line on which the shell names the job after `fg` to the end of the line shown
    // again (its last characters; the redraw may erase the rows below as it goes).
    const std::size_t fg =
        run.screen.find("fg", run.screen.rfind(kShellPrompt, run.screen.find(kPrompts[1])));
    ASSERT_NE(fg, std::string::npos) << run.screen;
    const std::size_t from = run.screen.find('\n', run.screen.find('\n', fg) + 1);
    const std::size_t shown = run.screen.find("023456", from);
    ASSERT_NE(shown, std::string::npos) << run.screen;
    const std::string redrawn = run.screen.substr(from, shown - from);
    EXPECT_FALSE(std::regex_search(redrawn, std::regex("\x1b\\[[0-9;]*A"))) << redrawn;
}

TEST_P(JobControl, EndedWhileStopped) {
    // `kill %1` and `kill -HUP %1` on the stopped job: bash and zsh follow the signal with
    // SIGCONT, and for dash the test sends it. The job is continued in the background, and the
    // program ends at once with the signal's status, with no call on the terminal that could
    // stop it again: stopped while an answer is typed (a shell that runs it writes the status on
    // the terminal), or stopped at the start, never in the foreground (`waypoint &`: once it has
    // gone, `jobs` gives the status, each shell in its own words).
    const std::string wrapped =
        "sh -c " + ShellQuoted("trap : TERM HUP; " + kProgram + "; echo status=$?");
    // The program stops first, then the shell around it, as when it is the job alone: a shell
    // takes the terminal back once every process of the job has stopped.
    Step stop_program = Signal("0", SIGTSTP);
    stop_program.to_wrapped = true;
    Step stop_wrapper{"", "", SIGSTOP};
    stop_wrapper.to_job = true;
    const std::vector<Step> while_typing = {
        Start(wrapped), {kPrompts[0], "0"}, stop_program, stop_wrapper};
    // bash and zsh name the job when it stops; the Enter brings their next prompt.
    const std::vector<Step> at_the_start = {Start(kProgram + " &"),
                                            AtPrompt("", kSettleMilliseconds), Step{"", "\n"}};
    const struct {
        const char* name;
        const std::vector<Step>& stop;
        const char* signal;
        const char* status;
        bool jobs;  // the shell's `jobs` gives the status, not the program's own shell
    } cases[] = {
        {"TERM while typing", while_typing, "TERM", "status=143", false},
        {"HUP while typing", while_typing, "HUP", "status=129", false},
        {"TERM at the start", at_the_start, "TERM", "143", true},
        {"HUP at the start", at_the_start, "HUP", "129", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string kill = std::string("kill -") + c.signal + " %1";
        if (GetParam() == Shell::kDash) kill += "; kill -CONT %1";
        std::vector<Step> steps = c.stop;
        Step ended = AtPrompt(kill + "\n");
        ended.until_shell_alone = true;
        steps.push_back(ended);
        // Before `jobs`, a command that the shell waits for: bash, on a loaded machine, may not
        // yet have collected the end of a job that ended right after the continue it sent
        // (`jobs` says "Stopped" of a job that has gone), and waiting for a child of its own it
        // collects every one that has ended.
        if (c.jobs) steps.push_back(AtPrompt("env true; jobs\n"));
        steps.push_back({c.status, "\n"});
        // dash may not have seen the job go on after the SIGCONT it did not send, and then
        // refuses the first `exit` for a stopped job.
        steps.push_back(AtPrompt("exit\nexit\n"));
        const ProgramRun run = Run(steps);
        EXPECT_FALSE(run.timed_out) << run.screen;
        EXPECT_TRUE(run.steps_done) << run.screen;
        EXPECT_FALSE(run.left_running);
        for (std::size_t i = 0; i < run.settings_at_checks.size(); ++i)
            EXPECT_TRUE(run.settings_at_checks[i]) << "the shell's settings changed, check " << i;
    }
}

TEST_P(JobControl, EndedByTimeoutInAShellWithoutJobControl) {
    // `timeout 1 waypoint` where the shell has no job control (`set +m`): timeout puts itself
    // and the program in a process group of their own, in the background, where the program
    // stops as a reader of the terminal. timeout's SIGTERM and SIGCONT end it, and timeout
    // reports the time out (124).
    const std::vector<Step> steps = {
        {kShellPrompt, "set +m\n"},
        AtPrompt("timeout 1 " + kProgram + "; echo status=$?\n"),
        {"status=124", "\n"},
        AtPrompt("exit\n"),
    };
    const ProgramRun run = Run(steps);
    ExpectRunThrough(run);
    EXPECT_FALSE(run.left_running);
}

TEST_P(JobControl, TypedAhead) {
    // Answers typed before the program has set the terminal up: pasted with the command, or
    // typed while the job starts (here while a command before the program waits for a key, and
    // leaves the rest queued), under the settings the shell gives the job, which make Enter a
    // line feed. They are read as they were typed, every line an answer.
    const std::string answers = "0\r0\r3\r4\r\r";
    Step ready{"", ""};
    const struct {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"pasted with the command", {{kShellPrompt, kProgram + "\r" + answers}}},
        {"typed while the job starts",
         {{kShellPrompt,
           "sh -c " +
               ShellQuoted("echo re\"\"ady; dd bs=1 count=1 >/dev/null 2>&1; exec " + kProgram) +
               "\r"},
          {"ready\r\n", "x" + answers}}},
    };
    const std::string dialogue = kBannerLine + kPrompts[0] + "0\r\n" + kPrompts[1] + "0\r\n" +
                                 kPrompts[2] + "3\r\n" + kPrompts[3] + "4\r\n" + kExampleResult +
                                 "\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Step> steps = c.steps;
        steps.push_back({kShellPrompt, "echo status=$?\n"});
        steps.push_back({"\nstatus=0", "exit\n"});
        const ProgramRun run = Run(steps);
        EXPECT_FALSE(run.timed_out) << run.screen;
        EXPECT_TRUE(run.steps_done) << run.screen;
        EXPECT_TRUE(run.settings_kept);
        EXPECT_NE(run.screen.find(dialogue), std::string::npos) << run.screen;
    }
}

TEST_P(JobControl, StartedInTheBackground) {
    // `waypoint &`: the job waits, stopped, until `fg`, and the terminal is the shell's
    // meanwhile; in the foreground the dialogue starts as in any run.
    const std::vector<Step> steps = {
        Start(kProgram + " &"),
        AtPrompt("", kSettleMilliseconds),
        Step{"", "\n"},
        AtPrompt("fg\n"),
        {kPrompts[0], "0\r0\r3\r4\r\r"},
        {kShellPrompt, "echo status=$?\n"},
        {"\nstatus=0", "exit\n"},
    };
    const ProgramRun run = Run(steps);
    EXPECT_FALSE(run.timed_out) << run.screen;
    EXPECT_TRUE(run.steps_done) << run.screen;
    EXPECT_EQ(run.settings_at_checks, (std::vector<bool>{true, true})) << run.screen;
    EXPECT_TRUE(run.settings_kept);
    const std::string dialogue = kBannerLine + kPrompts[0] + "0\r\n" + kPrompts[1] + "0\r\n" +
                                 kPrompts[2] + "3\r\n" + kPrompts[3] + "4\r\n" + kExampleResult;
    EXPECT_TRUE(ShownOnceAfterFg(run.screen, dialogue));
}

}  // namespace
}  // namespace waypoint::console::test_support
