#include "program_run.hpp"

#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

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

// A pseudo-terminal whose output reaches the master as the program wrote it: no line-end
// translation. The master is kept only by the caller, the slave only by the child.
bool OpenTerminal(int& master, int& slave) {
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        return false;
    }
    termios settings{};
    if (tcgetattr(slave, &settings) != 0) {
        return false;
    }
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    return tcsetattr(slave, TCSANOW, &settings) == 0 && fcntl(master, F_SETFD, FD_CLOEXEC) == 0 &&
           fcntl(slave, F_SETFD, FD_CLOEXEC) == 0;
}

// The environment of this process, with LC_ALL set to `locale` and LC_CTYPE, LANG and LOCPATH
// taken out, then LANG and LOCPATH set where they are given.
std::vector<std::string> EnvironmentWithLocale(const RunOptions& options) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, "LC_ALL=", 7) != 0 && std::strncmp(*entry, "LC_CTYPE=", 9) != 0 &&
            std::strncmp(*entry, "LANG=", 5) != 0 && std::strncmp(*entry, "LOCPATH=", 8) != 0) {
            environment.emplace_back(*entry);
        }
    }
    environment.push_back(std::string("LC_ALL=") + options.locale);
    if (options.lang != nullptr) {
        environment.push_back(std::string("LANG=") + options.lang);
    }
    if (options.locale_path != nullptr) {
        environment.push_back(std::string("LOCPATH=") + options.locale_path);
    }
    return environment;
}

std::vector<char*> Pointers(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (const std::string& text : texts) {
        pointers.push_back(const_cast<char*>(text.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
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
    if (options.stdout_terminal) {
        // The terminal's master and slave take the places of the output pipe's two ends.
        close(out_pipe[0]);
        close(out_pipe[1]);
        if (!OpenTerminal(out_pipe[0], out_pipe[1])) {
            close(err_pipe[0]);
            close(err_pipe[1]);
            return run;
        }
    }
    std::vector<char*> args = Pointers(argv);
    const std::vector<std::string> environment =
        options.locale != nullptr ? EnvironmentWithLocale(options) : std::vector<std::string>{};
    std::vector<char*> envp = Pointers(environment);

    const pid_t child = fork();
    if (child == 0) {
        // Only async-signal-safe calls from here to exec.
        int out_fd = out_pipe[1];
        if (options.stdout_path != nullptr) {
            out_fd = open(options.stdout_path, O_WRONLY);
        } else if (options.stdout_fd >= 0) {
            out_fd = options.stdout_fd;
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
        execve(args[0], args.data(), options.locale != nullptr ? envp.data() : environ);
        _exit(127);
    }
    close(out_pipe[1]);
    close(err_pipe[1]);
    if (child > 0) {
        // The outputs here are small: reading one pipe to its end and then the other cannot block.
        // A terminal's master reads to EIO once the program, its only writer, has gone.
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
