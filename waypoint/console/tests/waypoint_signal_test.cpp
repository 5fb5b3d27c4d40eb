// The program on a pseudo-terminal receiving signals from outside: every signal that ends it puts
// the terminal back first, with the status the signal gives; a stop puts it back for as long as
// the program is stopped, and `fg` brings the dialogue back where it was.

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program_runner.hpp"
#include "terminal_screens.hpp"

namespace waypoint::console::test_support {
namespace {

// The screen as the program left it, without the emulator's own report of the signal.
std::string ProgramScreen(const std::string& screen) {
    if (!kUnderEmulator) return screen;
    return screen.substr(0, screen.find("qemu: uncaught target signal"));
}

TEST(Signals, EachFatalSignalPutsTheTerminalBackAndEndsAsItWould) {
    // Sent while an answer is being typed; the program ends by the signal itself (status and
    // core dump as without a handler), after the terminal's settings are put back.
    const int signals[] = {
        SIGUSR1,  SIGUSR2,  SIGALRM, SIGPIPE, SIGABRT, SIGVTALRM, SIGXCPU, SIGXFSZ,
        SIGPROF,  SIGTRAP,  SIGSYS,  SIGSEGV, SIGBUS,  SIGFPE,    SIGILL,
#ifdef SIGRTMIN
        SIGRTMIN, SIGRTMAX,
#endif
    };
    for (const int signo : signals) {
        SCOPED_TRACE(signo);
#ifdef SIGRTMIN
        if (kUnderEmulator && signo >= SIGRTMIN) continue;
#endif
        const ProgramRun run = RunInTerminal({{kPrompts[0], "0\r4"}, {"4", "", signo}});
        EXPECT_FALSE(run.timed_out);
        EXPECT_EQ(run.killed_by, signo);
        EXPECT_TRUE(run.settings_kept) << "terminal settings differ after the run";
        EXPECT_EQ(ProgramScreen(run.screen), Screen({"0\r\n"}, "4"));
        EXPECT_EQ(run.output, "");
    }
}

TEST(Signals, NoTerminalAndTheReaderOfStandardOutputGone) {
    // Without a terminal the dialogue itself goes to standard output; when nothing reads it any
    // more, its writes are dropped and the run ends with its own status, not by SIGPIPE.
    const struct {
        const char* input;
        int status;
    } cases[] = {{"12abc\n", 106}, {"0\n0\n3\n4\n\n", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const ProgramRun run = RunWithoutReader(c.input);
        EXPECT_FALSE(run.timed_out);
        EXPECT_EQ(run.killed_by, 0);
        EXPECT_EQ(run.status, c.status);
    }
}

TEST(Signals, StackOverflowPutsTheTerminalBack) {
    TerminalOptions options;
    options.program = STACK_OVERFLOW_FIXTURE;
    Step ready{"ready\r\n", "x"};
    ready.check_settings = true;
    const ProgramRun run = RunInTerminal({ready}, options);
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.settings_at_checks, std::vector<bool>{false}) << "raw mode was not on";
    EXPECT_EQ(run.killed_by, SIGSEGV);
    EXPECT_TRUE(run.settings_kept) << "terminal settings differ after the crash";
}

TEST(Signals, IgnoredAtTheStartStaysIgnored) {
    // As under nohup, or for a job started by a shell that ignores it: the signal changes
    // nothing, and the run goes on to its end.
    for (const int signo : {SIGUSR1, SIGHUP, SIGTERM, SIGTSTP, SIGINT}) {
        SCOPED_TRACE(signo);
        TerminalOptions options;
        options.ignored_signals = {signo};
        Step signal{kPrompts[0], "0", signo};
        signal.pause_ms = 100;
        const ProgramRun run = RunInTerminal({signal, {"", "\r0\r3\r4\r\r"}}, options);
        EXPECT_FALSE(run.timed_out);
        EXPECT_TRUE(run.settings_kept);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.screen,
                  Screen({"0\r\n", "0\r\n", "3\r\n", "4\r\n"}, kExampleResult + "\r\n"));
    }
}

TEST(Signals, EndingSignalWhileTheOutputIsStopped) {
    // The terminal's output is stopped (tcflow from elsewhere) just before a key whose echo then
    // cannot be written: the signal still ends the program at once, and putting the terminal
    // back does not wait for the output either.
    const struct {
        int signal;
        int status;  // the exit status, or -1 when the signal itself ends the program
        int killed_by;
    } cases[] = {{SIGTERM, 143, 0}, {SIGHUP, 129, 0}, {SIGQUIT, 131, 0}, {SIGUSR1, -1, SIGUSR1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        Step stopped{kPrompts[1], "4", c.signal};
        stopped.stop_output = true;
        stopped.pause_ms = 300;
        const ProgramRun run = RunInTerminal({{kPrompts[0], "0\r"}, stopped});
        EXPECT_FALSE(run.timed_out);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.killed_by, c.killed_by);
        EXPECT_TRUE(run.settings_kept) << "terminal settings differ after the run";
        EXPECT_EQ(run.screen, Screen({"0\r\n"}, ""));
    }
}

TEST(Signals, StopsThatTheSystemDiscardsChangeNothing) {
    // In an orphaned process group the system discards the stop signals: the program leads a
    // session of its own (as under `exec waypoint`, tmux or script), or a shell that leads it
    // runs the program (script's shell, `tmux new 'waypoint; read x'`). Nothing has stopped, so
    // the dialogue goes on as if nothing had come: raw mode in force, the line not shown again,
    // the terminal's settings not changed even for a moment.
    char wrapper[] = "/tmp/waypoint-session-XXXXXX";
    const int fd = mkstemp(wrapper);
    ASSERT_GE(fd, 0);
    const std::string script = "#!/bin/sh\n" + ProgramCommand(WAYPOINT_PROGRAM) + "\nexit $?\n";
    ASSERT_EQ(write(fd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
    close(fd);
    chmod(wrapper, 0700);
    const struct {
        const char* what;
        std::string program;
    } leaders[] = {{"the program leads its session", ""}, {"a shell leads the session", wrapper}};
    for (const auto& leader : leaders) {
        // The emulator of a cross build cannot start a shell script.
        if (kUnderEmulator && !leader.program.empty()) continue;
        for (const int signo : {SIGTSTP, SIGTTIN, SIGTTOU}) {
            SCOPED_TRACE(std::string(leader.what) + ", signal " + std::to_string(signo));
            TerminalOptions options;
            options.program = leader.program;
            Step stop{kPrompts[1], "0", signo};
            stop.to_group = true;
            Step settled{"", ""};  // the handler has run before the next keys
            settled.pause_ms = 200;
            Step still_raw{"", "\r3"};
            still_raw.check_settings = true;
            // Then a storm of them while the next answer is typed, Enter included: each key
            // meets raw mode, so it is echoed once, by the program, and Enter ends the answer.
            Step storm{"3", "\r4", signo};
            storm.to_group = true;
            storm.storm = 1000;
            const ProgramRun run = RunInTerminal(
                {{kPrompts[0], "0\r"}, stop, settled, still_raw, storm, {"4", "\r\r"}}, options);
            EXPECT_FALSE(run.timed_out);
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.settings_at_checks, std::vector<bool>{false}) << "raw mode was not on";
            EXPECT_FALSE(run.settings_changed_in_storm);
            EXPECT_TRUE(run.settings_kept);
            EXPECT_EQ(run.screen,
                      Screen({"0\r\n", "0\r\n", "3\r\n", "4\r\n"}, kExampleResult + "\r\n"));
        }
    }
    unlink(wrapper);
}

TEST(Signals, StoppedAndBroughtBackByAJobControlShell) {
    if (JobControlShell().empty()) GTEST_SKIP() << "dash is not installed";
    const std::string program = ProgramCommand(WAYPOINT_PROGRAM);
    // SIGTSTP is caught: the terminal has the shell's settings while the program is stopped.
    // SIGSTOP cannot be caught, so the terminal stays raw until `fg`; the shell reads "fg" on it
    // all the same (with a line feed, as Enter gives CR there).
    const struct {
        int signal;
        bool put_back_while_stopped;
    } cases[] = {{SIGTSTP, true}, {SIGSTOP, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        Step start{kShellPrompt, program + "\n"};
        Step type{kPrompts[0], "0"};
        Step stop{"0", "", c.signal};
        Step stopped{kShellPrompt, "fg\n"};
        stopped.check_settings = true;
        // After `fg` the line typed so far is shown again, and then every key is echoed once:
        // by the program alone, the terminal being raw again.
        Step resumed{"\r0", "\r0\r3\r4\r\r"};
        Step ended{kShellPrompt, "echo status=$?\n"};
        Step reported{"\nstatus=", "exit\n"};
        reported.check_settings = true;
        const ProgramRun run = RunInShell({start, type, stop, stopped, resumed, ended, reported});
        EXPECT_FALSE(run.timed_out);
        EXPECT_TRUE(run.steps_done) << run.screen;
        EXPECT_EQ(run.settings_at_checks, (std::vector<bool>{c.put_back_while_stopped, true}));
        EXPECT_TRUE(run.settings_kept);

        // From the line that the shell writes for `fg` (the job's command, quoted its own way)
        // on.
        const std::size_t stopped_at = run.screen.find(kShellPrompt, run.screen.find("Stopped"));
        ASSERT_NE(stopped_at, std::string::npos) << run.screen;
        const std::size_t fg_line = run.screen.find(WAYPOINT_PROGRAM, stopped_at);
        ASSERT_NE(fg_line, std::string::npos) << run.screen;
        const std::string after_fg = run.screen.substr(run.screen.find('\n', fg_line) + 1);
        const std::string expected = "\r0\r\n" + kPrompts[1] + "0\r\n" + kPrompts[2] + "3\r\n" +
                                     kPrompts[3] + "4\r\n" + kExampleResult + "\r\n" +
                                     kShellPrompt + "echo status=$?\r\nstatus=0\r\n";
        EXPECT_EQ(after_fg.substr(0, expected.size()), expected);
    }
}

}  // namespace
}  // namespace waypoint::console::test_support
