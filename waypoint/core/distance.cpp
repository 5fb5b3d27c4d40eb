#include "core/distance.hpp"

#include "core/map_point.hpp"
#include "core/number_output.hpp"
#include "core/places.hpp"

namespace waypoint {

Distance MeasureDistance(const MapPoint& departure, const MapPoint& destination) {
    // Destination minus departure, in light years, each squared; the sum is stored, then its root.
    const Extended dx = kSectorSize * (destination.x.Value() - departure.x.Value());
    const Extended dy = kSectorSize * (destination.y.Value() - departure.y.Value());
    Distance d;
    d.squared = Real::Store(dx * dx + dy * dy, places::kStoreDistanceSquared);
    d.length = Real::Store(Sqrt(d.squared.Value()), places::kStoreDistance);
    return d;
}

std::string DistanceText(const Distance& distance) {
    return "Distance " + FormatNumber(distance.length, 6, 2) + " l.y.";
}

}  // namespace waypoint
