#pragma once

// Runs the built standing program as a user would: in a given folder, with given arguments,
// standard output and standard error captured (or standard output sent to a file of choice).

#include <string>
#include <vector>

struct ProgramRun {
    std::string out;  // everything written to standard output
    std::string err;  // everything written to standard error
    int status = -1;  // exit status, or -1 when the program did not exit normally
};

struct RunOptions {
    // When set, standard output goes to this file (opened for writing) instead of being captured.
    const char* stdout_path = nullptr;
    // When nonzero, the program's address space is limited to this many bytes (RLIMIT_AS).
    unsigned long address_space_limit = 0;
    // POSIX only. When set, standard output is a pseudo-terminal, whose output the run captures
    // as the terminal receives it (its output processing off, so line feeds stay line feeds).
    bool stdout_terminal = false;
    // POSIX only. When set, the program runs with LC_ALL set to this, and no LC_CTYPE, nor LANG
    // unless `lang` is given.
    const char* locale = nullptr;
    // POSIX only. With `locale` set: LANG is set to this too.
    const char* lang = nullptr;
    // POSIX only. With `locale` set: LOCPATH is set to this, the folder of locales made for the
    // test; else none is passed on.
    const char* locale_path = nullptr;
    // POSIX only. When 0 or more, standard output is this descriptor, which the caller keeps and
    // reads; the run then captures nothing of standard output.
    int stdout_fd = -1;
};

// A cross build's tests run under an emulator (qemu-user), which must start the program under
// test too: the emulator's command words, then nullptr. Only nullptr in a native build.
inline constexpr const char* kEmulator[] = {STANDING_EMULATOR nullptr};
inline constexpr bool kEmulated = kEmulator[0] != nullptr;

// The command that starts the built standing: the emulator's words, if any, then its path.
inline std::vector<std::string> StandingCommand() {
    std::vector<std::string> command;
    for (const char* const* word = kEmulator; *word != nullptr; ++word)
        command.emplace_back(*word);
    command.emplace_back(STANDING_PROGRAM);
    return command;
}

// Runs the built standing with the given arguments; `folder` becomes its working directory.
ProgramRun RunStanding(const std::string& folder, const std::vector<std::string>& args,
                       const RunOptions& options = {});

// Runs the program argv[0] (a path; no emulator is put in front) with the arguments argv[1...].
ProgramRun RunCommand(const std::string& folder, const std::vector<std::string>& argv,
                      const RunOptions& options = {});
