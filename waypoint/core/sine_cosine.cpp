// Sine and cosine, correctly rounded for every finite argument: an exact reduction by quarter
// turns, then the Taylor series of sin or cos on -pi/4..pi/4, where neither has a zero near
// enough to lose relative precision.

#include <algorithm>

#include "angle_reduction.hpp"
#include "trigonometry.hpp"
#include "wide_float.hpp"
#include "wide_fraction.hpp"
#include "wide_rounding.hpp"

namespace waypoint {
namespace {

using wide::Float;

// cos y = 1 - (y^2/2! - y^4/4! + ...) (start 0) or sin y = y (1 - (y^2/3! - y^4/5! + ...))
// (start 1), for |y| <= pi/4, the sum in parentheses in fixed point. With y^2 <= 0.62 each term
// is at most a sixth of the one before; each carries under 3 units of error from its product and
// quotient, and the terms run until they vanish at the last limb, so the sum is off by under
// 2^6 units, and 1 minus it (at least 0.69) by under 2^7 units relative; the last product adds 2.
// Besides the error of y, under 2^8 units (2^-(64N - 8)) in all.
template <int N>
Float<N> Series(const Float<N>& y, int start) {
    const wide::Fraction<N> u = wide::ToFraction(y * y);
    std::uint32_t k = start + 1;
    wide::Fraction<N> term = wide::DivideSmall<N>(u, k * (k + 1));
    wide::Fraction<N> sum = term;
    for (bool add = false;; add = !add) {
        k += 2;
        term = wide::DivideSmall<N>(wide::Multiply<N>(term, u), k * (k + 1));
        if (wide::IsZero<N>(term)) break;
        sum = add ? wide::Add<N>(sum, term) : wide::Subtract<N>(sum, term);
    }
    const Float<N> rest = wide::OneMinus<N>(sum);
    return start == 1 ? y * rest : rest;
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
    return {v, std::min(r.error_bits, 64 * N - 8) - 1};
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
