#pragma once

// The distance between departure and destination, and its line of the dialogue.

#include <string>

#include "core/map_point.hpp"
#include "core/real.hpp"

namespace waypoint {

struct Distance {
    Real squared;  // D squared, light years squared
    Real length;   // D, light years
};

// D squared and D between the two points, in light years, each stored as it is computed.
// Error 205 when D squared does not fit a Real.
Distance MeasureDistance(const MapPoint& departure, const MapPoint& destination);

// "Distance  40.00 l.y." (no line end).
std::string DistanceText(const Distance& distance);

}  // namespace waypoint
