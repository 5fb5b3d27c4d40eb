// Runs the built standing program as a user would: in a given folder, with given arguments,
// standard output and standard error captured (or standard output sent to a file of choice).
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
  std::string out;   // everything written to standard output
  std::string err;   // everything written to standard error
  int status = -1;   // exit status, or -1 when the program did not exit normally
};

// `folder` becomes the program's working directory. With `stdout_path` set, standard output
// goes to that file (opened for writing) instead of being captured.
ProgramRun RunStanding(const std::string& folder, const std::vector<std::string>& args,
                       const char* stdout_path = nullptr);

// Runs the program argv[0] (a path) with the arguments argv[1...].
ProgramRun RunCommand(const std::string& folder, const std::vector<std::string>& argv,
                      const char* stdout_path = nullptr);
