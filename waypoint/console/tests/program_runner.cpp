#include "program_runner.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace waypoint::console::test_support {
namespace {

// Every run is bounded: the harness polls in slices and gives up after this many of them, so a
// program that hangs fails its test instead of hanging the suite.
constexpr int kSliceMilliseconds = 50;
constexpr int kMaxSlices = 400;
// The status of a run whose process could not be set up as asked, before the program started.
constexpr int kSetUpFailed = 125;
// How many slices a check of the settings in a shell session looks for them.
constexpr int kSettingsTries = 20;

bool SameSettings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && a.c_line == b.c_line &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 && cfgetispeed(&a) == cfgetispeed(&b) &&
           cfgetospeed(&a) == cfgetospeed(&b);
}

void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// A running program: its process and the descriptors the harness reads and writes.
struct Child {
    pid_t pid = -1;
    int screen_fd = -1;     // terminal master, or the pipe from standard output
    int output_fd = -1;     // the pipe from standard output in terminal runs
    int errors_fd = -1;     // the pipe from standard error in runs without a terminal
    int keys_fd = -1;       // where typed keys go: the master, or the pipe to standard input
    bool terminal = false;  // screen_fd is the terminal's master
    termios before{};       // the terminal's settings before the run
    bool signal_foreground = false;  // signals go to the terminal's foreground process group
    pid_t job = -1;                  // shell runs: the first job seen in the foreground
    bool reading_screen = true;      // false once a step has stopped reading the terminal
};

// A descriptor of its own on the slave side of the terminal whose master is `master`, or -1.
int OpenSlave(int master) {
    const char* name = ptsname(master);
    return name == nullptr ? -1 : open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
}

// Stops the output of the terminal whose master is `master`.
void StopOutput(int master) {
    const int slave = OpenSlave(master);
    if (slave < 0) return;
    tcflow(slave, TCOOFF);
    close(slave);
}

// The number of typed bytes that wait to be read on the terminal whose master is `master`, or
// -1.
int KeysWaiting(int master) {
    const int slave = OpenSlave(master);
    if (slave < 0) return -1;
    int waiting = -1;
    if (ioctl(slave, FIONREAD, &waiting) != 0) waiting = -1;
    close(slave);
    return waiting;
}

// Reads what is there, waiting at most `milliseconds` for something to arrive. Returns whether
// anything was read.
bool Collect(Child& child, ProgramRun& run, int milliseconds) {
    pollfd fds[3];
    std::string* sinks[3];
    int* owners[3];
    nfds_t count = 0;
    if (child.screen_fd >= 0 && child.reading_screen) {
        fds[count] = {child.screen_fd, POLLIN, 0};
        sinks[count] = &run.screen;
        owners[count++] = &child.screen_fd;
    }
    if (child.output_fd >= 0) {
        fds[count] = {child.output_fd, POLLIN, 0};
        sinks[count] = &run.output;
        owners[count++] = &child.output_fd;
    }
    if (child.errors_fd >= 0) {
        fds[count] = {child.errors_fd, POLLIN, 0};
        sinks[count] = &run.errors;
        owners[count++] = &child.errors_fd;
    }
    if (count == 0) {
        poll(nullptr, 0, milliseconds);
        return false;
    }
    if (poll(fds, count, milliseconds) <= 0) return false;
    bool any = false;
    for (nfds_t i = 0; i < count; ++i) {
        if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
        char buffer[4096];
        const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
        if (n > 0) {
            sinks[i]->append(buffer, static_cast<std::size_t>(n));
            any = true;
        } else if (!(n < 0 && errno == EINTR)) {
            // End of the pipe, or EIO from a master whose terminal has no more writers.
            if (child.keys_fd == fds[i].fd) child.keys_fd = -1;
            close(fds[i].fd);
            *owners[i] = -1;
        }
    }
    return any;
}

