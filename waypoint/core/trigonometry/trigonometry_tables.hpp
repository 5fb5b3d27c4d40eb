#pragma once

// The constants behind the arc tangent, sine and cosine, to 512 bits (2/pi to far more, for the
// reduction of the largest arguments), each cut off toward zero. The tests check every limb.

#include <array>
#include <cstdint>

namespace waypoint::trigonometry_tables {

inline constexpr int kConstantLimbs = 8;

struct Constant {
    std::int32_t exponent;
    std::array<std::uint64_t, kConstantLimbs> limbs;
};

extern const std::array<std::uint64_t, kConstantLimbs> kQuarterPi;
extern const std::array<Constant, 16> kArcTanSixteenths;

// Bits of 2/pi after the binary point, enough for every finite argument of the extended format
// at every precision the sine and cosine use.
inline constexpr int kTwoOverPiLimbs = 268;
extern const std::array<std::uint64_t, kTwoOverPiLimbs> kTwoOverPi;

}  // namespace waypoint::trigonometry_tables
