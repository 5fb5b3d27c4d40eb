#pragma once

// Windows form of RunInChild (child_process.hpp). There is no fork here, so the child is this
// test program started again for the running test alone: it runs the test up to the same call of
// RunInChild, runs that call's body with standard output on a pipe to the parent, and ends.
// The calls before it return at once in the child, so the test must not depend on them to get
// there (the tests here only check their results with EXPECT_...). The child's own output
// (GoogleTest's) goes to the null device.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace waypoint::test_support {

// Set in the child's environment: "CALL HANDLE", the call to run and the pipe to write to.
inline constexpr char kChildVariable[] = "WAYPOINT_TEST_CHILD";

// The number of this call of RunInChild within the running test, from 0.
inline int RunInChildCall(std::string& test) {
    static std::string counted_test;
    static int calls = 0;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    test = info == nullptr ? "" : std::string(info->test_suite_name()) + "." + info->name();
    if (test != counted_test) {
        counted_test = test;
        calls = 0;
    }
    return calls++;
}

inline ChildResult RunInChild(const std::function<void()>& body) {
    ChildResult result;
    std::string test;
    const int call = RunInChildCall(test);

    char value[64];
    const DWORD length = GetEnvironmentVariableA(kChildVariable, value, sizeof value);
    if (length > 0 && length < sizeof value) {
        int wanted = -1;
        unsigned long long handle = 0;
        if (std::sscanf(value, "%d %llu", &wanted, &handle) == 2 && wanted == call) {
            // Standard output becomes the pipe, in text mode as a program's standard output is.
            std::fflush(stdout);
            const int fd = _open_osfhandle(static_cast<std::intptr_t>(handle), _O_WRONLY);
            if (fd < 0 || _dup2(fd, _fileno(stdout)) != 0) std::_Exit(126);
            _setmode(_fileno(stdout), _O_TEXT);
            body();
            std::fflush(stdout);
            std::_Exit(0);  // the body returned: status 0, as a run that did not fail
        }
        return result;
    }

    std::fflush(stdout);
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (CreatePipe(&read_end, &write_end, &inherit, 0) == 0) return result;
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    HANDLE null_device =
        CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherit, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);

    char self[MAX_PATH];
    const DWORD self_length = GetModuleFileNameA(nullptr, self, sizeof self);
    // Test names hold no blanks or quotes.
    std::string command_line = "\"";
    command_line.append(self, self_length);
    command_line += "\" --gtest_filter=";
    command_line += test;
    std::string child_value = std::to_string(call);
    child_value += ' ';
    child_value += std::to_string(
        static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(write_end)));
    SetEnvironmentVariableA(kChildVariable, child_value.c_str());

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = null_device;
    startup.hStdOutput = null_device;
    startup.hStdError = null_device;
    PROCESS_INFORMATION process{};
    const bool started =
        CreateProcessA(self, command_line.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr,
                       nullptr, &startup, &process) != 0;
    SetEnvironmentVariableA(kChildVariable, nullptr);
    CloseHandle(write_end);
    if (null_device != INVALID_HANDLE_VALUE) CloseHandle(null_device);

    if (started) {
        char buffer[512];
        DWORD n = 0;
        while (ReadFile(read_end, buffer, sizeof buffer, &n, nullptr) != 0 && n > 0) {
            result.output.append(buffer, n);
        }
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        // Exit codes from 0xC0000000 up are the system's reports of a crash.
        if (GetExitCodeProcess(process.hProcess, &code) != 0 && code < 0xC0000000u) {
            result.exited = true;
            result.status = static_cast<int>(code);
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(read_end);
    return result;
}

}  // namespace waypoint::test_support
