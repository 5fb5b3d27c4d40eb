// Sine and cosine, correctly rounded for every finite argument, from the evaluations of
// sine_cosine_evaluation.hpp.

#include "extended/operands.hpp"
#include "trigonometry/sine_cosine_evaluation.hpp"
#include "trigonometry/trigonometry.hpp"
#include "trigonometry/wide_rounding.hpp"

namespace waypoint {

Extended Sin(const Extended& x) {
    if (const auto nan = operands::NaNResult(x)) return *nan;
    if (x.IsInfinite()) return Extended::DefaultNaN();
    // A zero is its own sine, sign included. RoundIfDecided never accepts a zero value, so without
    // this exit all three widths would be evaluated.
    if (x.IsZero()) return x;
    return trigonometry_wide::CorrectlyRounded([&]<int N>() {
        return trigonometry_wide::SineCosineApproximation<N>(
            x, trigonometry_wide::SineOrCosine::kSine);
    });
}

Extended Cos(const Extended& x) {
    if (const auto nan = operands::NaNResult(x)) return *nan;
    if (x.IsInfinite()) return Extended::DefaultNaN();
    // Zero needs no exit here: its angle 0 in quadrant 1 takes the cosine series, whose sum is 0,
    // giving exactly 1, decided at 2 limbs.
    return trigonometry_wide::CorrectlyRounded([&]<int N>() {
        return trigonometry_wide::SineCosineApproximation<N>(
            x, trigonometry_wide::SineOrCosine::kCosine);
    });
}

}  // namespace waypoint
