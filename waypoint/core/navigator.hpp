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
// the rest of the line discarded) and stores it. End of input while waiting is error 106.
Real ReadAnswer(LineSource& in, Answer which);

struct Distance {
    Real squared;  // D squared, light years squared
    Real length;   // D, light years
};

// D squared and D between the two points, in light years.
Distance MeasureDistance(const MapPoint& departure, const MapPoint& destination);

// "Distance  40.00 l.y." (no line end).
std::string DistanceText(const Distance& distance);

// The point that splits the trip into two legs of equal length, each the smallest whole multiple
// of 660 light years above the distance.
MapPoint IntermediatePoint(const MapPoint& departure, const MapPoint& destination,
                           const Distance& distance);

// "Intermediate point is [   67,  -47]" (no line end).
std::string IntermediatePointText(const MapPoint& point);

}  // namespace waypoint
