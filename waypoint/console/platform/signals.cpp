#include "platform/signals.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/terminal.hpp"

namespace waypoint::console {

namespace {

// Every signal whose default action ends the process, but for those the dialogue acts on itself
// (interrupt, hang-up, termination, quit). Those of them that the system has: some are not
// POSIX, and SIGIO (SIGPOLL) ends the process by default only where it is named SIGPOLL too.
constexpr int kFatal[] = {
    SIGILL,    SIGTRAP, SIGABRT, SIGBUS,  SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2,
    SIGPIPE,   SIGALRM, SIGXCPU, SIGXFSZ, SIGPROF, SIGVTALRM, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
#ifdef SIGLOST
    SIGLOST,
#endif
};

// Recorded for the main flow: interrupt, the ending signals, continue, and the terminal's size
// changed.
constexpr int kRecorded[] = {SIGINT, SIGHUP, SIGTERM, SIGQUIT, SIGCONT, SIGWINCH};
constexpr int kStops[] = {SIGTSTP, SIGTTIN, SIGTTOU};

volatile sig_atomic_t g_break = 0;
volatile sig_atomic_t g_ending_signal = 0;
volatile sig_atomic_t g_continued = 0;
volatile sig_atomic_t g_resized = 0;
bool g_redraw = false;
bool g_size_changed = false;
// Set by every handler before it writes to the pipe, cleared by ActOnSignals before it drains
// the pipe and reads the flags: while it is clear, nothing has arrived that has not been acted on
// and the pipe is empty, so the check made before every byte read costs one load.
volatile sig_atomic_t g_unseen = 0;

// The pipe that wakes a wait: a handler writes a byte, every wait watches the read end. -1 when
// it could not be made (no descriptors left): then waits look at the flags every so often.
int g_wake_read = -1;
int g_wake_write = -1;
constexpr int kPollSliceWithoutPipe = 50;  // milliseconds

// The crash handler's own stack, for a stack overflow. A fixed size: SIGSTKSZ need not be a
// constant, and this is well above it on every system in use.
alignas(16) char g_alternate_stack[64 * 1024];

struct sigaction g_stop_action {};

void Wake() {
    g_unseen = 1;
    if (g_wake_write < 0) return;
    const int saved_errno = errno;
    const char byte = 0;
    // A full pipe already holds a wake-up; the write end does not block.
    [[maybe_unused]] const ssize_t n = write(g_wake_write, &byte, 1);
    errno = saved_errno;
}

void DrainWakePipe() {
    if (g_wake_read < 0) return;
    char bytes[64];
    while (read(g_wake_read, bytes, sizeof bytes) > 0) {}
}

extern "C" void RecordSignal(int signo) {
    if (signo == SIGINT) {
        g_break = 1;
    } else if (signo == SIGCONT) {
        g_continued = 1;
    } else if (signo == SIGWINCH) {
        g_resized = 1;
    } else {
        g_ending_signal = signo;
    }
    Wake();
}

void SetAction(int signo, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigaction(signo, &action, nullptr);
}

// Blocks (SIG_BLOCK) or unblocks (SIG_UNBLOCK) the one signal.
void Mask(int how, int signo) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signo);
    sigprocmask(how, &set, nullptr);
}

// A stop signal: the terminal goes back to its own settings, and the program stops as by
// default. In an orphaned process group the stop signal is discarded and raise returns at
// once; either way the program then goes on as after a continue.
extern "C" void StopProgram(int signo) {
    const int saved_errno = errno;
    RestoreFromSignal();
    SetAction(signo, SIG_DFL);
    Mask(SIG_UNBLOCK, signo);
    raise(signo);
    // Continued. The signal is blocked again until this handler returns.
    Mask(SIG_BLOCK, signo);
    sigaction(signo, &g_stop_action, nullptr);
    g_continued = 1;
    Wake();
    errno = saved_errno;
}

// A signal that ends the process: the terminal goes back, then the signal's default action is
// taken as if no handler had been there.
extern "C" void EndBySignal(int signo) {
    RestoreFromSignal();
    SetAction(signo, SIG_DFL);
    Mask(SIG_UNBLOCK, signo);
    raise(signo);
    // Only reached if the default action did not end the process, which for these signals means
    // the signal came from a fault: returning repeats the fault, now with the default action.
}

