// Windows form of program_run.cpp: the program is started with CreateProcess, its standard
// output and standard error read from pipes, its exit status taken from GetExitCodeProcess.
//
// The child is started without a console of its own (DETACHED_PROCESS), as a program started
// from a script or a service is; with no console it cannot open one by accident either.
//
// The start takes its texts in UTF-16, so that a build folder with a letter outside ASCII works:
// the program's path comes from the build (UTF-8); the folder and the arguments are what this
// process's C library takes as file names (the ANSI code page), and the child's C library turns
// them back into the same bytes.
#include "program_run.hpp"

#include <windows.h>

#include <cstdio>

namespace {

// Quotes one argument so that the child's C runtime splits the command line back into the same
// text: blanks and tabs are protected by double quotes, a double quote is escaped with a
// backslash, and backslashes are doubled only where they stand before a double quote.
std::string QuoteArgument(const std::string& arg) {
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) {
        return arg;
    }
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            quoted.append(backslashes * 2 + 1, '\\');
        } else {
            quoted.append(backslashes, '\\');
        }
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    quoted += '"';
    return quoted;
}

std::string ReadAll(HANDLE pipe) {
    std::string text;
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(pipe, chunk, sizeof chunk, &got, nullptr) && got > 0) {
        text.append(chunk, got);
    }
    return text;
}

// An inheritable pipe: the child gets the write end, this process keeps the read end.
bool MakePipe(HANDLE& read_end, HANDLE& write_end) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    if (!CreatePipe(&read_end, &write_end, &inherit, 0)) {
        return false;
    }
    return SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0) != 0;
}

// `text` in UTF-16, from the code page it is in.
std::wstring Widen(const std::string& text, UINT code_page) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int wide_size = MultiByteToWideChar(code_page, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
    MultiByteToWideChar(code_page, 0, text.data(), size, wide.data(), wide_size);
    return wide;
}

// Starts the child. Under Wine on a busy machine a start now and then fails and the same start
// succeeds a moment later; it is tried a few times, and each failure is told on standard error
// with its error code, so that a run which still fails says why.
bool StartProcess(const std::string& program, std::wstring& command_line, const std::string& folder,
                  STARTUPINFOW& startup, PROCESS_INFORMATION& process) {
    const std::wstring wide_program = Widen(program, CP_UTF8);
    const std::wstring wide_folder = Widen(folder, CP_ACP);
    constexpr int kTries = 3;
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        if (CreateProcessW(wide_program.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                           DETACHED_PROCESS, nullptr, wide_folder.c_str(), &startup,
                           &process) != 0) {
            return true;
        }
        std::fprintf(stderr, "CreateProcess of %s failed (try %d of %d), error %lu\n",
                     program.c_str(), attempt, kTries, GetLastError());
        Sleep(500);
    }
    return false;
}

}  // namespace

ProgramRun RunCommand(const std::string& folder, const std::vector<std::string>& argv,
                      const RunOptions& options) {
    ProgramRun run;
    // An address-space limit is a POSIX resource limit; a run that asks for one fails here
    // rather than running without it.
    if (options.address_space_limit != 0) {
        return run;
    }
    const char* stdout_path = options.stdout_path;
    HANDLE out_read = nullptr;
    HANDLE out_write = nullptr;
    HANDLE err_read = nullptr;
    HANDLE err_write = nullptr;
    if (!MakePipe(out_read, out_write) || !MakePipe(err_read, err_write)) {
        return run;
    }
    HANDLE out_target = out_write;
    if (stdout_path != nullptr) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        out_target = CreateFileA(stdout_path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 &inherit, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    // The child reads nothing; it gets the null device as standard input.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE in_null = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);

    // The program's path, then the arguments.
    std::wstring command_line = Widen(QuoteArgument(argv[0]), CP_UTF8);
    for (std::size_t i = 1; i < argv.size(); ++i) {
        command_line += L' ';
        command_line += Widen(QuoteArgument(argv[i]), CP_ACP);
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in_null;
    startup.hStdOutput = out_target;
    startup.hStdError = err_write;
    PROCESS_INFORMATION process{};
    const bool started = out_target != INVALID_HANDLE_VALUE &&
                         StartProcess(argv[0], command_line, folder, startup, process);

    // Only the child holds the write ends now, so the reads below end when it exits.
    CloseHandle(out_write);
    CloseHandle(err_write);
    if (stdout_path != nullptr && out_target != INVALID_HANDLE_VALUE) {
        CloseHandle(out_target);
    }
    if (in_null != INVALID_HANDLE_VALUE) {
        CloseHandle(in_null);
    }
    if (started) {
        // The outputs here are small: reading one pipe to its end and then the other cannot block.
        run.out = ReadAll(out_read);
        run.err = ReadAll(err_read);
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        if (GetExitCodeProcess(process.hProcess, &code)) {
            run.status = static_cast<int>(code);
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(out_read);
    CloseHandle(err_read);
    return run;
}

ProgramRun RunStanding(const std::string& folder, const std::vector<std::string>& args,
                       const RunOptions& options) {
    std::vector<std::string> argv{STANDING_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunCommand(folder, argv, options);
}
