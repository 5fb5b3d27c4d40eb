#include "decimal/decimal_digits.hpp"

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "extended_print.hpp"
#include "x87_reference.hpp"

namespace waypoint {
namespace {

std::string Digits(const DecimalDigits& d) { return std::string(d.digits.begin(), d.digits.end()); }

struct Vector {
    std::uint64_t significand;
    int binary_exponent;
    const char* digits;
    int exponent;
};

// significand x 2^binary_exponent = d0.d1...d17 x 10^exponent; each worked out with exact
// rational arithmetic.
const Vector kVectors[] = {
    {0x0000000000000001, 0, "100000000000000000", 0},
    {0x0000000000000001, -1, "500000000000000000", -1},
    {0x0DE0B6B3A7640005, 0, "100000000000000000", 18},  // a tie at the 18th digit: to even, below
    {0x0DE0B6B3A764000F, 0, "100000000000000002", 18},  // a tie: to even, above
    {0x0DE0B6B3A7640019, 0, "100000000000000002", 18},
    {0xFFFFFFFFFFFFFFFF, -65, "500000000000000000", -1},        // 0.5 - 2^-65 rounds up to 0.5
    {0xFFFFFFFFFFFFFFFF, 0, "184467440737095516", 19},          // the largest significand
    {0x000000FFFFFFFFFF, 87, "170141183460314489", 38},         // the largest stored real
    {0x0000000000000001, -128, "293873587705571877", -39},      // the smallest stored real
    {0x0000000000000001, -16445, "364519953188247460", -4951},  // the smallest denormal
    {0xFFFFFFFFFFFFFFFF, 16320, "118973149535723177", 4932},    // the largest finite value
    {0x0000000000000001, 100, "126765060022822940", 30},
    {0x0000000000000003, -1, "150000000000000000", 0},  // 1.5
    {0x00000000075BCD15, -20, "117737568855285645", 2},
    {0xC097CE7BC90715B3, 56, "100000000000000000", 36},  // just below 10^36: rounds up to 10^36
    {0xC097CE7BC90715B4, 56, "100000000000000000", 36},  // just above 10^36
    {0xC097CE7BC90715AC, 56, "999999999999999999", 35},  // just below the tie 9.999...95e35
    {0xC097CE7BC90715AD, 56, "100000000000000000", 36},  // just above it
};

TEST(DecimalDigits, Vectors) {
    for (const auto& v : kVectors) {
        const DecimalDigits d = SignificantDigits(v.significand, v.binary_exponent);
        EXPECT_EQ(Digits(d), v.digits)
            << std::hex << v.significand << std::dec << " x 2^" << v.binary_exponent;
        EXPECT_EQ(d.exponent, v.exponent)
            << std::hex << v.significand << std::dec << " x 2^" << v.binary_exponent;
    }
}

// An extended value is read by its fields: a denormal has the scale of the smallest normal.
TEST(DecimalDigits, FromTheFields) {
    const struct {
        Extended value;
        const char* digits;
        int exponent;
    } kCases[] = {
        {Extended::FromFields(false, 0x3FFF, Extended::kLeadingBit), "100000000000000000", 0},
        {Extended::FromFields(true, 0x3FFB, 0xCCCCCCCCCCCCCCCD), "100000000000000000", -1},
        {Extended::FromFields(false, 0, 1), "364519953188247460", -4951},
        {Extended::FromFields(false, 0, Extended::kLeadingBit - 1), "336210314311209351", -4932},
        {Extended::FromFields(false, 1, Extended::kLeadingBit), "336210314311209351", -4932},
        {Extended::FromFields(false, 0x7FFE, ~std::uint64_t{0}), "118973149535723177", 4932},
        {Extended(), "000000000000000000", 0},
    };
    for (const auto& c : kCases) {
        const DecimalDigits d = SignificantDigits(c.value);
        EXPECT_EQ(Digits(d), c.digits) << c.digits;
        EXPECT_EQ(d.exponent, c.exponent) << c.digits;
    }
}

// Values a few units in the last place below and above powers of ten (the nearest extended
// value to the power, then so many units off): the first estimate of the decimal order is one
// too low there, and the quotient it gives lies just below 10^18 or is exactly 10^18, whose
// digits must not be taken as they are. Expected digits worked out with exact rational
// arithmetic.
struct NearPowerCase {
    std::uint16_t sign_exponent;
    std::uint64_t significand;
    const char* digits;
    int exponent;
};

const NearPowerCase kNearPowersOfTen[] = {
    {0x4008, 0xF9FFFFFFFFFFFFF3, "999999999999999999", 2},      // 10^3 - 13
    {0x4008, 0xF9FFFFFFFFFFFFFF, "100000000000000000", 3},      // 10^3 - 1
    {0x4008, 0xFA00000000000001, "100000000000000000", 3},      // 10^3 + 1
    {0x4008, 0xFA0000000000000D, "100000000000000000", 3},      // 10^3 + 13
    {0x403E, 0x8AC7230489E7FFF3, "999999999999999999", 18},     // 10^19 - 13
    {0x403E, 0x8AC7230489E7FFFF, "100000000000000000", 19},     // 10^19 - 1
    {0x403E, 0x8AC7230489E80001, "100000000000000000", 19},     // 10^19 + 1
    {0x403E, 0x8AC7230489E8000D, "100000000000000000", 19},     // 10^19 + 13
    {0x3FFB, 0xCCCCCCCCCCCCCCC0, "999999999999999999", -2},     // 10^-1 - 13
    {0x3FFB, 0xCCCCCCCCCCCCCCCC, "100000000000000000", -1},     // 10^-1 - 1
    {0x3FFB, 0xCCCCCCCCCCCCCCCE, "100000000000000000", -1},     // 10^-1 + 1
    {0x3FFB, 0xCCCCCCCCCCCCCCDA, "100000000000000000", -1},     // 10^-1 + 13
    {0x3FC3, 0x9392EE8E921D5CFA, "999999999999999999", -19},    // 10^-18 - 13
    {0x3FC3, 0x9392EE8E921D5D06, "100000000000000000", -18},    // 10^-18 - 1
    {0x3FC3, 0x9392EE8E921D5D08, "100000000000000000", -18},    // 10^-18 + 1
    {0x3FC3, 0x9392EE8E921D5D14, "100000000000000000", -18},    // 10^-18 + 13
    {0x43E3, 0xBF21E44003ACDD20, "999999999999999999", 299},    // 10^300 - 13
    {0x43E3, 0xBF21E44003ACDD2C, "100000000000000000", 300},    // 10^300 - 1
    {0x43E3, 0xBF21E44003ACDD2E, "100000000000000000", 300},    // 10^300 + 1
    {0x43E3, 0xBF21E44003ACDD3A, "100000000000000000", 300},    // 10^300 + 13
    {0x0C17, 0x9C3D73864F3805B3, "999999999999999999", -4001},  // 10^-4000 - 13
    {0x0C17, 0x9C3D73864F3805BF, "100000000000000000", -4000},  // 10^-4000 - 1
    {0x0C17, 0x9C3D73864F3805C1, "100000000000000000", -4000},  // 10^-4000 + 1
    {0x0C17, 0x9C3D73864F3805CD, "100000000000000000", -4000},  // 10^-4000 + 13
};

TEST(DecimalDigits, NearPowersOfTen) {
    for (const auto& c : kNearPowersOfTen) {
        const Extended value = Extended::FromBits(c.sign_exponent, c.significand);
        const DecimalDigits d = SignificantDigits(value);
        EXPECT_EQ(Digits(d), c.digits) << value;
        EXPECT_EQ(d.exponent, c.exponent) << value;
    }
}

#if WAYPOINT_X87_REFERENCE && defined(__GLIBC__)

// The C library's printf writes a long double exactly, rounded to nearest with ties to even:
// "%.17Le" gives the same 18 digits and exponent.
void ExpectSameAsLibrary(const Extended& value, int& failures) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17Le", test_support::ToX87(value));
    // d.ddddddddddddddddde[+-]x...
    const std::string printed(text);
    const std::string digits = printed.substr(0, 1) + printed.substr(2, 17);
    const int exponent = std::stoi(printed.substr(20));
    const DecimalDigits got = SignificantDigits(value);
    if (Digits(got) == digits && got.exponent == exponent) return;
    if (++failures <= 10) {
        ADD_FAILURE() << printed << ": got " << Digits(got) << " e" << got.exponent;
    }
}

TEST(DecimalDigits, MatchesTheLibrary) {
    std::mt19937_64 random(20261222);
    int failures = 0;
    // Stored reals: 40 significant bits, binary exponents -128 to 126.
    for (int i = 0; i < 300000 / test_support::kReferenceShare; ++i) {
        const std::uint64_t significand =
            (random() | Extended::kLeadingBit) & ~((std::uint64_t{1} << 24) - 1);
        const int biased = Extended::kExponentBias - 128 + static_cast<int>(random() % 255);
        ExpectSameAsLibrary(Extended::FromFields(false, biased, significand), failures);
    }
    // Extended values: everyday magnitudes, the whole range, and denormals.
    for (int i = 0; i < 150000 / test_support::kReferenceShare; ++i) {
        std::uint64_t significand = random();
        int biased = 0;
        switch (random() % 4) {
        case 0:
            significand >>= 1 + random() % 63;  // a denormal: the leading bit clear
            if (significand == 0) significand = 1;
            break;
        case 1:
            biased = 1 + static_cast<int>(random() % 0x7FFE);
            break;
        default:
            biased = Extended::kExponentBias - 200 + static_cast<int>(random() % 400);
            break;
        }
        if (biased > 0) significand |= Extended::kLeadingBit;
        ExpectSameAsLibrary(Extended::FromFields(false, biased, significand), failures);
    }
    EXPECT_EQ(failures, 0);
}

#else

TEST(DecimalDigits, MatchesTheLibrary) {
    GTEST_SKIP() << "no x87 long double with a C library known to convert it exactly";
}

#endif

}  // namespace
}  // namespace waypoint
