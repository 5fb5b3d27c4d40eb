#pragma once

#include <cstdint>

namespace waypoint {

// Where a run-time error was detected, printed as SSSS:OOOO. Every check site of the program has
// its own constant place (see places.hpp).
struct Place {
    std::uint16_t segment;
    std::uint16_t offset;
};

// Called once, just before a run-time error report is written, so that pending screen output
// is out first and the screen layer can tidy up.
using RunErrorHook = void (*)();
void SetRunErrorHook(RunErrorHook hook);

// Writes "Runtime error NNN at SSSS:OOOO.\r\n" to standard output and ends the process through
// the normal exit with `number` as its status. (The fuzz targets link a RunError of their own
// in place of this one, which throws; see fuzz/run_error_throwing.hpp.)
[[noreturn]] void RunError(int number, Place place);

}  // namespace waypoint
