#pragma once

// Runs a piece of code in a child process and captures what it writes to standard output, so
// that code which ends the process (a run-time error report) can be checked byte for byte.

#include <string>

namespace waypoint::test_support {

struct ChildResult {
    bool exited = false;  // ended through exit (not a signal)
    int status = -1;      // its exit status
    std::string output;   // everything it wrote to standard output
};

}  // namespace waypoint::test_support

#ifdef _WIN32
#include "child_process_windows.hpp"
#else

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace waypoint::test_support {

inline ChildResult RunInChild(const std::function<void()>& body) {
    ChildResult result;
    std::fflush(stdout);
    int fds[2];
    if (pipe(fds) != 0) return result;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return result;
    }
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDOUT_FILENO);
        close(fds[1]);
        body();
        std::fflush(stdout);
        _exit(0);  // the body returned: status 0, as a run that did not fail
    }
    close(fds[1]);
    char buffer[512];
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) {
        result.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int wstatus = 0;
    if (waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus)) {
        result.exited = true;
        result.status = WEXITSTATUS(wstatus);
    }
    return result;
}

}  // namespace waypoint::test_support

#endif