// The state letter, the process group and the session of the process `pid`, from /proc: false
// if it has gone.
bool ProcessState(pid_t pid, char& state, pid_t& group, pid_t* session = nullptr) {
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) return false;
    char text[512];
    const std::size_t n = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    text[n] = '\0';
    // "pid (command) state ppid pgrp ...": the command may hold anything, so the fields follow
    // the last ')'.
    const char* end = std::strrchr(text, ')');
    long parent = 0;
    long pgrp = 0;
    long sid = 0;
    if (end == nullptr ||
        std::sscanf(end + 1, " %c %ld %ld %ld", &state, &parent, &pgrp, &sid) != 4)
        return false;
    group = static_cast<pid_t>(pgrp);
    if (session != nullptr) *session = static_cast<pid_t>(sid);
    return true;
}

// A process as /proc shows it.
struct ProcessInfo {
    pid_t pid = 0;
    char state = 0;
    pid_t group = 0;
    pid_t session = 0;
};

// The processes for which `wanted` holds, from /proc.
template <typename Wanted>
std::vector<pid_t> ProcessesWhere(Wanted wanted) {
    std::vector<pid_t> found;
    DIR* folder = opendir("/proc");
    if (folder == nullptr) return found;
    while (const dirent* entry = readdir(folder)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (*end != '\0' || pid <= 0) continue;
        ProcessInfo info{static_cast<pid_t>(pid)};
        if (ProcessState(info.pid, info.state, info.group, &info.session) && wanted(info))
            found.push_back(info.pid);
    }
    closedir(folder);
    return found;
}

// The processes of the session `session` but its leader that have not ended (zombies, which
// have, are left out).
std::vector<pid_t> SessionMembers(pid_t session) {
    return ProcessesWhere([session](const ProcessInfo& p) {
        return p.session == session && p.pid != session && p.state != 'Z';
    });
}

// Ends every process still left in the session `session` (which the run's first process
// leads, and which it may have left behind: a job of a shell, a program that a shell started)
// and waits, bounded, until they have gone. Their parent, or the system, collects them.
// False if one is still there.
bool EndSession(pid_t session) {
    for (int slice = 0; slice < kMaxSlices; ++slice) {
        const std::vector<pid_t> members = SessionMembers(session);
        if (members.empty()) return true;
        for (const pid_t pid : members)
            kill(pid, SIGKILL);
        poll(nullptr, 0, kSliceMilliseconds / 10);
    }
    return SessionMembers(session).empty();
}

// Whether the process `pid` is stopped.
bool Stopped(pid_t pid) {
    char state = 0;
    pid_t group = 0;
    return pid > 0 && ProcessState(pid, state, group) && (state == 'T' || state == 't');
}

bool JobStopped(pid_t pid) { return Stopped(pid); }

// The process of the job `group` that is not its leader, or -1.
pid_t WrappedProcess(pid_t group) {
    const std::vector<pid_t> found = ProcessesWhere(
        [group](const ProcessInfo& p) { return p.group == group && p.pid != group; });
    return found.empty() ? -1 : found.front();
}

// In a shell session: the first foreground group that is not the shell's own is the job that a
// step with `to_job` signals and `until_job_stopped` watches.
void NoteJob(Child& child) {
    if (child.screen_fd < 0 || child.job > 0) return;
    const pid_t group = tcgetpgrp(child.screen_fd);
    if (group > 0 && group != child.pid) child.job = group;
}

