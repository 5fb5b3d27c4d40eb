// The conversions to integers: the fraction cut off (truncation toward zero), exactly, and the
// truncation to a 32-bit integer.

#include <cstdint>
#include <limits>

#include "extended/extended.hpp"
#include "extended/operands.hpp"

namespace waypoint {

namespace {

// The coprocessor's "integer indefinite": what a conversion gives that has no integer result.
constexpr std::int32_t kIndefinite = std::numeric_limits<std::int32_t>::min();
constexpr std::uint64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

}  // namespace

Extended Trunc(const Extended& a) {
    if (const auto nan = operands::NaNResult(a)) return *nan;
    if (!a.IsFinite()) return a;
    const int e = a.BiasedExponent() - Extended::kExponentBias;  // unbiased
    if (e < 0) return Extended::Zero(a.Sign());                  // |a| < 1
    if (e >= Extended::kSignificandBits - 1) return a;           // no fraction bits
    const int fraction_bits = Extended::kSignificandBits - 1 - e;
    const std::uint64_t kept = a.Significand() & ~((std::uint64_t{1} << fraction_bits) - 1);
    return Extended::FromBits(a.SignExponent(), kept);
}

std::int32_t TruncateToInt32(const Extended& value) {
    // Not a number, an encoding the coprocessor rejects, infinite or out of range: the "integer
    // indefinite".
    if (operands::NaNResult(value) || value.IsInfinite()) return kIndefinite;
    const int e = value.BiasedExponent() - Extended::kExponentBias;  // unbiased
    if (e < 0) return 0;                                             // |value| < 1
    if (e > 31) return kIndefinite;                                  // |value| >= 2^32
    // The integer part: the significand's bits down to the units.
    const std::uint64_t magnitude = value.Significand() >> (Extended::kSignificandBits - 1 - e);
    const std::uint64_t limit = value.Sign() ? std::uint64_t{1} << 31 : kInt32Max;
    if (magnitude > limit) return kIndefinite;
    return value.Sign() ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                        : static_cast<std::int32_t>(magnitude);
}

}  // namespace waypoint
