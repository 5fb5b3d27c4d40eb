#include "platform/signals.hpp"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/posix/signal_state.hpp"
#include "platform/posix/terminal.hpp"
#include "platform/posix/wait.hpp"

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
// A stop signal has stopped the program (its handler has run and the stop took place) since the
// last continue was acted on: the shell has had the terminal meanwhile.
volatile sig_atomic_t g_stop_taken = 0;
// Stops that took place, counted by their handler.
volatile sig_atomic_t g_stops = 0;
// Continued, but raw mode could not come back yet (the job is in the background).
bool g_resume_wanted = false;
// The redraw asked for and not yet taken.
Redraw g_redraw = Redraw::kNone;
bool g_size_changed = false;
bool g_break_ignored = false;
// Stops are discarded: the program is in its session leader's process group (`exec waypoint` in
// a login shell, a program started by tmux or script, or by a shell that they started), whose
// leader's parent is outside the session, so the group is orphaned and the system discards every
// stop signal sent to it. (A stop that finds no continue after it is no sign of that: a stop
// signal that comes after the continue discards it.)
bool g_stops_discarded = false;
// The crash handler's own stack, for a stack overflow. A fixed size: SIGSTKSZ need not be a
// constant, and this is well above it on every system in use.
alignas(16) char g_alternate_stack[64 * 1024];

// While a handler runs, every other signal waits: none interrupts the restoring of the terminal
// or a stop halfway.
struct sigaction ActionFor(void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigfillset(&action.sa_mask);
    action.sa_flags = flags;
    return action;
}

// SA_RESTART: a read or write that a signal interrupts goes on (standard output's report among
// them); the waits are ended by the pipe instead. But not after SIGTTIN and SIGTTOU, which the
// system sends for a read of the terminal or a change of its settings from the background: the
// call, restarted while the job is still in the background (continued by `bg`, or by the
// SIGCONT that follows a SIGTERM from the shell's `kill`), would only stop it again before
// anything has looked at what arrived meanwhile. It fails with EINTR instead, and every caller
// of such a call acts on the signals and tries again.
int FlagsFor(int signo) { return signo == SIGTTIN || signo == SIGTTOU ? 0 : SA_RESTART; }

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

