#include "break_signal.hpp"

#include <array>
#include <cstdlib>

namespace waypoint::console {

namespace {

// Interrupt stands for the break key; the others end the program like a hang-up does.
constexpr std::array<int, 4> kCaught{SIGINT, SIGHUP, SIGTERM, SIGQUIT};

volatile sig_atomic_t g_break = 0;
volatile sig_atomic_t g_ending_signal = 0;
sigset_t g_wait_mask;

extern "C" void RecordSignal(int signo) {
    if (signo == SIGINT) {
        g_break = 1;
    } else {
        g_ending_signal = signo;
    }
}

}  // namespace

void InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = RecordSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a wait in progress ends with EINTR

    sigset_t ours;
    sigemptyset(&ours);
    for (const int signo : kCaught) {
        // A signal that was ignored when the program started (nohup, a background job) stays
        // ignored.
        struct sigaction previous {};
        if (sigaction(signo, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        sigaction(signo, &action, nullptr);
        sigaddset(&ours, signo);
    }
    sigprocmask(SIG_BLOCK, &ours, &g_wait_mask);
    for (const int signo : kCaught) {
        if (sigismember(&ours, signo) == 1) sigdelset(&g_wait_mask, signo);
    }
}

const sigset_t* WaitMask() { return &g_wait_mask; }

void TakePendingSignals() {
    sigset_t pending;
    if (sigpending(&pending) != 0) return;
    bool any = false;
    for (const int signo : kCaught)
        any = any || sigismember(&pending, signo) == 1;
    if (!any) return;
    // Unblocking delivers the pending signals before sigprocmask returns.
    sigset_t working;
    sigprocmask(SIG_SETMASK, &g_wait_mask, &working);
    sigprocmask(SIG_SETMASK, &working, nullptr);
}

bool BreakRequested() { return g_break != 0; }

void EndIfSignalled() {
    const int signo = g_ending_signal;
    if (signo != 0) std::exit(128 + signo);
}

void EndAsHungUp() { std::exit(128 + SIGHUP); }

}  // namespace waypoint::console
