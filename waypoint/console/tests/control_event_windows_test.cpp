// The console's control events, delivered to their handler as the system delivers them, on a
// thread of their own: Ctrl-Break asks for the break, Ctrl-C is no event of the dialogue's, and
// the closing of the console window, log-off and shutdown end the program through the normal
// exit with the status of the hang-up and termination signals.

#include <windows.h>

#include <cstdint>
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/signals.hpp"
#include "platform/windows/control_event.hpp"

namespace waypoint::console {
namespace {

DWORD WINAPI Deliver(void* event) {
    OnControlEvent(static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(event)));
    return 0;
}

// Delivers `event` on a thread of its own, waits until the handler has recorded it, and acts on
// it as the wait for a key does; the program ends there, or else with status 0.
[[noreturn]] void DeliverAndAct(DWORD event) {
    InstallSignalHandlers();
    const HANDLE thread = CreateThread(nullptr, 0, Deliver,
                                       reinterpret_cast<void*>(std::uintptr_t{event}), 0, nullptr);
    if (thread == nullptr) std::exit(2);
    WaitForSingleObject(ControlEventSignal(), INFINITE);
    ActOnSignals();
    std::exit(0);
}

TEST(ControlEvents, EndingEventsEndTheRunWithTheirStatus) {
    const struct {
        const char* what;
        DWORD event;
        int status;
    } cases[] = {
        {"console window closed", CTRL_CLOSE_EVENT, 129},
        {"log-off", CTRL_LOGOFF_EVENT, 143},
        {"shutdown", CTRL_SHUTDOWN_EVENT, 143},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(DeliverAndAct(c.event), testing::ExitedWithCode(c.status), "");
    }
}

TEST(ControlEvents, BreakIsAskedForAndCtrlCChangesNothing) {
    InstallSignalHandlers();
    EXPECT_EQ(OnControlEvent(CTRL_C_EVENT), TRUE);
    EXPECT_FALSE(BreakRequested());
    EXPECT_EQ(OnControlEvent(CTRL_BREAK_EVENT), TRUE);
    EXPECT_TRUE(BreakRequested());
    EXPECT_EQ(WaitForSingleObject(ControlEventSignal(), 0), WAIT_OBJECT_0);
}

}  // namespace
}  // namespace waypoint::console
