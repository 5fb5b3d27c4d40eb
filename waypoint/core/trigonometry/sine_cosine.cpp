// Sine and cosine, correctly rounded for every finite argument, from the evaluations of
// sine_cosine_evaluation.hpp.

#include "sine_cosine_evaluation.hpp"
#include "trigonometry.hpp"
#include "wide_rounding.hpp"

namespace waypoint {
namespace {

const Extended kDefaultNaN =
    Extended::FromFields(true, Extended::kMaxExponent, Extended::kDefaultNaN);

}  // namespace

Extended Sin(const Extended& x) {
    if (!x.IsFinite()) return kDefaultNaN;
    if (x.IsZero()) return x;
    return wide::CorrectlyRounded(
        [&]<int N>() { return wide::SineCosineApproximation<N>(x, false); });
}

Extended Cos(const Extended& x) {
    if (!x.IsFinite()) return kDefaultNaN;
    return wide::CorrectlyRounded(
        [&]<int N>() { return wide::SineCosineApproximation<N>(x, true); });
}

}  // namespace waypoint
