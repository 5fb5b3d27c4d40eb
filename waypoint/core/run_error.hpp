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
// the normal exit with `number` as its status.
[[noreturn]] void RunError(int number, Place place);

// What RunError throws instead, with neither hook nor report nor exit, once ThrowRunErrors() has
// been called. Only the fuzz targets call it: they take a run-time error as one outcome of an
// input and go on with the next input in the same process.
struct RunErrorThrown {
    int number;
    Place place;
};
void ThrowRunErrors();

}  // namespace waypoint
