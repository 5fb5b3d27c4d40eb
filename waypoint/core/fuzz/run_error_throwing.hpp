#pragma once

// The run-time error of the fuzz targets. They link run_error_throwing.cpp in place of the
// core's run_error.cpp, so RunError throws this, with neither hook nor report nor exit: a fuzz
// target takes a run-time error as one outcome of an input and goes on with the next input in
// the same process. The shipped program never contains it.

#include "core/run_error.hpp"

namespace waypoint {

struct RunErrorThrown {
    Place place;  // with its error number
};

}  // namespace waypoint
