// Properties of the intermediate point over many random routes (a fixed seed, so every run checks
// the same routes): from the printed point both legs are L long, within the rounding of whole
// map units, and the point lies to the right of the direction of travel. Single worked routes
// can miss a wrong sign or quadrant of a heading; a few thousand routes in every direction
// cannot.

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "core/long_jump.hpp"
#include "core/map_point.hpp"
#include "core/places.hpp"
#include "from_double.hpp"

namespace waypoint {
namespace {

constexpr Place kTestPlace{places::kRealOverflow, 0x00BC, 0x0001};
constexpr int kRoutes = 5000;
// Longest route the leg computation accepts is just below 49 x 660 light years.
constexpr double kLongestRoute = 49.0 * kLegUnit / kSectorSize - 1;  // map units

// Each printed coordinate is the departure's plus an offset cut toward zero (less than one map
// unit off) and then rounded to a whole number (half a unit more): 1.5 map units per axis.
const double kLegTolerance = 1.5 * std::numbers::sqrt2 * kSectorSize + 1e-6;

// A stored real as a double: exact, a real having 40 significant bits.
double ToDouble(const Real& r) {
    if (r.IsZero()) return 0;
    const int scale = r.BiasedExponent() - Real::kExponentBias - Real::kFractionBits;
    const double magnitude = std::ldexp(static_cast<double>(r.Significand()), scale);
    return r.Sign() ? -magnitude : magnitude;
}

Real Store(double v) { return Real::Store(test_support::FromDouble(v), kTestPlace); }

struct Route {
    double x1, y1, x2, y2;
};

// Routes of every heading and length: fractional or whole coordinates, some straight along an
// axis, some very short.
Route RandomRoute(std::mt19937_64& rng) {
    std::uniform_real_distribution<double> coordinate(-5000, 5000);
    std::uniform_real_distribution<double> heading(0, 2 * std::numbers::pi);
    std::uniform_int_distribution<int> kind(0, 15);
    const int k = kind(rng);
    std::uniform_real_distribution<double> length(0, k == 0 ? 5 : kLongestRoute);
    Route r{};
    r.x1 = coordinate(rng);
    r.y1 = coordinate(rng);
    const double a = heading(rng);
    const double l = length(rng);
    r.x2 = r.x1 + l * std::cos(a);
    r.y2 = r.y1 + l * std::sin(a);
    if (k == 1 || k == 2) r.x2 = r.x1;  // straight up or down
    if (k == 3 || k == 4) r.y2 = r.y1;  // straight left or right
    if (k >= 8) {
        r.x1 = std::round(r.x1);
        r.y1 = std::round(r.y1);
        r.x2 = std::round(r.x2);
        r.y2 = std::round(r.y2);
    }
    return r;
}

TEST(LegProperty, EqualLegsToTheRightOfTravel) {
    std::mt19937_64 rng(20240605);
    int checked_side = 0;
    for (int i = 0; i < kRoutes; ++i) {
        const Route r = RandomRoute(rng);
        const MapPoint from{Store(r.x1), Store(r.y1)};
        const MapPoint to{Store(r.x2), Store(r.y2)};
        const Distance d = MeasureDistance(from, to);
        // The smallest whole multiple of 660 light years above the distance, worked out here
        // rather than taken from the code under test.
        const double leg = 660.0 * (std::floor(ToDouble(d.length) / 660.0) + 1);
        const std::string line = IntermediatePointText(PlanLongJump(from, to, d).point);
        long px = 0;
        long py = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "Intermediate point is [%ld,%ld]", &px, &py), 2)
            << line;

        const double ax = ToDouble(from.x), ay = ToDouble(from.y);
        const double bx = ToDouble(to.x), by = ToDouble(to.y);
        const double first = kSectorSize * std::hypot(px - ax, py - ay);
        const double second = kSectorSize * std::hypot(bx - px, by - py);
        const std::string route = "route " + std::to_string(i) + " (" + std::to_string(ax) + ", " +
                                  std::to_string(ay) + ") to (" + std::to_string(bx) + ", " +
                                  std::to_string(by) + "): " + line;
        ASSERT_NEAR(first, leg, kLegTolerance) << route;
        ASSERT_NEAR(second, leg, kLegTolerance) << route;

        // Right of travel: the cross product of the route and the way to the point is negative
        // (x to the right, y upwards). The point lies at least 0.86 L off the route, far more
        // than the rounding, so the sign is certain wherever the route has a direction.
        if (ax != bx || ay != by) {
            const double cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
            ASSERT_LT(cross, 0) << route;
            ++checked_side;
        }
    }
    EXPECT_GT(checked_side, kRoutes * 9 / 10);
}

}  // namespace
}  // namespace waypoint
