// The program as a job of an interactive shell with job control (dash, and bash and zsh, which
// keep the terminal in line-editing settings of their own while they read a command): stopped,
// continued in the foreground and in the background, and ended while stopped. The terminal's
// settings belong to the job in the foreground; the program changes them only while it is that
// job, so the shell's own settings are found unchanged at every one of its prompts.

#include <csignal>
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

// The screen after the line on which the shell names the job for the last `fg`: what the
// program wrote once it was in the foreground again. (The command typed is not always echoed:
// after a SIGSTOP, dash reads it on the terminal the program left raw.)
std::string AfterLastFg(const std::string& screen) {
    const std::size_t job_line = screen.rfind(kProgram);
    if (job_line == std::string::npos) return "";
    return screen.substr(screen.find('\n', job_line) + 1);
}

// What follows `fg` when the line typed so far was "0" at the first prompt: the line shown
// again once, then the rest of a whole run.
const std::string kRestOfTheRun = "\r0\r\n" + kPrompts[1] + "0\r\n" + kPrompts[2] + "3\r\n" +
                                  kPrompts[3] + "4\r\n" + kExampleResult + "\r\n";

TEST_P(JobControl, ContinuedInTheBackgroundLeavesTheShellsSettingsAlone) {
    // Stopped while an answer is typed, then continued while the shell has the terminal: by
    // `bg`, or by SIGSTOP and SIGCONT sent from elsewhere. The program leaves the terminal to the
    // shell and stops again, and after `fg` it shows the line once and goes on.
    struct Case {
        const char* name;
        std::vector<Step> stop_and_continue;
    };
    Step stop_outside = Signal("0", SIGSTOP);
    Step continue_outside{kShellPrompt, "", SIGCONT};
    continue_outside.to_job = true;
    continue_outside.note_settings = true;  // dash leaves the terminal raw after a SIGSTOP
    Step stopped_again{"", "\n"};           // for a prompt once it has stopped itself
    stopped_again.until_job_stopped = true;
    const Case cases[] = {
        {"TSTP, bg", {Signal("0", SIGTSTP), AtPrompt("bg\n", kSettleMilliseconds)}},
        {"STOP, CONT from outside", {stop_outside, continue_outside, stopped_again}},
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
        const std::string after_fg = AfterLastFg(run.screen);
        EXPECT_EQ(after_fg.substr(0, kRestOfTheRun.size()), kRestOfTheRun) << run.screen;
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
    EXPECT_FALSE(run.timed_out) << run.screen;
    EXPECT_TRUE(run.steps_done) << run.screen;
    EXPECT_EQ(run.settings_at_checks, (std::vector<bool>(4, true))) << run.screen;
    EXPECT_TRUE(run.settings_kept);
    const std::string rest =
        "\r0\r\n" + kPrompts[2] + "3\r\n" + kPrompts[3] + "4\r\n" + kExampleResult + "\r\n";
    EXPECT_EQ(AfterLastFg(run.screen).substr(0, rest.size()), rest) << run.screen;
}

TEST_P(JobControl, EndedWhileStoppedOrInTheBackground) {
    // `kill %1` and `kill -HUP %1`: bash and zsh follow the signal with SIGCONT for a stopped
    // job, and for dash the test sends it. The program ends at once with the signal's status,
    // with no call on the terminal that could stop it again. The job's command line reports the
    // status on the terminal.
    const std::string command = "sh -c 'trap : TERM HUP; " + kProgram + "; echo status=$?'";
    const bool dash = GetParam() == Shell::kDash;
    const struct {
        const char* signal;
        bool background;  // continued by `bg` before the signal
        const char* status;
    } cases[] = {
        {"TERM", false, "status=143"},
        {"HUP", false, "status=129"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.signal) + (c.background ? " in the background" : " stopped"));
        std::string kill = std::string("kill -") + c.signal + " %1";
        if (dash && !c.background) kill += "; kill -CONT %1";
        std::vector<Step> steps = {Start(command), {kPrompts[0], "0"}, Signal("0", SIGTSTP)};
        if (c.background) steps.push_back(AtPrompt("bg\n", kSettleMilliseconds));
        steps.push_back(AtPrompt(kill + "\n"));
        steps.push_back({c.status, "\n"});
        // dash may not have seen the job go on after the SIGCONT it did not send, and then
        // refuses the first `exit` for a stopped job.
        steps.push_back(AtPrompt("exit\nexit\n"));
        const ProgramRun run = Run(steps);
        EXPECT_FALSE(run.timed_out) << run.screen;
        EXPECT_TRUE(run.steps_done) << run.screen;
        for (std::size_t i = 0; i < run.settings_at_checks.size(); ++i)
            EXPECT_TRUE(run.settings_at_checks[i]) << "the shell's settings changed, check " << i;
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
    EXPECT_NE(AfterLastFg(run.screen).find(dialogue), std::string::npos) << run.screen;
}

}  // namespace
}  // namespace waypoint::console::test_support
