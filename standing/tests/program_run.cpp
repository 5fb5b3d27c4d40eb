#include "program_run.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

std::string ReadAll(int fd) {
    std::string text;
    char chunk[4096];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got > 0) {
            text.append(chunk, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    return text;
}

}  // namespace

ProgramRun RunCommand(const std::string& folder, const std::vector<std::string>& argv,
                      const RunOptions& options) {
    ProgramRun run;
    int out_pipe[2];
    int err_pipe[2];
    if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) {
        return run;
    }
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        // Only async-signal-safe calls from here to exec.
        int out_fd = out_pipe[1];
        if (options.stdout_path != nullptr) {
            out_fd = open(options.stdout_path, O_WRONLY);
        }
        if (options.address_space_limit != 0) {
            const rlimit limit{options.address_space_limit, options.address_space_limit};
            if (setrlimit(RLIMIT_AS, &limit) != 0) {
                _exit(127);
            }
        }
        if (out_fd < 0 || dup2(out_fd, STDOUT_FILENO) < 0 || dup2(err_pipe[1], STDERR_FILENO) < 0 ||
            chdir(folder.c_str()) != 0) {
            _exit(127);
        }
        execv(args[0], args.data());
        _exit(127);
    }
    close(out_pipe[1]);
    close(err_pipe[1]);
    if (child > 0) {
        // The outputs here are small: reading one pipe to its end and then the other cannot block.
        run.out = ReadAll(out_pipe[0]);
        run.err = ReadAll(err_pipe[0]);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    close(out_pipe[0]);
    close(err_pipe[0]);
    return run;
}

ProgramRun RunStanding(const std::string& folder, const std::vector<std::string>& args,
                       const RunOptions& options) {
    std::vector<std::string> argv = StandingCommand();
    argv.insert(argv.end(), args.begin(), args.end());
    return RunCommand(folder, argv, options);
}