// Asks for a redraw of the line; one from the cursor's row down takes in one in place.
void WantRedraw(Redraw redraw) {
    if (g_redraw != Redraw::kBelow) g_redraw = redraw;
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

// Whether a SIGCONT is waiting for its handler: the handlers block it, and the stop signal that
// was just raised discarded any that came before it, so one is there only if the program has
// been stopped and continued since.
bool ContinuePending() {
    sigset_t pending;
    return sigpending(&pending) == 0 && sigismember(&pending, SIGCONT) == 1;
}

// A stop signal: the terminal goes back to its own settings (if the program has it: in the
// foreground), and the program stops as by default. In an orphaned process group the system
// discards the stop and the unblocking returns at once: then nothing has happened, raw mode is
// set again and nothing is recorded. Where stops are known to be discarded the handler leaves
// the terminal as it is, so that no key typed meanwhile meets the terminal's own settings.
// Either way this handler is in place again for the next stop.
extern "C" void StopProgram(int signo) {
    const int saved_errno = errno;
    if (g_stops_discarded) return;
    RestoreFromSignal();
    SetAction(signo, SIG_DFL);
    // Raised while blocked, then unblocked: a stop signal that came since this handler started
    // (a quick stop, continue, stop) is the same pending one, so the program stops once, and
    // one continue brings it back.
    raise(signo);
    Mask(SIG_UNBLOCK, signo);
    // Continued, or not stopped at all. The signal is blocked again until this handler returns.
    Mask(SIG_BLOCK, signo);
    const struct sigaction again = ActionFor(StopProgram, FlagsFor(signo));
    sigaction(signo, &again, nullptr);
    if (ContinuePending()) {
        g_stops = g_stops + 1;
        g_stop_taken = 1;
        g_continued = 1;
        Wake();
    } else {
        RawModeAgainFromSignal();
    }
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

// Sets `action` for the signal unless the signal was ignored at the start, which it then stays
// (false). One call sets the action and tells the one before it; the caller has every signal
// blocked, so none can meet the handler of a signal that is put back to being ignored, and one
// that came meanwhile is discarded by the putting back, as it would have been.
bool Install(int signo, const struct sigaction& action) {
    struct sigaction previous {};
    if (sigaction(signo, &action, &previous) != 0) return true;
    if (previous.sa_handler != SIG_IGN) return true;
    sigaction(signo, &previous, nullptr);
    return false;
}

// Ends the program through the normal exit if a hang-up, termination or quit has arrived.
void EndIfAsked() {
    const int signo = g_ending_signal;
    if (signo != 0) std::exit(128 + signo);
}

}  // namespace

void InstallSignalHandlers() {
    MakeWakePipe();
    g_stops_discarded = getsid(0) == getpgrp();

    stack_t stack{};
    stack.ss_sp = g_alternate_stack;
    stack.ss_size = sizeof g_alternate_stack;
    const bool alternate_stack = sigaltstack(&stack, nullptr) == 0;

    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    sigprocmask(SIG_SETMASK, &all, &before);
    const struct sigaction record = ActionFor(RecordSignal, SA_RESTART);
    for (const int signo : kRecorded) {
        if (!Install(signo, record) && signo == SIGINT) g_break_ignored = true;
    }
    for (const int signo : kStops)
        Install(signo, ActionFor(StopProgram, FlagsFor(signo)));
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
    // Taken before the flags are read: a signal after this wakes the next wait.
    while (TakeWakeUp()) {
        EndIfAsked();
        if (g_resized != 0) {
            g_resized = 0;
            g_size_changed = true;
            if (RawModeDescriptor() >= 0) WantRedraw(Redraw::kInPlace);
        }
        if (g_continued != 0) {
            g_continued = 0;
            g_resume_wanted = true;
        }
        if (!g_resume_wanted) continue;
        const Resume resume = ResumeRawMode();
        // The terminal has hung up (the continue is the one that comes with the hang-up): the
        // run ends as for the hang-up itself, which SIGHUP may not say when it is ignored.
        if (resume == Resume::kLost) EndAsHungUp();
        if (resume != Resume::kInBackground) {
            g_resume_wanted = false;
            if (resume == Resume::kNotInUse) continue;
            // Stopped by its own handler, or by a SIGSTOP after which the shell set the terminal
            // its own way: the shell has written on the screen. A continue that finds the
            // program's own settings (with no stop, or a stop the shell took no notice of) finds
            // the line where it was.
            const bool stopped = g_stop_taken != 0;
            g_stop_taken = 0;
            WantRedraw(stopped || resume == Resume::kResumed ? Redraw::kBelow : Redraw::kInPlace);
            continue;
        }
        // Continued in the background (`bg`, or SIGCONT from elsewhere): the terminal is the
        // shell's, and the dialogue cannot go on without it. The program stops at once, as a
        // program reading the terminal from the background is stopped, and not only at the next
        // key, which may be one typed for the shell. `fg` continues it in the foreground (its
        // handlers mark the continue as unseen, for the next round); a signal that ends it is
        // acted on at the top. Where no stop happens (an orphaned process group), the wait goes
        // on, and a read of the terminal finds it is not the program's.
        if (!StopAsBackgroundReader()) return;
    }
}

// After a stop that the program took itself (SIGTSTP, SIGTTIN, SIGTTOU), or when the terminal's
// settings were no longer the program's raw ones at the continue (a SIGSTOP, after which the
// shell took the terminal back), the line is shown again from the cursor's row down
// (Redraw::kBelow); after a resize, or a continue with no stop, where it stands (kInPlace).
// Asked for only while the terminal is in use and raw mode is back (in the foreground).
Redraw TakeRedraw() {
    const Redraw redraw = g_redraw;
    g_redraw = Redraw::kNone;
    return redraw;
}

bool TakeResize() {
    const bool changed = g_size_changed;
    g_size_changed = false;
    return changed;
}

bool BreakSignalIgnored() { return g_break_ignored; }

bool StopAsBackgroundReader() {
    // A hang-up, termination or quit that has arrived ends the run here rather than after one
    // more stop: the shell's `kill` of a stopped job sends the signal and then the continue, and
    // a job that stopped again would wait for an `fg` that nobody types.
    EndIfAsked();
    const sig_atomic_t stops = g_stops;
    raise(SIGTTIN);
    EndIfAsked();
    return g_stops != stops;
}

void IgnoreBrokenPipe() { SetAction(SIGPIPE, SIG_IGN); }

void EndAsHungUp() { std::exit(128 + SIGHUP); }

}  // namespace waypoint::console