// Carries out the steps as their awaited text appears, until the program exits.
void Drive(Child& child, const std::vector<Step>& steps, ProgramRun& run, bool close_keys_at_end) {
    const bool terminal = child.terminal;
    std::size_t next_step = 0;
    std::size_t search_from = 0;
    int wait_status = 0;
    bool exited = false;
    termios reference = child.before;
    for (int slice = 0; slice < kMaxSlices && !exited; ++slice) {
        Collect(child, run, kSliceMilliseconds);
        while (next_step < steps.size()) {
            const Step& step = steps[next_step];
            const std::size_t at = run.screen.find(step.await, search_from);
            if (at == std::string::npos) break;
            search_from = at + step.await.size();
            if (step.note_settings && terminal && child.screen_fd >= 0)
                tcgetattr(child.screen_fd, &reference);
            if (step.check_settings) {
                // A shell may set its own settings just after it shows its prompt: in a shell
                // session the check allows it a moment. Nothing else changes them meanwhile but
                // a faulty program, which does not put them back.
                const int tries = child.signal_foreground ? kSettingsTries : 1;
                bool same = false;
                for (int i = 0; i < tries && !same; ++i) {
                    if (i > 0) Collect(child, run, kSliceMilliseconds);
                    termios now{};
                    same = terminal && child.screen_fd >= 0 &&
                           tcgetattr(child.screen_fd, &now) == 0 && SameSettings(reference, now);
                }
                run.settings_at_checks.push_back(same);
            }
            if (step.stop_output && terminal && child.screen_fd >= 0) StopOutput(child.screen_fd);
            if (step.stop_reading) child.reading_screen = false;
            // Where a signal goes, when it is sent: the process, its group, or the terminal's
            // foreground job.
            const auto target = [&] {
                if (step.to_group) return -child.pid;
                if (!child.signal_foreground) return child.pid;
                return -(step.to_job ? child.job : tcgetpgrp(child.screen_fd));
            };
            if (step.storm > 0 && child.keys_fd >= 0) {
                // Each key comes in the middle of the storm's signals; after each signal the
                // terminal's settings are compared with those at the start of the storm.
                termios at_start{};
                const bool read = terminal && tcgetattr(child.screen_fd, &at_start) == 0;
                const auto signal_and_look = [&] {
                    kill(target(), step.signal);
                    termios now{};
                    if (read && tcgetattr(child.screen_fd, &now) == 0 &&
                        !SameSettings(at_start, now)) {
                        run.settings_changed_in_storm = true;
                    }
                };
                for (const char key : step.keys) {
                    for (int i = 0; i < step.storm; ++i)
                        signal_and_look();
                    WriteAll(child.keys_fd, std::string(1, key));
                    for (int i = 0; i < step.storm; ++i)
                        signal_and_look();
                    Collect(child, run, 0);
                }
            } else if (!step.keys.empty() && child.keys_fd >= 0) {
                WriteAll(child.keys_fd, step.keys);
            }
            // The whole pause, also when output arriving ends a slice early.
            const auto pause_end =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(step.pause_ms);
            for (auto now = std::chrono::steady_clock::now(); now < pause_end;
                 now = std::chrono::steady_clock::now()) {
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(pause_end - now);
                Collect(child, run,
                        static_cast<int>(std::min<long long>(left.count(), kSliceMilliseconds)));
            }
            if (step.resize_columns > 0 && terminal && child.screen_fd >= 0) {
                winsize size{};
                ioctl(child.screen_fd, TIOCGWINSZ, &size);
                size.ws_col = static_cast<unsigned short>(step.resize_columns);
                ioctl(child.screen_fd, TIOCSWINSZ, &size);
            }
            for (int slices = 0, last = -1;
                 step.until_keys_wait && terminal && child.screen_fd >= 0 && slices < kMaxSlices;
                 ++slices) {
                Collect(child, run, kSliceMilliseconds);
                const int waiting = KeysWaiting(child.screen_fd);
                if (waiting > 0 && waiting == last) break;
                last = waiting;
            }
            const pid_t job = child.signal_foreground ? child.job : child.pid;
            for (int waited = 0; step.until_job_stopped && !JobStopped(job) &&
                                 waited < kMaxSlices * kSliceMilliseconds;
                 waited += kSliceMilliseconds) {
                Collect(child, run, kSliceMilliseconds);
            }
            if (step.storm > 0) {
                // Sent with the keys.
            } else if (step.signal != 0 && step.to_wrapped) {
                const pid_t wrapped = WrappedProcess(child.job);
                if (wrapped > 0) kill(wrapped, step.signal);
                for (int waited = 0;
                     wrapped > 0 && !Stopped(wrapped) && waited < kMaxSlices * kSliceMilliseconds;
                     waited += kSliceMilliseconds) {
                    Collect(child, run, kSliceMilliseconds);
                }
            } else if (step.signal != 0) {
                kill(target(), step.signal);
                // A gap of some microseconds, waited out on the clock: a sleep that short
                // lasts as long as the system's timer slack.
                const auto burst = std::chrono::steady_clock::now() +
                                   std::chrono::microseconds(step.then_after_us);
                while (!step.then_signals.empty() && std::chrono::steady_clock::now() < burst) {}
                for (const int more : step.then_signals)
                    kill(target(), more);
            }
            for (int waited = 0; step.until_shell_alone && !SessionMembers(child.pid).empty() &&
                                 waited < kMaxSlices * kSliceMilliseconds;
                 waited += kSliceMilliseconds) {
                Collect(child, run, kSliceMilliseconds);
            }
            if (step.hang_up && child.keys_fd >= 0) {
                if (child.screen_fd == child.keys_fd) child.screen_fd = -1;
                close(child.keys_fd);
                child.keys_fd = -1;
            }
            ++next_step;
            if (child.signal_foreground) NoteJob(child);
            if (next_step == steps.size() && close_keys_at_end && child.keys_fd >= 0) {
                close(child.keys_fd);
                child.keys_fd = -1;
            }
        }
        if (child.signal_foreground) NoteJob(child);
        exited = waitpid(child.pid, &wait_status, WNOHANG) == child.pid;
    }
    if (!exited) {
        run.timed_out = true;
        kill(child.pid, SIGKILL);
        waitpid(child.pid, &wait_status, 0);
    }
    // Nothing the run started outlives it: a job its shell left, or a program still running
    // after the shell that started it has gone.
    run.left_running = !SessionMembers(child.pid).empty();
    EndSession(child.pid);
    // Everything the program wrote before it ended is waiting in the pipes and the terminal.
    while (Collect(child, run, 0)) {}
    run.steps_done = next_step == steps.size();
    if (!run.timed_out && WIFEXITED(wait_status)) run.status = WEXITSTATUS(wait_status);
    if (!run.timed_out && WIFSIGNALED(wait_status)) run.killed_by = WTERMSIG(wait_status);
    if (child.keys_fd >= 0 && child.keys_fd != child.screen_fd) close(child.keys_fd);
    if (child.screen_fd >= 0) close(child.screen_fd);
    if (child.output_fd >= 0) close(child.output_fd);
    if (child.errors_fd >= 0) close(child.errors_fd);
    child = Child{};
}

