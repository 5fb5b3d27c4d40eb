// Stand-in until the trigonometry of the core's own lands: the C library's long double functions,
// which give the coprocessor's results where long double is the x87 format.

#include <cmath>

#include "long_double_standin.hpp"
#include "trigonometry.hpp"

namespace waypoint {

Extended ArcTan(const Extended& x) {
    return standin::FromLongDouble(std::atan(standin::ToLongDouble(x)));
}

Extended Sin(const Extended& x) {
    return standin::FromLongDouble(std::sin(standin::ToLongDouble(x)));
}

Extended Cos(const Extended& x) {
    return standin::FromLongDouble(std::cos(standin::ToLongDouble(x)));
}

}  // namespace waypoint
