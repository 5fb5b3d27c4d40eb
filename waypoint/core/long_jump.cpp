#include "core/long_jump.hpp"

#include <limits>

#include "core/number_output.hpp"
#include "core/places.hpp"
#include "trigonometry/trigonometry.hpp"

namespace waypoint {
namespace {

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMaxLegCount = 65535;
constexpr std::int64_t kMaxLegLength = 65535;

// The heading from departure to destination. The comparisons are exact on the stored values;
// an axis route takes a fixed stored heading and never divides.
Real Heading(const MapPoint& from, const MapPoint& to) {
    const Extended x1 = from.x.Value();
    const Extended y1 = from.y.Value();
    const Extended x2 = to.x.Value();
    const Extended y2 = to.y.Value();
    const Place place = places::kStoreHeading;
    if (x2 == x1) {
        if (y2 > y1) return Real::Store(kPi / 2, place);
        if (y2 < y1) return Real::Store(-kPi / 2, place);
        return Real();  // same point: the heading keeps its starting value 0
    }
    if (y2 == y1) {
        return x2 > x1 ? Real::Store(0, place) : Real::Store(kPi, place);
    }
    if (x2 > x1 && y2 > y1) return Real::Store(ArcTan((y2 - y1) / (x2 - x1)), place);
    if (x2 < x1 && y2 > y1) return Real::Store(kPi - ArcTan((y2 - y1) / (x1 - x2)), place);
    if (x2 < x1 && y2 < y1) return Real::Store(kPi + ArcTan((y1 - y2) / (x1 - x2)), place);
    return Real::Store(2 * kPi - ArcTan((y1 - y2) / (x2 - x1)), place);
}

}  // namespace

Legs PlanLegs(const Real& distance) {
    const std::int32_t units = TruncateToInt32(distance.Value() / kLegUnit);
    if (units == kInt32Max) {
        RunError(places::kLegCountOverflow);
    }
    const std::int32_t count = units + 1;
    if (count < 0 || count > kMaxLegCount) {
        RunError(places::kLegCountRange);
    }
    const std::int64_t length = std::int64_t{count} * kLegUnit;
    if (length > kMaxLegLength) {
        RunError(places::kLegLengthOverflow);
    }
    const std::int64_t square = length * length;
    if (square > kInt32Max) {
        RunError(places::kLegSquareOverflow);
    }
    const std::int64_t twice_square = 2 * square;
    if (twice_square > kInt32Max) {
        RunError(places::kLegDoubleSquareOverflow);
    }
    return Legs{static_cast<std::uint16_t>(count), static_cast<std::uint16_t>(length),
                static_cast<std::int32_t>(twice_square)};
}

Real ArcCos(const Real& u) {
    const Extended v = u.Value();
    return Real::Store(ArcTan(Sqrt(1 - v * v) / v), places::kStoreArcCos);
}

// P is the apex of the isosceles triangle with base departure -> destination and two sides of
// length L, on the right of the direction of travel. With the law of cosines the apex angle is
// alpha = ArcCos(1 - D^2 / (2 L^2)), the base angle beta = (pi - alpha) / 2, and the heading to
// P is the route's heading minus beta. Every angle and offset is stored as it is computed, so
// the printed point follows the rounding of the stored values.
LongJump PlanLongJump(const MapPoint& departure, const MapPoint& destination,
                      const Distance& distance) {
    const Legs legs = PlanLegs(distance.length);
    const Extended leg = legs.length;
    const Real u =
        Real::Store(1 - distance.squared.Value() / legs.twice_square, places::kStoreCosine);
    const Real alpha = Real::Store(ArcCos(u).Value(), places::kStoreApexAngle);
    const Real beta = Real::Store((kPi - alpha.Value()) / 2, places::kStoreBaseAngle);
    const Real phi = Heading(departure, destination);
    const Real theta = Real::Store(phi.Value() - beta.Value(), places::kStoreLegHeading);
    const Real dx = Real::Store(leg * Cos(theta.Value()), places::kStoreOffsetX);
    const Real dy = Real::Store(leg * Sin(theta.Value()), places::kStoreOffsetY);
    // Int(): the fraction cut off toward zero, the result still a real.
    const Extended x = departure.x.Value() + Trunc(dx.Value() / kSectorSize);
    const Extended y = departure.y.Value() + Trunc(dy.Value() / kSectorSize);
    return LongJump{
        MapPoint{Real::Store(x, places::kStorePointX), Real::Store(y, places::kStorePointY)}, legs};
}

std::string PointCoordinateText(const Real& coordinate) { return FormatNumber(coordinate, 5, 0); }

std::string IntermediatePointText(const MapPoint& point) {
    return "Intermediate point is [" + PointCoordinateText(point.x) + "," +
           PointCoordinateText(point.y) + "]";
}

}  // namespace waypoint
