#pragma once

// Correct rounding by Ziv's strategy: an evaluation in the wide format comes with a bound on its
// relative error; where the whole interval that bound allows rounds to one extended value, that is
// the correctly rounded result. Otherwise the evaluation is repeated with more limbs.

#include <optional>

#include "extended/extended.hpp"
#include "trigonometry/wide_float.hpp"

namespace waypoint::trigonometry_wide {

// |exact - value| <= |value| x 2^-error_bits.
template <int N>
struct Approximation {
    Float<N> value;
    int error_bits;
};

// The rounding of the exact value, where the error interval decides it. The two ends are moved
// out by twice the bound, which covers the truncation of the two additions that form them. A bound
// of 2^-65 or more (a lost reduction, say) never decides.
template <int N>
std::optional<Extended> RoundIfDecided(const Approximation<N>& a) {
    if (a.value.IsZero() || a.error_bits < 66) return std::nullopt;
    const Float<N> margin = a.value.Scaled(1 - a.error_bits);
    const Extended low = (a.value - margin).Round();
    const Extended high = (a.value + margin).Round();
    if (!low.SameBits(high)) return std::nullopt;
    return low;
}

// Evaluates with 2 limbs (128 bits), then 4, then 8; `evaluate.template operator()<N>()` gives an
// Approximation<N>. The 512-bit evaluation is rounded as it is where even it leaves the result
// undecided: its error bound is below 2^-490, so it could round wrongly only for an exact result
// within 2^-490 (relative) of a midpoint between two extended values. That is not proven never to
// happen, but the usual estimate puts the closest approach among all 2^79 finite arguments near
// 2^-(64 + 79), far outside; and of the arguments tested, none needed more than 256 bits.
template <typename Evaluate>
Extended CorrectlyRounded(const Evaluate& evaluate) {
    if (const auto r = RoundIfDecided(evaluate.template operator()<2>())) return *r;
    if (const auto r = RoundIfDecided(evaluate.template operator()<4>())) return *r;
    return evaluate.template operator()<8>().value.Round();
}

}  // namespace waypoint::trigonometry_wide
