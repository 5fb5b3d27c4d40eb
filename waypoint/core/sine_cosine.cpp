// Sine and cosine, correctly rounded for every finite argument: an exact reduction by quarter
// turns, then the Taylor series of sin or cos on -pi/4..pi/4, where neither has a zero near
// enough to lose relative precision.

#include <algorithm>

#include "angle_reduction.hpp"
#include "trigonometry.hpp"
#include "wide_float.hpp"
#include "wide_rounding.hpp"

namespace waypoint {
namespace {

using wide::Float;

// 1 - y^2/2! + y^4/4! - ... (start 0) or y (1 - y^2/3! + y^4/5! - ...) (start 1), for |y| <= pi/4.
// With y^2 <= 0.62 every term is well below the one before; the loop stops at a term below 2^-(64N
// + 6). Each term carries under 5k units of error from k products and divisions, which sums to
// under 1 unit; the additions add under 1 unit each, the last product 2, so the whole is under
// 2^7 units (2^-(64N - 7)) besides the error of y.
template <int N>
Float<N> Series(const Float<N>& y, int start) {
    const Float<N> one = Float<N>::FromInteger(1, 0);
    const Float<N> u = y * y;
    Float<N> term = one;
    Float<N> sum = one;
    for (std::uint32_t k = start + 1;; k += 2) {
        term = wide::DivideSmall(term * u, k * (k + 1));
        if (term.IsZero() || term.exponent < -(64 * N + 6)) break;
        sum = ((k - start) / 2) % 2 == 0 ? sum - term : sum + term;
    }
    return start == 1 ? y * sum : sum;
}

template <int N>
wide::Approximation<N> SineOrCosine(const Extended& x, bool cosine) {
    const wide::Reduced<N> r = wide::ReduceQuarterTurns<N>(Abs(x));
    // cos x = sin(x + pi/2); sin(q pi/2 + y) is sin y, cos y, -sin y, -cos y for q = 0..3. An
    // error of y moves sin y and cos y by no more in relative terms on -pi/4..pi/4.
    const int quadrant = (r.quadrant + (cosine ? 1 : 0)) & 3;
    Float<N> v = Series(r.angle, (quadrant & 1) != 0 ? 0 : 1);
    if ((quadrant & 2) != 0) v = -v;
    if (!cosine && x.Sign()) v = -v;
    return {v, std::min(r.error_bits, 64 * N - 7) - 1};
}

const Extended kDefaultNaN =
    Extended::FromFields(true, Extended::kMaxExponent, Extended::kDefaultNaN);

}  // namespace

Extended Sin(const Extended& x) {
    if (!x.IsFinite()) return kDefaultNaN;
    if (x.IsZero()) return x;
    return wide::CorrectlyRounded([&]<int N>() { return SineOrCosine<N>(x, false); });
}

Extended Cos(const Extended& x) {
    if (!x.IsFinite()) return kDefaultNaN;
    return wide::CorrectlyRounded([&]<int N>() { return SineOrCosine<N>(x, true); });
}

}  // namespace waypoint
