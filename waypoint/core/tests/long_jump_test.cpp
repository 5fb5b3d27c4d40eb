#include "core/long_jump.hpp"

#include <cstdio>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "child_process.hpp"
#include "core/places.hpp"
#include "extended_print.hpp"
#include "from_double.hpp"

namespace waypoint {
namespace {

constexpr Place kTestPlace{places::kRealOverflow, 0x00BB, 0x0001};

Extended X(double v) { return test_support::FromDouble(v); }

Real R(double v) { return Real::Store(X(v), kTestPlace); }

MapPoint Point(double x, double y) { return MapPoint{R(x), R(y)}; }

struct RouteCase {
    MapPoint departure;
    MapPoint destination;
    const char* distance;
    const char* point;
};

const RouteCase kRoutes[] = {
    {Point(0, 0), Point(3, 4), "Distance  40.00 l.y.", "Intermediate point is [   67,  -47]"},
    {Point(10, 10), Point(-50, -80), "Distance 865.33 l.y.", "Intermediate point is [ -149,   51]"},
    {Point(-1000, 200), Point(1500, -700), "Distance 21256.53 l.y.",
     "Intermediate point is [ -555,-2485]"},
    {Point(5, 5), Point(5, 5), "Distance   0.00 l.y.", "Intermediate point is [    5,  -77]"},
    {Point(-1.5, 2), Point(2.5, -1), "Distance  40.00 l.y.", "Intermediate point is [  -49,  -65]"},
    {Point(10.5, 0), Point(93, 0), "Distance 660.00 l.y.", "Intermediate point is [   52, -159]"},
    {Point(-0.4, 5), Point(-0.4, 5), "Distance   0.00 l.y.", "Intermediate point is [   -0,  -77]"},
    // 100 map units along each axis: the offset of 50 map units lies within rounding of a
    // whole number, so the truncation follows the stored angles.
    {Point(0, 0), Point(100, 0), "Distance 800.00 l.y.", "Intermediate point is [   49, -157]"},
    {Point(0, 0), Point(0, 100), "Distance 800.00 l.y.", "Intermediate point is [  157,   49]"},
    {Point(0, 0), Point(0, -100), "Distance 800.00 l.y.", "Intermediate point is [ -157,  -50]"},
    {Point(0, 0), Point(-100, 0), "Distance 800.00 l.y.", "Intermediate point is [  -49,  157]"},
    // Just below 49 x 660 light years: the longest legs that still fit.
    {Point(0, 0), Point(4042.49, 0), "Distance 32339.92 l.y.",
     "Intermediate point is [ 2021,-3500]"},
    // The same route backwards takes the other apex.
    {Point(4042.49, 0), Point(0, 0), "Distance 32339.92 l.y.",
     "Intermediate point is [ 2021, 3500]"},
    // Straight down: dY / 8 lies within rounding of -10, so -pi/2 and 3pi/2 truncate differently.
    {Point(0, 0), Point(0, -20), "Distance 160.00 l.y.", "Intermediate point is [  -81,   -9]"},
    // Straight left: dX / 8 lies within rounding of -4, so pi and -pi truncate differently.
    {Point(0, 0), Point(-8, 0), "Distance  64.00 l.y.", "Intermediate point is [   -3,   82]"},
    // Right and down: dY / 8 lies within rounding of -99, so 2pi - ArcTan and -ArcTan differ.
    {Point(0, 0), Point(33, -99), "Distance 834.84 l.y.", "Intermediate point is [ -132,  -98]"},
    // Right and down, five legs: dX / 8 lies within rounding of -330, so the two headings differ.
    {Point(0, 0), Point(66, -363), "Distance 2951.61 l.y.", "Intermediate point is [ -329, -247]"},
    // The cosine from the stored D squared: D x D, the square of the stored root, is another
    // number and moves dX / 8 across 27.
    {Point(0.1, 0), Point(54.1, 0), "Distance 432.00 l.y.", "Intermediate point is [   27,  -77]"},
    // ArcCos stores its result only: a store of the root or the quotient inside it moves dX / 8
    // across 100.
    {Point(0, 0), Point(202, 0), "Distance 1616.00 l.y.", "Intermediate point is [  100, -225]"},
};

TEST(LongJump, Routes) {
    for (const auto& c : kRoutes) {
        const Distance d = MeasureDistance(c.departure, c.destination);
        EXPECT_EQ(DistanceText(d), c.distance) << c.point;
        EXPECT_EQ(IntermediatePointText(PlanLongJump(c.departure, c.destination, d).point), c.point)
            << c.distance;
    }
}

// Routes too long for the legs, whose distance line is printed all the same.
struct DistanceCase {
    MapPoint departure;
    MapPoint destination;
    const char* distance;
};

const DistanceCase kLongRoutes[] = {
    // D squared takes 41 bits and is rounded when stored; D is its stored value's root (.97).
    {Point(0, 0), Point(741538, 741485), "Distance 8389244.97 l.y."},
};

TEST(LongJump, LongRouteDistances) {
    for (const auto& c : kLongRoutes) {
        EXPECT_EQ(DistanceText(MeasureDistance(c.departure, c.destination)), c.distance);
    }
}

// The point keeps the departure's fraction; Int() cuts the offset toward zero.
TEST(LongJump, PointKeepsDepartureFraction) {
    const MapPoint from = Point(-1.5, 2);
    const MapPoint to = Point(2.5, -1);
    EXPECT_EQ(PlanLongJump(from, to, MeasureDistance(from, to)).point.x, R(-48.5));

    const MapPoint here = Point(-0.4, 5);
    const MapPoint p = PlanLongJump(here, here, MeasureDistance(here, here)).point;
    EXPECT_EQ(p.x, here.x);  // an offset within rounding of 0 truncates to 0
    EXPECT_EQ(p.y, R(-77));  // -660 / 8 = -82.5 contributes -82
}

TEST(LongJump, DistanceIsStored) {
    const Distance d = MeasureDistance(Point(0, 0), Point(3, 4));
    EXPECT_EQ(d.squared, R(1600));
    EXPECT_EQ(d.length, R(40));
    // D of 1234.565 is stored below the decimal value and prints as 1234.56.
    const Extended exact = Extended::FromBits(0x4009, 0x9A52147AE147AE14);  // 1234.565, 64 bits
    EXPECT_EQ(DistanceText(
                  Distance{Real::Store(exact * exact, kTestPlace), Real::Store(exact, kTestPlace)}),
              "Distance 1234.56 l.y.");
}

struct LegsCase {
    double distance;
    int count;
    int length;
    std::int32_t twice_square;
};

const LegsCase kLegs[] = {
    {0, 1, 660, 871200},         {659.99, 1, 660, 871200}, {660, 2, 1320, 3484800},
    {1319.99, 2, 1320, 3484800}, {1320, 3, 1980, 7840800}, {32339.99, 49, 32340, 2091751200},
};

TEST(LongJump, LegCountBoundaries) {
    for (const auto& c : kLegs) {
        const Legs legs = PlanLegs(R(c.distance));
        EXPECT_EQ(legs.count, c.count) << c.distance;
        EXPECT_EQ(legs.length, c.length) << c.distance;
        EXPECT_EQ(legs.twice_square, c.twice_square) << c.distance;
    }
}

// The integer checks, in the order they run, each at its own place.
struct LegFailureCase {
    double distance;
    int status;
    const char* report;
};

const LegFailureCase kLegFailures[] = {
    {49 * 660, 215, "Runtime error 215 at 0003:0005.\r\n"},        // N = 50: 2 x L^2 too large
    {70 * 660 + 0.5, 215, "Runtime error 215 at 0003:0004.\r\n"},  // N = 71: L^2 too large
    {99 * 660, 215, "Runtime error 215 at 0003:0003.\r\n"},        // N = 100: L above 65535
    // The edge of the leg count's range: N = 65535 lies in it and fails at the length after it.
    {65534.0 * 660, 215, "Runtime error 215 at 0003:0003.\r\n"},
    {65535.0 * 660 - 0.8, 215, "Runtime error 215 at 0003:0003.\r\n"},
    {65535.0 * 660, 201, "Runtime error 201 at 0003:0002.\r\n"},       // N = 65536
    {2147483646.0 * 660, 201, "Runtime error 201 at 0003:0002.\r\n"},  // N = 2^31 - 1
    {1417339207200.0, 215, "Runtime error 215 at 0003:0001.\r\n"},  // D / 660 truncates to 2^31 - 1
    {2147483648.0 * 660, 201,
     "Runtime error 201 at 0003:0002.\r\n"},  // beyond int32: INT32_MIN + 1
    {1e19, 201, "Runtime error 201 at 0003:0002.\r\n"},
};

TEST(LongJump, LegCountFailures) {
    for (const auto& c : kLegFailures) {
        const auto child = test_support::RunInChild([&c] { PlanLegs(R(c.distance)); });
        EXPECT_TRUE(child.exited);
        EXPECT_EQ(child.status, c.status) << c.report;
        EXPECT_EQ(child.output, c.report) << c.distance;
    }
}

// A route of exactly 49 x 660 light years: the distance line is out, the failure report follows,
// and nothing of the intermediate-point line.
TEST(LongJump, FailureLeavesNoPointText) {
    const auto child = test_support::RunInChild([] {
        const MapPoint from = Point(0, 0);
        const MapPoint to = Point(4042.5, 0);
        const Distance d = MeasureDistance(from, to);
        std::printf("%s\n", DistanceText(d).c_str());
        const MapPoint p = PlanLongJump(from, to, d).point;
        std::printf("%s\n", IntermediatePointText(p).c_str());
    });
    EXPECT_EQ(child.status, 215);
    // The distance line is printed through the text stream, which ends it with CR LF on Windows.
#ifdef _WIN32
    EXPECT_EQ(child.output, "Distance 32340.00 l.y.\r\nRuntime error 215 at 0003:0005.\r\n");
#else
    EXPECT_EQ(child.output, "Distance 32340.00 l.y.\nRuntime error 215 at 0003:0005.\r\n");
#endif
}

// The stored arc-cosine: pi / 3 and acos(0.75), correctly rounded and stored.
TEST(LongJump, ArcCos) {
    EXPECT_TRUE(ArcCos(R(1)).IsZero());
    EXPECT_EQ(ArcCos(R(0.5)), Real::FromBytes({0x81, 0x6C, 0xC1, 0x91, 0x0A, 0x06}));
    EXPECT_EQ(ArcCos(R(0.75)), Real::FromBytes({0x80, 0x0F, 0x96, 0x1C, 0x05, 0x39}));
}

}  // namespace
}  // namespace waypoint
