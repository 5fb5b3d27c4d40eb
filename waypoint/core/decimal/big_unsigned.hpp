#pragma once

// A small unsigned integer of any size, exact, for the decimal conversions: 32-bit limbs, least
// significant first, with no zero limb at the top (zero has no limbs). Only what the conversions
// need: multiply (by a limb or by another number), shift, compare, subtract, divide with
// remainder, and reading bits.

#include <cstdint>
#include <string_view>
#include <vector>

namespace waypoint {

class BigUnsigned {
public:
    BigUnsigned() = default;
    explicit BigUnsigned(std::uint64_t value);

    // The number the decimal digits ('0' to '9', most significant first) denote.
    static BigUnsigned FromDecimal(std::string_view digits);
    // 5^n, n >= 0.
    static BigUnsigned PowerOfFive(int n);

    bool IsZero() const { return limbs_.empty(); }
    // The number of bits up to the highest set one (0 for zero).
    int BitLength() const;
    // The `count` bits (1 to 64) from bit `low` up, as an integer; bits below bit 0 (a negative
    // `low`) and above the top read as 0.
    std::uint64_t BitsAt(int low, int count) const;
    // Whether any bit below bit `position` is set.
    bool AnyBitBelow(int position) const;

    void MultiplyBy(std::uint32_t factor);
    void MultiplyBy(const BigUnsigned& factor);
    // x 5^n, n >= 0.
    void MultiplyByPowerOfFive(int n);
    void AddSmall(std::uint32_t addend);
    void ShiftLeft(int bits);
    void ShiftRight(int bits);  // bits shifted out are lost
    // *this - other; `other` must not be larger.
    void Subtract(const BigUnsigned& other);
    // *this - other x factor; the product must not be larger.
    void SubtractMultiple(const BigUnsigned& other, std::uint32_t factor);
    // Divides by `divisor` (nonzero): returns the quotient and leaves the remainder in *this.
    BigUnsigned DivideBy(const BigUnsigned& divisor);

    // -1, 0 or 1 as a is below, equal to or above b.
    friend int Compare(const BigUnsigned& a, const BigUnsigned& b);

private:
    void Trim();

    std::vector<std::uint32_t> limbs_;
};

}  // namespace waypoint
