#pragma once

// The evaluation of the sine or cosine at N limbs, with its error bound: an exact reduction by
// quarter turns, then the Taylor series of sin or cos on -pi/4..pi/4, where neither has a zero near
// enough to lose relative precision.

#include <algorithm>

#include "extended/extended.hpp"
#include "trigonometry/angle_reduction.hpp"
#include "trigonometry/wide_float.hpp"
#include "trigonometry/wide_fraction.hpp"
#include "trigonometry/wide_rounding.hpp"

namespace waypoint::trigonometry_wide {

// Which of the two functions: the one whose series SineCosineSeries sums, the one that
// SineCosineApproximation evaluates.
enum class SineOrCosine { kCosine, kSine };

// cos y = 1 - (y^2/2! - y^4/4! + ...) or sin y = y (1 - (y^2/3! - y^4/5! + ...)), for
// |y| <= pi/4, the sum in parentheses in fixed point. With y^2 <= 0.62 each term is at most a
// sixth of the one before; each carries under 3 units of error from its product and quotient,
// and the terms run until they vanish at the last limb, so the sum is off by under 2^6 units,
// and 1 minus it (at least 0.69) by under 2^7 units relative; the last product adds 2. Besides
// the error of y, under 2^8 units (2^-(64N - 8)) in all.
template <int N>
Float<N> SineCosineSeries(const Float<N>& y, SineOrCosine series) {
    const Fraction<N> u = ToFraction(y * y);
    // The first term's factorial ends in k (k + 1): 1 x 2 for the cosine, 2 x 3 for the sine.
    std::uint32_t k = series == SineOrCosine::kCosine ? 1 : 2;
    Fraction<N> term = DivideSmall<N>(u, k * (k + 1));
    Fraction<N> sum = term;
    for (bool add = false;; add = !add) {
        k += 2;
        term = DivideSmall<N>(Multiply<N>(term, u), k * (k + 1));
        if (IsZero<N>(term)) break;
        sum = add ? Add<N>(sum, term) : Subtract<N>(sum, term);
    }
    const Float<N> rest = OneMinus<N>(sum);
    return series == SineOrCosine::kSine ? y * rest : rest;
}

template <int N>
Approximation<N> SineCosineApproximation(const Extended& x, SineOrCosine function) {
    const bool cosine = function == SineOrCosine::kCosine;
    const Reduced<N> r = ReduceQuarterTurns<N>(Abs(x));
    // cos x = sin(x + pi/2); sin(q pi/2 + y) is sin y, cos y, -sin y, -cos y for q = 0..3. An
    // error of y moves sin y and cos y by no more in relative terms on -pi/4..pi/4.
    const int quadrant = (r.quadrant + (cosine ? 1 : 0)) & 3;
    Float<N> v = SineCosineSeries(
        r.angle, (quadrant & 1) != 0 ? SineOrCosine::kCosine : SineOrCosine::kSine);
    if ((quadrant & 2) != 0) v = -v;
    if (!cosine && x.Sign()) v = -v;
    return {v, std::min(r.error_bits, 64 * N - 8) - 1};
}

}  // namespace waypoint::trigonometry_wide