// While a handler runs, every other signal waits: none interrupts the restoring of the terminal
// or a stop halfway.
struct sigaction ActionFor(void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigfillset(&action.sa_mask);
    action.sa_flags = flags;
    return action;
}

// Sets `action` for the signal unless the signal was ignored at the start, which it then stays.
// One call sets the action and tells the one before it; the caller has every signal blocked,
// so none can meet the handler of a signal that is put back to being ignored, and one that came
// meanwhile is discarded by the putting back, as it would have been.
void Install(int signo, const struct sigaction& action) {
    struct sigaction previous {};
    if (sigaction(signo, &action, &previous) != 0) return;
    if (previous.sa_handler == SIG_IGN) {
        sigaction(signo, &previous, nullptr);
    } else if (action.sa_handler == StopProgram) {
        g_stop_action = action;
    }
}

void MakeWakePipe() {
    int fds[2];
    if (pipe(fds) != 0) return;
    for (const int fd : fds) {
        fcntl(fd, F_SETFD, FD_CLOEXEC);
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    g_wake_read = fds[0];
    g_wake_write = fds[1];
}

}  // namespace

void InstallSignalHandlers() {
    MakeWakePipe();

    stack_t stack{};
    stack.ss_sp = g_alternate_stack;
    stack.ss_size = sizeof g_alternate_stack;
    const bool alternate_stack = sigaltstack(&stack, nullptr) == 0;

    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    sigprocmask(SIG_SETMASK, &all, &before);
    // SA_RESTART: a read or write that a recorded signal interrupts goes on (standard output's
    // report among them); the waits are ended by the pipe instead.
    const struct sigaction record = ActionFor(RecordSignal, SA_RESTART);
    for (const int signo : kRecorded)
        Install(signo, record);
    const struct sigaction stop = ActionFor(StopProgram, SA_RESTART);
    for (const int signo : kStops)
        Install(signo, stop);
    const struct sigaction end =
        ActionFor(EndBySignal, SA_RESTART | (alternate_stack ? SA_ONSTACK : 0));
    for (const int signo : kFatal)
        Install(signo, end);
#ifdef SIGRTMIN
    for (int signo = SIGRTMIN, last = SIGRTMAX; signo <= last; ++signo)
        Install(signo, end);
#endif
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

bool BreakRequested() { return g_break != 0; }

void ActOnSignals() {
    if (g_unseen == 0) return;
    g_unseen = 0;
    // Drained before the flags are read: a signal after this leaves its byte for the next wait.
    DrainWakePipe();
    const int signo = g_ending_signal;
    if (signo != 0) std::exit(128 + signo);
    if (g_continued != 0) {
        g_continued = 0;
        if (ResumeRawMode()) g_redraw = true;
    }
    if (g_resized != 0) {
        g_resized = 0;
        g_size_changed = true;
        if (RawModeDescriptor() >= 0) g_redraw = true;
    }
}

Wait WaitFor(int fd, short events, int timeout_ms) {
    pollfd fds[2] = {{fd, events, 0}, {g_wake_read, POLLIN, 0}};
    const bool pipe = g_wake_read >= 0;
    // Without the pipe a wait lasts one slice at most (a timed one is cut short to it), and a
    // wait without limit ends after each slice so that the caller looks at the flags.
    int timeout = timeout_ms;
    if (!pipe && (timeout < 0 || timeout > kPollSliceWithoutPipe)) timeout = kPollSliceWithoutPipe;
    const int ready = poll(fds, pipe ? 2 : 1, timeout);
    if (ready < 0) return errno == EINTR ? Wait::kSignal : Wait::kReady;
    if (pipe && fds[1].revents != 0) return Wait::kSignal;
    if (ready > 0) return Wait::kReady;
    return timeout_ms < 0 ? Wait::kSignal : Wait::kTimedOut;
}

bool TakeRedraw() {
    const bool redraw = g_redraw;
    g_redraw = false;
    return redraw;
}

bool TakeResize() {
    const bool changed = g_size_changed;
    g_size_changed = false;
    return changed;
}

void IgnoreBrokenPipe() { SetAction(SIGPIPE, SIG_IGN); }

void EndAsHungUp() { std::exit(128 + SIGHUP); }

}  // namespace waypoint::console
