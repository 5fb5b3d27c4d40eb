/*
 * Checks that RunError prints a report and ends the process with the place's error number as exit
 * status. Each call runs in a child process, whose output and status are then compared.
 */
#include "core/run_error.hpp"

#include <cstdio>

#include <gtest/gtest.h>

#include "child_process.hpp"

namespace waypoint {
namespace {

struct ReportCase {
    Place place;
    const char* text;
};

// The error number is decimal, padded to three digits; the two words after it are four uppercase
// hexadecimal digits each.
const ReportCase kReports[] = {
    {{106, 0x0001, 0x0002}, "Runtime error 106 at 0001:0002.\r\n"},
    {{205, 0x0002, 0x0001}, "Runtime error 205 at 0002:0001.\r\n"},
    {{215, 0x0003, 0x000A}, "Runtime error 215 at 0003:000A.\r\n"},
    {{201, 0xABCD, 0xEF01}, "Runtime error 201 at ABCD:EF01.\r\n"},
    {{5, 0, 0}, "Runtime error 005 at 0000:0000.\r\n"},
};

TEST(RunError, ReportAndStatus) {
    for (const auto& c : kReports) {
        const auto child = test_support::RunInChild([&c] { RunError(c.place); });
        EXPECT_TRUE(child.exited);
        EXPECT_EQ(child.status, c.place.number);
        EXPECT_EQ(child.output, c.text);
    }
}

// Output still buffered when the error strikes comes out first, and the hook runs before the
// report.
TEST(RunError, HookRunsFirstAndPendingOutputIsFlushed) {
    // The hook is set inside the child, so it does not carry over into the test process.
    const auto child = test_support::RunInChild([] {
        std::fputs("pending ", stdout);
        SetRunErrorHook([] { std::fputs("hook ", stdout); });
        RunError(Place{215, 0x0003, 0x0001});
    });
    EXPECT_EQ(child.status, 215);
    EXPECT_EQ(child.output, "pending hook Runtime error 215 at 0003:0001.\r\n");
}

}  // namespace
}  // namespace waypoint
