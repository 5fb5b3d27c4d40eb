#pragma once

#include <cstdint>

namespace waypoint {

// A check site: the run-time error it reports and where it lies, printed as SSSS:OOOO. Every
// check site of the program has its own constant place, which names its error number too (see
// places.hpp), so a report can only ever pair a site with its own number.
struct Place {
    int number;  // the run-time error, also the exit status
    std::uint16_t segment;
    std::uint16_t offset;

    friend constexpr bool operator==(const Place&, const Place&) = default;
};

// Called once, just before a run-time error report is written, so that pending screen output
// is out first and the screen layer can tidy up.
using RunErrorHook = void (*)();
void SetRunErrorHook(RunErrorHook hook);

// Writes "Runtime error NNN at SSSS:OOOO.\r\n" for `place` to standard output and ends the
// process through the normal exit with the place's error number as its status. A report that
// standard output cannot take, but for a pipe that nothing reads, is said on standard error:
// "waypoint: could not write the run-time error report to standard output". (The fuzz
// targets link a RunError of their own in place of this one, which throws; see
// fuzz/run_error_throwing.hpp.)
[[noreturn]] void RunError(Place place);

}  // namespace waypoint
