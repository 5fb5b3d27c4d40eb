// Comparisons: by value, -0 equal to +0, NaN (and an encoding the coprocessor rejects)
// unordered.

#include "extended/extended.hpp"
#include "extended/extended_operand.hpp"

namespace waypoint {
namespace {

bool Unordered(const Extended& a, const Extended& b) {
    return a.IsNaN() || b.IsNaN() || extended_operand::IsUnsupported(a) ||
           extended_operand::IsUnsupported(b);
}

// -1, 0 or 1 as |a| is below, equal to or above |b|. A denormal has the exponent of the smallest
// normal and a significand below the leading bit, so exponent then significand orders them.
int CompareMagnitudes(const Extended& a, const Extended& b) {
    const extended_operand::Unpacked ua = extended_operand::Unpack(a);
    const extended_operand::Unpacked ub = extended_operand::Unpack(b);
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
