#include "core/run_error.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace waypoint {
namespace {

RunErrorHook g_hook = nullptr;

}  // namespace

void SetRunErrorHook(RunErrorHook hook) { g_hook = hook; }

void RunError(Place place) {
    if (g_hook != nullptr) {
        RunErrorHook hook = g_hook;
        g_hook = nullptr;  // a failure inside the hook must not come back here
        hook();
    }
    char text[48];
    const int length =
        std::snprintf(text, sizeof text, "Runtime error %03d at %04X:%04X.\r\n", place.number,
                      static_cast<unsigned>(place.segment), static_cast<unsigned>(place.offset));
#ifdef _WIN32
    // The report carries its own CR LF; standard output in text mode would turn its LF into a
    // second CR LF.
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    // The status stays the error number either way; a report that standard output refuses (a
    // full disk, a closed descriptor) is said on standard error, so that the run does not end
    // in silence. A pipe that nothing reads any more wants nothing, and is told nothing.
    errno = 0;
    const bool written = length > 0 &&
                         std::fwrite(text, 1, static_cast<std::size_t>(length), stdout) ==
                             static_cast<std::size_t>(length) &&
                         std::fflush(stdout) == 0;
    if (!written && errno != EPIPE) {
        std::fputs("waypoint: could not write the run-time error report to standard output\n",
                   stderr);
    }
    std::exit(place.number);
}

}  // namespace waypoint