// In the child: the signals as a program normally starts with them, no core dumps (the crash
// tests end programs by crash signals), then the program.
[[noreturn]] void ExecProgram(const char* path = WAYPOINT_PROGRAM,
                              const std::vector<int>& ignored = {}) {
    // The harness ignores SIGPIPE, and a shell that starts the tests in the background (`&` in
    // a script) has them ignore SIGINT and SIGQUIT; the program starts with the defaults.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    for (const int signo : {SIGPIPE, SIGINT, SIGQUIT})
        sigaction(signo, &action, nullptr);
    action.sa_handler = SIG_IGN;
    for (const int signo : ignored)
        sigaction(signo, &action, nullptr);
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    // A cross build's tests run under an emulator (qemu-user), which starts the program too; its
    // command words come first then. Native builds have none.
    const char* const argv[] = {WAYPOINT_EMULATOR path, nullptr};
    execv(argv[0], const_cast<char* const*>(argv));
    _exit(127);
}

// The harness's pipes and terminals must not take the numbers 0 to 2 (a test run started with
// standard input closed would otherwise hand one to the program as its standard input).
void EnsureStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) == -1) open("/dev/null", O_RDWR);
    }
}

bool HungUp(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        if (step.hang_up) return true;
    }
    return false;
}

// A new pseudo-terminal of 24 rows and 80 columns, or of no size set if not `sized`. False
// (with a message) when there is none.
bool OpenPseudoTerminal(int& master, int& slave, bool sized = true) {
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    if (openpty(&master, &slave, nullptr, nullptr, sized ? &size : nullptr) == 0) return true;
    std::perror("openpty");
    return false;
}

