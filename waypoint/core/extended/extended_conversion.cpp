// The fraction cut off (truncation toward zero), exactly.

#include "extended/extended.hpp"
#include "extended/operands.hpp"

namespace waypoint {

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

}  // namespace waypoint
