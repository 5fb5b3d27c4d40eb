// Comparisons: by value, -0 equal to +0, NaN (and an encoding the coprocessor rejects)
// unordered.

#include "extended/extended.hpp"
#include "extended/operands.hpp"

namespace waypoint {
namespace {

// A comparison that would give a NaN as an arithmetic result is unordered.
bool Unordered(const Extended& a, const Extended& b) {
    return operands::NaNResult(a, b).has_value();
}

// -1, 0 or 1 as |a| is below, equal to or above |b|. A denormal has the exponent of the smallest
// normal and a significand below the leading bit, so exponent then significand orders them.
int CompareMagnitudes(const Extended& a, const Extended& b) {
    const operands::Unpacked ua = operands::Unpack(a);
    const operands::Unpacked ub = operands::Unpack(b);
    if (ua.exponent != ub.exponent) return ua.exponent < ub.exponent ? -1 : 1;
    if (ua.significand != ub.significand) return ua.significand < ub.significand ? -1 : 1;
    return 0;
}

}  // namespace

bool operator==(const Extended& a, const Extended& b) {
    if (Unordered(a, b)) return false;
    if (a.IsZero() && b.IsZero()) return true;
    return a.Sign() == b.Sign() && CompareMagnitudes(a, b) == 0;
}

bool operator<(const Extended& a, const Extended& b) {
    if (Unordered(a, b)) return false;
    if (a.IsZero() && b.IsZero()) return false;
    if (a.Sign() != b.Sign()) return a.Sign();
    const int c = CompareMagnitudes(a, b);
    return a.Sign() ? c > 0 : c < 0;
}

bool operator<=(const Extended& a, const Extended& b) { return a < b || a == b; }

}  // namespace waypoint
