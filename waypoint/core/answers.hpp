#pragma once

// The four answers of the dialogue, each read and stored with its own error places.

#include "core/line_source.hpp"
#include "core/real.hpp"

namespace waypoint {

// The four answers of the dialogue; each is its own check site.
enum class Answer { kDepartureX, kDepartureY, kDestinationX, kDestinationY };

// Reads one number from `in` as the dialogue's number input does (blank and empty lines skipped,
// the rest of the line discarded) and stores it. A malformed answer, one beyond the extended
// range, and end of input while waiting are error 106; an answer that does not fit a Real is
// error 205. Each answer reports at its own places (places.hpp).
Real ReadAnswer(LineSource& in, Answer which);

}  // namespace waypoint
