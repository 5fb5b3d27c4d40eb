#include "decimal/decimal_to_extended.hpp"

#include <algorithm>

#include "decimal/big_unsigned.hpp"

namespace waypoint {
namespace {

// Beyond these decimal orders of magnitude the result needs no arithmetic: from 10^4933 on
// every value rounds beyond the largest finite value (about 1.19e4932), and below 10^-4952 every
// value lies under half the smallest denormal (about 1.82e-4951) and rounds to 0.
constexpr int kOverflowFrom = 4933;
constexpr int kZeroBelow = -4952;

// Bits of the quotient a division yields at least: the 64 of the significand, the rounding bit
// below them and one to spare. Everything further down only tells whether it is nonzero, and
// the remainder says that for the bits below the quotient.
constexpr int kQuotientBits = Extended::kSignificandBits + 2;

}  // namespace

DecimalConversion DecimalToExtended(bool negative, std::string_view digits, int exponent) {
    // Leading zeros carry nothing; trailing ones move into the exponent.
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
    digits.remove_prefix(first);
    const std::size_t last = digits.find_last_not_of('0');
    if (last == std::string_view::npos) return {Extended::Zero(negative), false};
    exponent += static_cast<int>(digits.size() - 1 - last);
    digits.remove_suffix(digits.size() - 1 - last);

    // digits x 10^exponent lies in [10^(count - 1 + exponent), 10^(count + exponent)).
    const int count = static_cast<int>(digits.size());
    if (count - 1 + exponent >= kOverflowFrom) return {Extended::Infinity(negative), true};
    if (count + exponent <= kZeroBelow) return {Extended::Zero(negative), false};

    // The exact value as an integer x 2^scale, plus whether a nonzero remainder lies below that
    // integer (from a division).
    BigUnsigned integer = BigUnsigned::FromDecimal(digits);
    int scale = exponent;  // 10^exponent = 5^exponent x 2^exponent
    bool remainder = false;
    if (exponent >= 0) {
        integer.MultiplyByPowerOfFive(exponent);
    } else {
        // digits / 5^-exponent, scaled up by 2^shift first so the quotient has kQuotientBits. The
        // divisor is the next tabled power, 5^up, its excess over 5^-exponent multiplying the
        // digits instead: digits x 5^(up + exponent) / 5^up.
        const int step = BigUnsigned::kFiveTableStep;
        const int up = (-exponent + step - 1) / step * step;
        integer.MultiplyByPowerOfFive(up + exponent);
        const BigUnsigned divisor = BigUnsigned::PowerOfFive(up);
        const int shift = std::max(0, divisor.BitLength() - integer.BitLength() + kQuotientBits);
        integer.ShiftLeft(shift);
        BigUnsigned quotient = integer.DivideBy(divisor);
        remainder = !integer.IsZero();
        integer = std::move(quotient);
        scale -= shift;
    }

    // The top 64 bits are the significand (its leading bit set), the next 64 the bits below it,
    // with everything further down, the remainder included, jammed into their lowest bit.
    const int length = integer.BitLength();
    const int bits = Extended::kSignificandBits;
    const std::uint64_t significand = integer.BitsAt(length - bits, bits);
    std::uint64_t extra = integer.BitsAt(length - 2 * bits, bits);
    if (remainder || integer.AnyBitBelow(length - 2 * bits)) extra |= 1;
    // value = (significand + extra / 2^64) x 2^(length - 64 + scale)
    const int biased = length - bits + scale + Extended::kExponentBias + (bits - 1);
    const Extended value = RoundPack(negative, biased, significand, extra);
    return {value, value.IsInfinite()};
}

}  // namespace waypoint