int FileHolding(const std::string& text) {
    char path[] = "/tmp/waypoint-stdin-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return -1;
    unlink(path);
    WriteAll(fd, text);
    lseek(fd, 0, SEEK_SET);
    return fd;
}

// The environment of a terminal run, made before the fork: the harness's own without the
// terminal type and the locale, then `settings`.
class Environment {
public:
    explicit Environment(const std::vector<std::string>& settings) {
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string_view name(*entry, std::strcspn(*entry, "="));
            if (name != "TERM" && name != "LANG" && !name.starts_with("LC_")) {
                entries_.emplace_back(*entry);
            }
        }
        entries_.insert(entries_.end(), settings.begin(), settings.end());
        for (std::string& entry : entries_)
            pointers_.push_back(entry.data());
        pointers_.push_back(nullptr);
    }
    char** get() { return pointers_.data(); }

private:
    std::vector<std::string> entries_;
    std::vector<char*> pointers_;
};

}  // namespace

ProgramRun RunInTerminal(const std::vector<Step>& steps, const TerminalOptions& options) {
    EnsureStandardDescriptors();
    ProgramRun run;
    int master = -1;
    int slave = -1;
    if (!OpenPseudoTerminal(master, slave, !options.size_unset)) return run;
    {
        termios settings{};
        tcgetattr(slave, &settings);
        if (options.interrupt_char >= 0)
            settings.c_cc[VINTR] = static_cast<cc_t>(options.interrupt_char);
        if (options.noncanonical) settings.c_lflag &= ~static_cast<tcflag_t>(ICANON);
#ifdef IUTF8
        if (options.iutf8) {
            settings.c_iflag |= IUTF8;
        } else {
            settings.c_iflag &= ~static_cast<tcflag_t>(IUTF8);
        }
#endif
        tcsetattr(slave, TCSANOW, &settings);
    }
    termios before{};
    tcgetattr(master, &before);
    Environment environment(options.environment);
    // Typed now, it waits on the terminal for the program, turned into what the terminal's
    // settings make of it (its echo waits for the harness). The terminal takes typed bytes in
    // its own time: the program starts once it has taken every whole line of them.
    WriteAll(master, options.typed_ahead);
    const std::size_t lines = options.typed_ahead.find_last_of("\r\n") + 1;
    for (int slice = 0; slice < kMaxSlices && KeysWaiting(master) < static_cast<int>(lines);
         ++slice) {
        poll(nullptr, 0, kSliceMilliseconds / 10);
    }

    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) std::abort();
    if (options.stdout_full) {
        close(output[1]);
        output[1] = open("/dev/full", O_WRONLY | O_CLOEXEC);
        if (output[1] < 0) std::abort();
    }
    const int input = options.stdin_from_file ? FileHolding(options.stdin_text) : slave;
    const std::string program = options.program.empty() ? WAYPOINT_PROGRAM : options.program;

    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        setsid();
        if (options.controlling_terminal) ioctl(slave, TIOCSCTTY, 0);
        dup2(input, STDIN_FILENO);
        dup2(options.stdout_on_terminal ? slave : output[1], STDOUT_FILENO);
        environ = environment.get();  // for the exec below
        dup2(slave, STDERR_FILENO);
        close(master);
        if (slave > STDERR_FILENO) close(slave);
        if (options.open_descriptors > 0) {
            // A normal user's soft limit (often 1024) may be below what is asked for: raised to
            // the hard one, which the test has checked is enough.
            rlimit files{};
            if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
                files.rlim_cur = files.rlim_max;
                setrlimit(RLIMIT_NOFILE, &files);
            }
        }
        for (int fd = STDERR_FILENO + 1; fd <= STDERR_FILENO + options.open_descriptors; ++fd) {
            if (dup2(STDERR_FILENO, fd) != fd) _exit(kSetUpFailed);
        }
        if (options.stderr_closed) close(STDERR_FILENO);
        if (options.max_descriptors > 0) {
            const rlimit files{static_cast<rlim_t>(options.max_descriptors),
                               static_cast<rlim_t>(options.max_descriptors)};
            setrlimit(RLIMIT_NOFILE, &files);
        }
        ExecProgram(program.c_str(), options.ignored_signals);
    }
    close(output[1]);
    if (options.stdout_reader_gone) {
        close(output[0]);
        output[0] = -1;
    }
    if (input != slave) close(input);

    close(slave);

    // A run that hangs up the terminal gives the master away to be closed; any other keeps it
    // for reading the settings at the end.
    const bool hangs_up = HungUp(steps);
    Child child;
    child.pid = pid;
    child.screen_fd = hangs_up ? master : dup(master);
    child.output_fd = output[0];
    child.keys_fd = child.screen_fd;
    child.terminal = true;
    child.before = before;
    Drive(child, steps, run, false);
    if (hangs_up) return run;

    // The program is the session leader, so its end hangs up the terminal's slave side; the
    // settings are read through the master, which the harness holds open until here (unless the
    // test hung the terminal up by closing it).
    termios after{};
    run.settings_kept = tcgetattr(master, &after) == 0 && SameSettings(before, after);
    close(master);
    return run;
}

