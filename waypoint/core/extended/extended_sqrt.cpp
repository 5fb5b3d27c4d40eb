// Square root: the integer root of a 128-bit radicand, with the remainder deciding the bits
// below it.

#include "extended/extended.hpp"
#include "extended/operands.hpp"
#include "wide/wide_integer.hpp"

namespace waypoint {

Extended Sqrt(const Extended& a) {
    if (const auto nan = operands::NaNResult(a)) return *nan;
    if (a.IsZero()) return a;  // the root of -0 is -0
    if (a.Sign()) return Extended::DefaultNaN();
    if (a.IsInfinite()) return a;

    // a = m x 2^s with m the 64-bit significand and s = e - 63, e the unbiased exponent. The
    // radicand m x 2^shift, the shift 64 (e odd) or 63 (e even), lies in [2^126, 2^128) and
    // leaves an even power of two, 2^(s - shift), so its integer root has 64 bits, the leading
    // one set, and the root of a is that root x 2^((s - shift) / 2).
    const operands::Unpacked u = operands::UnpackNormalized(a);
    const std::int32_t scale = u.exponent - Extended::kIntegerBias;  // s
    const bool odd = ((u.exponent - Extended::kExponentBias) & 1) != 0;
    const wide::U128 radicand =
        odd ? wide::U128{u.significand, 0} : wide::U128{u.significand >> 1, u.significand << 63};
    const int shift = odd ? 64 : 63;
    const std::int32_t half_scale = (scale - shift) / 2;
    const wide::RootRemainder r = wide::SquareRoot(radicand);

    // The exact root is never a tie: (root + 1/2)^2 = root^2 + root + 1/4 is no integer. It lies
    // above the half exactly when the remainder exceeds the root.
    std::uint64_t extra = 0;
    if (r.remainder != wide::U128{}) {
        extra = wide::Less(wide::U128{0, r.root}, r.remainder) ? kHalfUnit | 1 : 1;
    }
    return RoundPack(false, half_scale + Extended::kIntegerBias, r.root, extra);
}

}  // namespace waypoint
