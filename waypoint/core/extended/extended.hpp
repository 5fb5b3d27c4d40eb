#pragma once

// The extended format in which waypoint computes between two stores, in software: the 80-bit
// format of the x87 coprocessor, so the results are the same bits on every processor and with
// every compiler.
//
// A value is a sign, a 15-bit exponent biased by 16383 and a 64-bit significand whose leading
// (integer) bit is explicit:
//   biased exponent 1..0x7FFE   normal: leading bit set, value 1.f x 2^(exponent - 16383)
//   biased exponent 0           zero (significand 0) or denormal: 0.f x 2^-16382
//   biased exponent 0x7FFF      infinity (significand 0x8000000000000000) or NaN
// Every operation rounds its exact result once, to nearest with ties to even at 64 bits, as the
// coprocessor does with its precision control at 64 bits and all exceptions masked.

#include <cstdint>

namespace waypoint {

class Extended {
public:
    // Field layout.
    static constexpr int kExponentBias = 16383;
    static constexpr int kMaxExponent = 0x7FFF;  // biased; infinity and NaN
    static constexpr std::uint16_t kSignMask = 0x8000;
    static constexpr std::uint16_t kExponentMask = 0x7FFF;
    static constexpr int kSignificandBits = 64;
    static constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;
    // The top fraction bit: set in a quiet NaN, clear in a signalling one.
    static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
    // The significand of the coprocessor's default NaN ("real indefinite", sign set).
    static constexpr std::uint64_t kDefaultNaN = kLeadingBit | kQuietBit;
    // The bias of the exponent with the significand read as an integer: a finite value is
    // significand x 2^(exponent - kIntegerBias), the exponent biased (1 for a denormal).
    static constexpr int kIntegerBias = kExponentBias + kSignificandBits - 1;

    // +0.
    constexpr Extended() = default;
    // Integers convert exactly (every int32 fits the significand).
    constexpr Extended(std::int32_t value) : Extended(FromInt64(value)) {}
    // No silent conversion from a floating type (it would go through the integer one above and
    // lose the fraction).
    Extended(float) = delete;
    Extended(double) = delete;
    Extended(long double) = delete;

    // The value with these fields, taken as they are.
    static constexpr Extended FromBits(std::uint16_t sign_exponent, std::uint64_t significand) {
        Extended e;
        e.sign_exponent_ = sign_exponent;
        e.significand_ = significand;
        return e;
    }
    static constexpr Extended FromFields(bool sign, int biased_exponent,
                                         std::uint64_t significand) {
        return FromBits(
            static_cast<std::uint16_t>((sign ? kSignMask : 0) | (biased_exponent & kExponentMask)),
            significand);
    }
    // Zero and infinity of the given sign.
    static constexpr Extended Zero(bool sign) { return FromFields(sign, 0, 0); }
    static constexpr Extended Infinity(bool sign) {
        return FromFields(sign, kMaxExponent, kLeadingBit);
    }
    // The coprocessor's answer to an invalid operation ("real indefinite").
    static constexpr Extended DefaultNaN() { return FromFields(true, kMaxExponent, kDefaultNaN); }
    // Exact: every 64-bit integer has a 64-bit significand.
    static constexpr Extended FromInt64(std::int64_t value);

    constexpr std::uint16_t SignExponent() const { return sign_exponent_; }
    constexpr bool Sign() const { return (sign_exponent_ & kSignMask) != 0; }
    constexpr int BiasedExponent() const { return sign_exponent_ & kExponentMask; }
    constexpr std::uint64_t Significand() const { return significand_; }

    constexpr bool IsZero() const { return BiasedExponent() == 0 && significand_ == 0; }
    constexpr bool IsNaN() const {
        return BiasedExponent() == kMaxExponent && (significand_ << 1) != 0;
    }
    constexpr bool IsInfinite() const {
        return BiasedExponent() == kMaxExponent && (significand_ << 1) == 0;
    }
    constexpr bool IsFinite() const { return BiasedExponent() != kMaxExponent; }
    // An encoding with a nonzero exponent but no leading bit (unnormal, pseudo-infinity,
    // pseudo-NaN): the coprocessor takes none of them as a number, and an operation on one is
    // invalid. (IsNaN and IsInfinite hold for the pseudo ones too: they look at the fraction.)
    constexpr bool IsUnsupported() const {
        return BiasedExponent() != 0 && (significand_ & kLeadingBit) == 0;
    }