ProgramRun RunWithoutTerminal(const std::vector<Step>& steps, const PlainOptions& options) {
    EnsureStandardDescriptors();
    ProgramRun run;
    // Typing into a program that has already ended must fail the write, not end the tests.
    signal(SIGPIPE, SIG_IGN);
    int input[2];
    int output[2];
    int errors[2];
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0 ||
        pipe2(errors, O_CLOEXEC) != 0) {
        std::abort();
    }
    using Output = PlainOptions::Output;
    int full = -1;
    if (options.output == Output::kFull) full = open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (options.output == Output::kLimited) full = FileHolding("");
    if ((options.output == Output::kFull || options.output == Output::kLimited) && full < 0) {
        std::abort();
    }
    // A write past the file size limit fails with EFBIG once SIGXFSZ is ignored.
    const std::vector<int> ignored = {SIGXFSZ};
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        dup2(input[0], STDIN_FILENO);
        dup2(full >= 0 ? full : output[1], STDOUT_FILENO);
        dup2(errors[1], STDERR_FILENO);
        if (options.stdin_closed) close(STDIN_FILENO);
        if (options.output == Output::kClosed) close(STDOUT_FILENO);
        if (options.output == Output::kLimited) {
            const rlimit size{static_cast<rlim_t>(options.output_limit),
                              static_cast<rlim_t>(options.output_limit)};
            setrlimit(RLIMIT_FSIZE, &size);
            ExecProgram(WAYPOINT_PROGRAM, ignored);
        }
        ExecProgram();
    }
    close(input[0]);
    close(output[1]);
    close(errors[1]);
    if (options.output == Output::kReaderGone) {
        close(output[0]);
        output[0] = -1;
    }
    Child child;
    child.pid = pid;
    child.screen_fd = output[0];
    child.errors_fd = errors[0];
    child.keys_fd = input[1];
    Drive(child, steps, run, true);
    if (options.output == Output::kLimited) {
        lseek(full, 0, SEEK_SET);
        char buffer[4096];
        ssize_t n;
        while ((n = read(full, buffer, sizeof buffer)) > 0)
            run.screen.append(buffer, static_cast<std::size_t>(n));
    }
    if (full >= 0) close(full);
    return run;
}

