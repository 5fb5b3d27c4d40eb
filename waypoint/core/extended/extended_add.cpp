// Addition and subtraction: one routine for operands of the same sign (the magnitudes add), one
// for opposite signs (they subtract), chosen by one dispatcher.

#include <utility>

#include "extended/extended.hpp"
#include "extended/operands.hpp"
#include "wide/wide_integer.hpp"

namespace waypoint {
namespace {

using operands::Unpacked;
using wide::U128;

// sign x (|a| + |b|). The smaller operand is aligned in 128 bits, the bits shifted out beyond
// them jammed into the lowest one; a carry out of the top moves the sum down by one bit.
Extended AddMagnitudes(bool sign, Unpacked a, Unpacked b) {
    if (a.exponent < b.exponent) std::swap(a, b);
    const U128 larger{a.significand, 0};
    const U128 aligned = wide::ShiftRightJam(U128{b.significand, 0}, a.exponent - b.exponent);
    U128 sum = wide::Add(larger, aligned);
    std::int32_t exponent = a.exponent;
    if (wide::Less(sum, larger)) {
        sum = wide::ShiftRightJam(sum, 1);
        sum.high |= Extended::kLeadingBit;
        ++exponent;
    }
    return NormalizeRoundPack(sign, exponent, sum.high, sum.low);
}

// sign x (|a| - |b|), the sign flipped when |b| is the larger; exact cancellation gives +0.
// Aligned within 128 bits the smaller operand is exact; beyond them (an exponent difference of
// more than 64) the larger has its leading bit set and the difference loses at most one leading
// bit, so the jammed lowest bit still lies far below the rounding position.
Extended SubtractMagnitudes(bool sign, Unpacked a, Unpacked b) {
    if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) {
        std::swap(a, b);
        sign = !sign;
    }
    if (a.exponent == b.exponent && a.significand == b.significand) return Extended::Zero(false);
    const U128 aligned = wide::ShiftRightJam(U128{b.significand, 0}, a.exponent - b.exponent);
    const U128 difference = wide::Subtract(U128{a.significand, 0}, aligned);
    return NormalizeRoundPack(sign, a.exponent, difference.high, difference.low);
}

enum class Operation { kAdd, kSubtract };

// a + b or a - b: the difference is the sum with b's sign flipped first.
Extended AddSigned(const Extended& a, const Extended& b, Operation operation) {
    const bool sign_b = b.Sign() != (operation == Operation::kSubtract);
    if (const auto nan = operands::NaNResult(a, b)) return *nan;
    if (a.IsInfinite() || b.IsInfinite()) {
        if (a.IsInfinite() && b.IsInfinite() && a.Sign() != sign_b) {
            return Extended::DefaultNaN();  // infinity minus infinity
        }
        return a.IsInfinite() ? a : Extended::Infinity(sign_b);
    }
    const Unpacked ua = operands::Unpack(a);
    const Unpacked ub = operands::Unpack(b);
    return a.Sign() == sign_b ? AddMagnitudes(a.Sign(), ua, ub)
                              : SubtractMagnitudes(a.Sign(), ua, ub);
}

}  // namespace

Extended operator+(const Extended& a, const Extended& b) {
    return AddSigned(a, b, Operation::kAdd);
}

Extended operator-(const Extended& a, const Extended& b) {
    return AddSigned(a, b, Operation::kSubtract);
}

}  // namespace waypoint
