#pragma once

// What the dialogue needs from the computing core, in the order it uses it. Every function here
// may end the process with a run-time error report (RunError).

#include <string>

#include "line_source.hpp"
#include "real.hpp"

namespace waypoint {

// A point of the galaxy map, in map units.
struct MapPoint {
    Real x;
    Real y;
};

// The four answers of the dialogue; each is its own check site.
enum class Answer { DepartureX, DepartureY, DestinationX, DestinationY };

// Reads one number from `in` as the dialogue's number input does (blank and empty lines skipped,
// the rest of the line discarded) and stores it. A malformed answer, one beyond the extended
// range, and end of input while waiting are error 106; an answer that does not fit a Real is
// error 205. Each answer reports at its own places (places.hpp).
Real ReadAnswer(LineSource& in, Answer which);

struct Distance {
    Real squared;  // D squared, light years squared
    Real length;   // D, light years
};

// D squared and D between the two points, in light years, each stored as it is computed.
// Error 205 when D squared does not fit a Real.
Distance MeasureDistance(const MapPoint& departure, const MapPoint& destination);

// "Distance  40.00 l.y." (no line end).
std::string DistanceText(const Distance& distance);

// The point that splits the trip into two legs of equal length, each the smallest whole multiple
// of 660 light years above the distance. Ends with error 215 or 201 (places.hpp, segment 0003)
// when the legs are too long for the integer arithmetic: from 49 x 660 light years on.
MapPoint IntermediatePoint(const MapPoint& departure, const MapPoint& destination,
                           const Distance& distance);

// "Intermediate point is [   67,  -47]" (no line end).
std::string IntermediatePointText(const MapPoint& point);

}  // namespace waypoint
