// Arc tangent, correctly rounded for every argument, from the evaluations of
// arc_tangent_evaluation.hpp.

#include "arc_tangent_evaluation.hpp"
#include "trigonometry.hpp"
#include "trigonometry_tables.hpp"
#include "wide_float.hpp"
#include "wide_rounding.hpp"

namespace waypoint {

Extended ArcTan(const Extended& x) {
    if (x.IsNaN()) {
        // Quietened, as the coprocessor passes a NaN through.
        return Extended::FromBits(x.SignExponent(), x.Significand() | (std::uint64_t{1} << 62));
    }
    if (x.IsZero()) return x;
    if (x.IsInfinite()) {
        wide::Float<4> half_pi = wide::Float<4>::FromConstant(trigonometry_tables::kQuarterPi, 1);
        half_pi.negative = x.Sign();
        return half_pi.Round();
    }
    return wide::CorrectlyRounded([&]<int N>() { return wide::ArcTanApproximation<N>(x); });
}

}  // namespace waypoint
