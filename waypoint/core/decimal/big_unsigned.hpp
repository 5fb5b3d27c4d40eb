#pragma once

// A small unsigned integer of any size, exact, for the decimal conversions: 64-bit limbs, least
// significant first, with no zero limb at the top (zero has no limbs), on the loops of the limb
// layer. Only what the conversions need: multiply (by a limb or by another number), shift,
// compare (also against a product with a power of five), subtract, divide with remainder, and
// reading bits.

#include <cstdint>
#include <string_view>
#include <vector>

#include "wide/limbs.hpp"

namespace waypoint {

class BigUnsigned {
public:
    BigUnsigned() = default;
    explicit BigUnsigned(std::uint64_t value);

    // The number the decimal digits ('0' to '9', most significant first) denote.
    static BigUnsigned FromDecimal(std::string_view digits);
    // 5^n, n >= 0. The powers at the multiples of the table's step (256) are made by the
    // compiler (up to the decimal range of the extended format and its 64 digits, and one step
    // beyond): taking one of them only copies it.
    static BigUnsigned PowerOfFive(int n);

    bool IsZero() const { return limbs_.empty(); }
    // The number of bits up to the highest set one (0 for zero).
    int BitLength() const;
    // The `count` bits (1 to 64) from bit `low` up, as an integer; bits below bit 0 (a negative
    // `low`) and above the top read as 0.
    std::uint64_t BitsAt(int low, int count) const;
    // Whether any bit below bit `position` is set.
    bool AnyBitBelow(int position) const;

    void MultiplyBy(std::uint64_t factor);
    void MultiplyBy(const BigUnsigned& factor);
    // x 5^n, n >= 0.
    void MultiplyByPowerOfFive(int n);
    void AddSmall(std::uint64_t addend);
    void ShiftLeft(int bits);
    void ShiftRight(int bits);  // bits shifted out are lost
    // *this - other; `other` must not be larger.
    void Subtract(const BigUnsigned& other);
    // *this - other x factor; the product must not be larger.
    void SubtractMultiple(const BigUnsigned& other, std::uint64_t factor);
    // Divides by `divisor` (nonzero): returns the quotient and leaves the remainder in *this.
    BigUnsigned DivideBy(const BigUnsigned& divisor);

    // -1, 0 or 1 as a is below, equal to or above b.
    friend int Compare(const BigUnsigned& a, const BigUnsigned& b);
    // -1, 0 or 1 as a x 5^fives is below, equal to or above b x 2^twos (fives >= 0, twos of
    // either sign), exactly. Where 5^fives is large the product is not formed: it is compared
    // from its top limbs down, as far as it takes to tell the two apart.
    static int CompareTimesPowers(BigUnsigned a, int fives, BigUnsigned b, int twos);

private:
    void MultiplyBy(wide::ConstLimbs factor);
    // a x 5^(256 entry) against c x 2^twos (twos >= 0), a and c nonzero.
    static int CompareWithTableEntry(const BigUnsigned& a, int entry, const BigUnsigned& c,
                                     int twos);
    void Trim();

    std::vector<wide::Limb> limbs_;
};

}  // namespace waypoint
