#include "decimal/decimal_to_extended.hpp"

#include <algorithm>
#include <cstdint>

#include "decimal/big_unsigned.hpp"
#include "decimal/decimal_chunks.hpp"
#include "decimal/five_bounds.hpp"
#include "extended/operands.hpp"

namespace waypoint {
namespace {

using wide::U128;

// Beyond these decimal orders of magnitude the result needs no arithmetic: from 10^4933 on
// every value rounds beyond the largest finite value (about 1.19e4932), and below 10^-4952 every
// value lies under half the smallest denormal (about 1.82e-4951) and rounds to 0.
constexpr int kOverflowFrom = 4933;
constexpr int kZeroBelow = -4952;

// The leading digits that the bounds take: 38 digits always fit 128 bits (10^38 < 2^127).
constexpr int kLeadingDigits = 38;

// Every exponent that the leading digits then need lies where the powers of five are bounded.
static_assert(kZeroBelow + 1 - kLeadingDigits >= kLowestBoundedFive);
static_assert(kOverflowFrom - 1 <= kHighestBoundedFive);

// The first (up to 38) digits as an integer.
U128 LeadingValue(std::string_view digits) {
    const std::string_view first = digits.substr(0, kChunkDigits);
    const std::string_view second = digits.substr(first.size(), kChunkDigits);
    const U128 high = wide::Multiply(ChunkValue(first), kPowersOfTen[second.size()]);
    return wide::Add(high, U128{0, ChunkValue(second)});
}

// a x 2^exponent (a's top bit set) rounded to the extended format.
Extended Round(bool negative, const Scaled128& a) {
    // a x 2^exponent = (a.high + a.low / 2^64) x 2^(exponent + 64), a.high's top bit worth 2^63.
    const int biased = a.exponent + 127 + Extended::kExponentBias;
    return RoundPack(negative, biased, a.m.high, a.m.low);
}

// -1, 0 or 1 as digits x 10^exponent is below, equal to or above k x 2^power: exactly, with
// 10^exponent = 5^exponent x 2^exponent and each power on whichever side keeps it whole.
int CompareExactly(std::string_view digits, int exponent, const BigUnsigned& k, int power) {
    const BigUnsigned d = BigUnsigned::FromDecimal(digits);
    if (exponent >= 0) return BigUnsigned::CompareTimesPowers(d, exponent, k, power - exponent);
    // d x 2^(exponent - power) against k x 5^-exponent.
    return -BigUnsigned::CompareTimesPowers(k, -exponent, d, exponent - power);
}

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

    // The value between two bounds of 128 bits: the leading digits (one more where digits
    // follow them, which the last digit, nonzero, shows) times the bounds of 10^exponent, the
    // exponent moved past the digits left out.
    const int leading = std::min(count, kLeadingDigits);
    const int scale = exponent + (count - leading);
    const U128 value = LeadingValue(digits);
    const Scaled128 digits_low = Normalized(value, 0);
    const Scaled128 digits_high =
        count > leading ? Normalized(wide::Add(value, U128{0, 1}), 0) : digits_low;
    const FiveBounds five = PowerOfFiveBounds(scale);
    Scaled128 low = MultiplyDown(digits_low, five.low);
    Scaled128 high = MultiplyUp(digits_high, five.high);
    low.exponent += scale;  // 10^scale = 5^scale x 2^scale
    high.exponent += scale;

    // Rounding keeps order, so where both bounds round to one value the value does too.
    const Extended below = Round(negative, low);
    const Extended above = Round(negative, high);
    if (below.SameBits(above)) return {below, below.IsInfinite()};

    // The bounds lie within about 2^-122 of each other (the leading digits within 10^-37, the
    // power within 2^-123), far closer than two values of the format: the only rounding
    // boundary between them is the midpoint between `below` and the next value up, `above`,
    // (2m + 1) x 2^(power - 1), where `below` is m x 2^power. The exact value against it
    // decides; on it, the even one.
    const operands::Unpacked b = operands::Unpack(below);
    BigUnsigned midpoint(b.significand);
    midpoint.ShiftLeft(1);
    midpoint.AddSmall(1);
    const int order =
        CompareExactly(digits, exponent, midpoint, b.exponent - Extended::kIntegerBias - 1);
    const Extended& rounded = order < 0   ? below
                              : order > 0 ? above
                                          : ((b.significand & 1) == 0 ? below : above);
    return {rounded, rounded.IsInfinite()};
}

}  // namespace waypoint