ProgramRun RunWithoutReader(const std::string& input_text) {
    EnsureStandardDescriptors();
    ProgramRun run;
    const int input = FileHolding(input_text);
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) std::abort();
    close(output[0]);  // the reader is gone before the program starts
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        dup2(input, STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        ExecProgram();
    }
    close(input);
    close(output[1]);
    // Nothing to read and nothing to type: the run is only waited for, bounded as every run is.
    Child child;
    child.pid = pid;
    Drive(child, {}, run, false);
    return run;
}

const char* ShellName(Shell shell) {
    switch (shell) {
    case Shell::kDash:
        return "dash";
    case Shell::kBash:
        return "bash";
    case Shell::kZsh:
        return "zsh";
    }
    return "";
}

std::string JobControlShell(Shell shell) {
    for (const char* folder : {"/bin/", "/usr/bin/"}) {
        const std::string path = std::string(folder) + ShellName(shell);
        if (access(path.c_str(), X_OK) == 0) return path;
    }
    return "";
}

ProgramRun RunInShell(const std::vector<Step>& steps, Shell which) {
    EnsureStandardDescriptors();
    ProgramRun run;
    const std::string shell = JobControlShell(which);
    if (shell.empty()) return run;
    int master = -1;
    int slave = -1;
    if (!OpenPseudoTerminal(master, slave)) return run;
    termios before{};
    tcgetattr(master, &before);

    // A known prompt, and nothing from the harness's environment but the search path. An empty
    // HISTFILE: the commands typed are written into no history file (bash would otherwise add
    // them to the user's ~/.bash_history).
    const std::string path = std::string("PATH=") + (getenv("PATH") ? getenv("PATH") : "/bin");
    const std::string prompt = std::string("PS1=") + kShellPrompt;
    // The line-editing shells on a terminal type that asks for no control sequences; dash has no
    // use for it, and waypoint then clears the screen as on an xterm.
    std::vector<char*> environment = {const_cast<char*>(path.c_str()),
                                      const_cast<char*>(prompt.c_str()),
                                      const_cast<char*>("HISTFILE=")};
    if (which != Shell::kDash) environment.push_back(const_cast<char*>("TERM=dumb"));
    // zsh's line editor shows a byte above 0x7F as `?` outside a UTF-8 locale, and then runs
    // the command so: a command holding a folder's non-ASCII name is typed in one.
    if (which == Shell::kZsh) environment.push_back(const_cast<char*>("LC_CTYPE=C.UTF-8"));
    environment.push_back(nullptr);
    // Without start-up files: the shell as it comes, whatever the machine's own files hold.
    std::vector<char*> arguments = {const_cast<char*>(ShellName(which))};
    if (which == Shell::kBash) {
        arguments.push_back(const_cast<char*>("--norc"));
        arguments.push_back(const_cast<char*>("--noprofile"));
    }
    if (which == Shell::kZsh) arguments.push_back(const_cast<char*>("-f"));
    arguments.push_back(const_cast<char*>("-i"));
    arguments.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        ioctl(slave, TIOCSCTTY, 0);
        dup2(slave, STDIN_FILENO);
        dup2(slave, STDOUT_FILENO);
        dup2(slave, STDERR_FILENO);
        close(master);
        if (slave > STDERR_FILENO) close(slave);
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        sigaction(SIGPIPE, &action, nullptr);
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        execve(shell.c_str(), arguments.data(), environment.data());
        _exit(127);
    }
    close(slave);

    Child child;
    child.pid = pid;
    child.screen_fd = dup(master);
    child.keys_fd = child.screen_fd;
    child.terminal = true;
    child.before = before;
    child.signal_foreground = true;
    Drive(child, steps, run, false);
    termios after{};
    run.settings_kept = tcgetattr(master, &after) == 0 && SameSettings(before, after);
    close(master);
    return run;
}

}  // namespace waypoint::console::test_support
