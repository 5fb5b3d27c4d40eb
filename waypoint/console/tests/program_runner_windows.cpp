// Windows form of program_runner.cpp, for runs without a terminal only: the program is started
// with CreateProcess as a detached process (it has no console, so it takes the no-terminal
// path), with standard input and standard output on pipes. Runs on a console of their own are
// not made here; a detached process cannot be sent a break either.
#include "program_runner.hpp"

#include <windows.h>

#include <cstdio>

namespace waypoint::console::test_support {
namespace {

// Every run is bounded: the harness looks in slices and gives up after this many of them, so a
// program that hangs fails its test instead of hanging the suite.
constexpr DWORD kSliceMilliseconds = 50;
constexpr int kMaxSlices = 400;

void WriteAll(HANDLE pipe, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        DWORD n = 0;
        if (WriteFile(pipe, text.data() + done, static_cast<DWORD>(text.size() - done), &n,
                      nullptr) == 0 ||
            n == 0) {
            return;
        }
        done += n;
    }
}

// The program's path from the build, UTF-8, in UTF-16 for the start: a build folder may have a
// letter outside ASCII in its name.
std::wstring ProgramPath() {
    const std::string path = WAYPOINT_PROGRAM;
    const int size = static_cast<int>(path.size());
    const int wide_size = MultiByteToWideChar(CP_UTF8, 0, path.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.data(), size, wide.data(), wide_size);
    return wide;
}

// Starts the program. Under Wine on a busy machine a start now and then fails and the same start
// succeeds a moment later; it is tried a few times, and each failure is told on standard error
// with its error code, so that a run which still fails says why.
bool StartProcess(std::wstring& command_line, STARTUPINFOW& startup, PROCESS_INFORMATION& process) {
    const std::wstring program = ProgramPath();
    constexpr int kTries = 3;
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        if (CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                           DETACHED_PROCESS, nullptr, nullptr, &startup, &process) != 0) {
            return true;
        }
        std::fprintf(stderr, "CreateProcess of %s failed (try %d of %d), error %lu\n",
                     WAYPOINT_PROGRAM, attempt, kTries, GetLastError());
        Sleep(500);
    }
    return false;
}

// Reads whatever the program has written so far; returns whether anything was read.
bool Collect(HANDLE pipe, std::string& sink) {
    bool any = false;
    while (true) {
        DWORD available = 0;
        if (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) == 0 || available == 0) {
            return any;
        }
        char buffer[4096];
        DWORD n = 0;
        if (ReadFile(pipe, buffer, sizeof buffer < available ? sizeof buffer : available, &n,
                     nullptr) == 0 ||
            n == 0) {
            return any;
        }
        sink.append(buffer, n);
        any = true;
    }
}

// An inheritable pipe; the end that stays with the harness is made not inheritable.
bool MakePipe(HANDLE& read_end, HANDLE& write_end, bool child_reads) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    if (CreatePipe(&read_end, &write_end, &inherit, 0) == 0) return false;
    return SetHandleInformation(child_reads ? write_end : read_end, HANDLE_FLAG_INHERIT, 0) != 0;
}

void Close(HANDLE& handle) {
    if (handle != nullptr) CloseHandle(handle);
    handle = nullptr;
}

}  // namespace

ProgramRun RunWithoutTerminal(const std::vector<Step>& steps, const PlainOptions& options) {
    ProgramRun run;
    // There is no signal to send; a run that needs one fails rather than running without it.
    for (const Step& step : steps) {
        if (step.signal != 0) return run;
    }
    HANDLE input_read = nullptr;
    HANDLE input_write = nullptr;
    HANDLE output_read = nullptr;
    HANDLE output_write = nullptr;
    HANDLE errors_read = nullptr;
    HANDLE errors_write = nullptr;
    if (!MakePipe(input_read, input_write, true) || !MakePipe(output_read, output_write, false) ||
        !MakePipe(errors_read, errors_write, false)) {
        return run;
    }
    // Standard output as the options say: the pipe, no handle at all, or a file that takes no
    // bytes (open for reading only).
    HANDLE output = output_write;
    HANDLE unwritable = nullptr;
    using Output = PlainOptions::Output;
    if (options.output == Output::kClosed) output = nullptr;
    if (options.output == Output::kFull) {
        char directory[MAX_PATH];
        char path[MAX_PATH];
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        if (GetTempPathA(MAX_PATH, directory) == 0 ||
            GetTempFileNameA(directory, "wpt", 0, path) == 0) {
            return run;
        }
        unwritable = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, &inherit,
                                 OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (unwritable == INVALID_HANDLE_VALUE) return run;
        output = unwritable;
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = options.stdin_closed ? nullptr : input_read;
    startup.hStdOutput = output;
    startup.hStdError = errors_write;
    PROCESS_INFORMATION process{};
    std::wstring command_line = L"waypoint";
    const bool started = StartProcess(command_line, startup, process);
    Close(input_read);
    Close(output_write);
    Close(errors_write);
    Close(unwritable);
    if (options.output == Output::kReaderGone) Close(output_read);
    if (!started) {
        Close(input_write);
        Close(output_read);
        Close(errors_read);
        return run;
    }

    std::size_t next_step = 0;
    std::size_t search_from = 0;
    bool exited = false;
    for (int slice = 0; slice < kMaxSlices && !exited; ++slice) {
        exited = WaitForSingleObject(process.hProcess, kSliceMilliseconds) == WAIT_OBJECT_0;
        Collect(output_read, run.screen);
        Collect(errors_read, run.errors);
        while (next_step < steps.size()) {
            const Step& step = steps[next_step];
            const std::size_t at = run.screen.find(step.await, search_from);
            if (at == std::string::npos) break;
            search_from = at + step.await.size();
            if (!step.keys.empty() && input_write != nullptr) WriteAll(input_write, step.keys);
            if (step.pause_ms > 0) Sleep(static_cast<DWORD>(step.pause_ms));
            if (step.hang_up) Close(input_write);
            ++next_step;
            if (next_step == steps.size()) Close(input_write);
        }
    }
    if (!exited) {
        run.timed_out = true;
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    // Everything the program wrote before it ended is waiting in the pipe.
    while (Collect(output_read, run.screen) || Collect(errors_read, run.errors)) {}
    run.steps_done = next_step == steps.size();
    DWORD code = 0;
    if (!run.timed_out && GetExitCodeProcess(process.hProcess, &code) != 0) {
        run.status = static_cast<int>(code);
    }
    Close(input_write);
    Close(output_read);
    Close(errors_read);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}

}  // namespace waypoint::console::test_support
