#include "decimal/decimal_digits.hpp"

#include <bit>

#include "decimal/big_unsigned.hpp"
#include "extended/operands.hpp"

namespace waypoint {
namespace {

constexpr std::uint64_t kLowest18Digits = 100000000000000000;  // 10^17
constexpr std::uint64_t kPast18Digits = 1000000000000000000;   // 10^18

// floor(x log10 2) for the binary exponents of the extended range, give or take one:
// 78913 / 2^18 is log10 2 to six digits.
int DecimalOrderEstimate(int binary_order) {
    const long long scaled = static_cast<long long>(binary_order) * 78913;
    return static_cast<int>(scaled >= 0 ? scaled >> 18 : -((-scaled + (1 << 18) - 1) >> 18));
}

}  // namespace

DecimalDigits SignificantDigits(std::uint64_t significand, int binary_exponent) {
    DecimalDigits out{};
    out.digits.fill('0');
    if (significand == 0) return out;

    // The value lies in [10^order, 10^(order + 1)); the estimate is tried and moved by one until
    // the quotient value / 10^(order - 17) has exactly 18 digits.
    const int binary_order = (63 - std::countl_zero(significand)) + binary_exponent;
    int order = DecimalOrderEstimate(binary_order);
    for (;;) {
        // value / 10^power as numerator / denominator, both integers.
        const int power = order - (kSignificantDigits - 1);
        BigUnsigned numerator(significand);
        BigUnsigned denominator(1);
        if (power >= 0) {
            denominator = BigUnsigned::PowerOfFive(power);
        } else {
            numerator.MultiplyByPowerOfFive(-power);
        }
        // 2^binary_exponent / 2^power, on whichever side it is a whole power.
        const int twos = binary_exponent - power;
        if (twos >= 0) {
            numerator.ShiftLeft(twos);
        } else {
            denominator.ShiftLeft(-twos);
        }
        const BigUnsigned quotient = numerator.DivideBy(denominator);  // numerator: remainder
        std::uint64_t q = quotient.BitsAt(0, 64);
        if (quotient.BitLength() > 64 || q >= kPast18Digits) {
            ++order;
            continue;
        }
        if (q < kLowest18Digits) {
            --order;
            continue;
        }
        // To nearest: the remainder against half the denominator; a tie goes to the even one.
        numerator.ShiftLeft(1);
        const int half = Compare(numerator, denominator);
        if (half > 0 || (half == 0 && (q & 1) != 0)) ++q;
        if (q == kPast18Digits) {
            q = kLowest18Digits;
            ++order;
        }
        for (int i = kSignificantDigits - 1; i >= 0; --i) {
            out.digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + q % 10);
            q /= 10;
        }
        out.exponent = order;
        return out;
    }
}

DecimalDigits SignificantDigits(const Extended& value) {
    const operands::Unpacked u = operands::Unpack(value);
    return SignificantDigits(u.significand, u.exponent - Extended::kIntegerBias);
}

}  // namespace waypoint