    // The same value with the sign flipped (exact, NaN included).
    constexpr Extended operator-() const {
        return FromBits(static_cast<std::uint16_t>(sign_exponent_ ^ kSignMask), significand_);
    }

    // Identical bits (unlike ==, which holds for +0 and -0 and never for NaN).
    constexpr bool SameBits(const Extended& other) const {
        return sign_exponent_ == other.sign_exponent_ && significand_ == other.significand_;
    }

private:
    std::uint16_t sign_exponent_ = 0;
    std::uint64_t significand_ = 0;
};

// The arithmetic, each correctly rounded (to nearest, ties to even, 64 bits).
Extended operator+(const Extended& a, const Extended& b);
Extended operator-(const Extended& a, const Extended& b);
Extended operator*(const Extended& a, const Extended& b);
Extended operator/(const Extended& a, const Extended& b);
Extended Sqrt(const Extended& a);

// Comparisons as the coprocessor makes them: -0 equals +0, NaN is unordered (every comparison
// but != is false).
bool operator==(const Extended& a, const Extended& b);
bool operator<(const Extended& a, const Extended& b);
inline bool operator!=(const Extended& a, const Extended& b) { return !(a == b); }
inline bool operator>(const Extended& a, const Extended& b) { return b < a; }
bool operator<=(const Extended& a, const Extended& b);
inline bool operator>=(const Extended& a, const Extended& b) { return b <= a; }

inline Extended Abs(const Extended& a) {
    return Extended::FromBits(a.SignExponent() & Extended::kExponentMask, a.Significand());
}
// The fraction cut off toward zero (exact; keeps the sign of a value that truncates to zero).
Extended Trunc(const Extended& a);

// Truncation toward zero to a signed 32-bit integer as the coprocessor does it: a value out of
// range, or not a number, gives the "integer indefinite" INT32_MIN.
std::int32_t TruncateToInt32(const Extended& value);

// pi rounded to the format: 0xC90FDAA22168C234C4C6... x 2^-62 rounds up to ...C235.
inline constexpr Extended kPi = Extended::FromFields(false, 0x4000, 0xC90FDAA22168C235);

// The one rounding routine. The exact value is
//   (-1)^sign x (significand + extra / 2^64) x 2^(exponent - Extended::kIntegerBias)
// with `exponent` biased. Where `exponent` is 1 or more the leading bit of `significand` must be
// set (NormalizeRoundPack takes any significand); an exponent of 0 or below means a value below
// the normal range, which is shifted right and rounded as a denormal. `extra` holds the bits below
// the 64th: its top bit is the half unit (kHalfUnit), and any bit below it puts the value above
// the half. Rounds to nearest, ties to even; a result beyond the largest finite value becomes
// infinity.
inline constexpr std::uint64_t kHalfUnit = std::uint64_t{1} << 63;
Extended RoundPack(bool sign, std::int32_t exponent, std::uint64_t significand,
                   std::uint64_t extra);

// As RoundPack, for a significand whose leading bit need not be set: shifts it (and `extra`) up
// to normalise first. A zero significand with zero extra gives a zero of the given sign.
Extended NormalizeRoundPack(bool sign, std::int32_t exponent, std::uint64_t significand,
                            std::uint64_t extra);

constexpr Extended Extended::FromInt64(std::int64_t value) {
    if (value == 0) return Extended();
    const bool negative = value < 0;
    std::uint64_t magnitude =
        negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    int exponent = kIntegerBias;
    while ((magnitude & kLeadingBit) == 0) {
        magnitude <<= 1;
        --exponent;
    }
    return FromFields(negative, exponent, magnitude);
}

}  // namespace waypoint
