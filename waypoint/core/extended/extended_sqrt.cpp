// Square root: the integer root of a 128-bit radicand, with the remainder deciding the bits
// below it.

#include "extended/extended.hpp"
#include "extended/extended_operand.hpp"
#include "wide/wide_integer.hpp"

namespace waypoint {

Extended Sqrt(const Extended& a) {
    using namespace extended_operand;
    if (IsUnsupported(a)) return DefaultNaN();
    if (a.IsNaN()) return Quiet(a);
    if (a.IsZero()) return a;  // the root of -0 is -0
    if (a.Sign()) return DefaultNaN();
    if (a.IsInfinite()) return a;

    // a = m x 2^(e - 63) with e the unbiased exponent. The radicand m x 2^63 (e even) or
    // m x 2^64 (e odd) lies in [2^126, 2^128) and leaves an even power of two, so its integer
    // root has 64 bits, the leading one set.
    const Unpacked u = UnpackNormalized(a);
    const std::int32_t e = u.exponent - Extended::kExponentBias;
    const bool odd = (e & 1) != 0;
    const wide::U128 radicand =
        odd ? wide::U128{u.significand, 0} : wide::U128{u.significand >> 1, u.significand << 63};
    const std::int32_t half_scale = (e - (odd ? 127 : 126)) / 2;
    const wide::RootRemainder r = wide::SquareRoot(radicand);

    // The exact root is never a tie: (root + 1/2)^2 = root^2 + root + 1/4 is no integer. It lies
    // above the half exactly when the remainder exceeds the root.
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    std::uint64_t extra = 0;
    if (r.remainder != wide::U128{}) {
        extra = wide::Less(wide::U128{0, r.root}, r.remainder) ? kHalf | 1 : 1;
    }
    return RoundPack(false, half_scale + 63 + Extended::kExponentBias, r.root, extra);
}

}  // namespace waypoint
