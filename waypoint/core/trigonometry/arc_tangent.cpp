// Arc tangent, correctly rounded for every argument, from the evaluations of
// arc_tangent_evaluation.hpp.

#include "extended/operands.hpp"
#include "trigonometry/arc_tangent_evaluation.hpp"
#include "trigonometry/trigonometry.hpp"
#include "trigonometry/trigonometry_tables.hpp"
#include "trigonometry/wide_float.hpp"
#include "trigonometry/wide_rounding.hpp"

namespace waypoint {

Extended ArcTan(const Extended& x) {
    if (const auto nan = operands::NaNResult(x)) return *nan;
    // Returned as it is, so that -0 keeps its sign.
    if (x.IsZero()) return x;
    if (x.IsInfinite()) {
        // The table holds pi/4, about 0.785, as a pure fraction; exponent 1 doubles it to pi/2,
        // about 1.571. This fixed value is rounded once from 256 bits, without the loop over
        // widths.
        trigonometry_wide::Float<4> half_pi =
            trigonometry_wide::Float<4>::FromConstant(trigonometry_tables::kQuarterPi, 1);
        half_pi.negative = x.Sign();
        return half_pi.Round();
    }
    return trigonometry_wide::CorrectlyRounded(
        [&]<int N>() { return trigonometry_wide::ArcTanApproximation<N>(x); });
}

}  // namespace waypoint
