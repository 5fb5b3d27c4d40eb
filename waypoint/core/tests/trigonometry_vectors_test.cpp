// ArcTan, Sin and Cos on a table of arguments and their correctly rounded results, as bits (sign
// and exponent word, significand). Runs everywhere, with or without a reference library.

#include <cstdint>

#include <gtest/gtest.h>

#include "extended/extended.hpp"
#include "extended_print.hpp"
#include "trigonometry/trigonometry.hpp"

namespace waypoint {
namespace {

using Function = Extended (*)(const Extended&);

struct Vector {
    Function function;
    const char* name;
    std::uint16_t argument_sign_exponent;
    std::uint64_t argument_significand;
    std::uint16_t result_sign_exponent;
    std::uint64_t result_significand;
};

constexpr std::uint64_t kPiBits = 0xC90FDAA22168C235;  // pi, pi/2, pi/4 as rounded

const Vector kVectors[] = {
    // Zeros keep their sign; the smallest denormal is its own arc tangent and sine.
    {ArcTan, "ArcTan", 0x0000, 0x0000000000000000, 0x0000, 0x0000000000000000},
    {ArcTan, "ArcTan", 0x8000, 0x0000000000000000, 0x8000, 0x0000000000000000},
    {ArcTan, "ArcTan", 0x0000, 0x0000000000000001, 0x0000, 0x0000000000000001},
    {Sin, "Sin", 0x0000, 0x0000000000000000, 0x0000, 0x0000000000000000},
    {Sin, "Sin", 0x8000, 0x0000000000000000, 0x8000, 0x0000000000000000},
    {Sin, "Sin", 0x8000, 0x0000000000000001, 0x8000, 0x0000000000000001},
    {Cos, "Cos", 0x0000, 0x0000000000000000, 0x3FFF, 0x8000000000000000},
    {Cos, "Cos", 0x0000, 0x0000000000000001, 0x3FFF, 0x8000000000000000},
    // Tiny arguments: atan and sin round to the argument; cos(2^-32) = 1 - 2^-65 (a midpoint)
    // plus a little rounds up to 1, and the next argument rounds down.
    {ArcTan, "ArcTan", 0x3FDE, 0x8000000000000000, 0x3FDE, 0x8000000000000000},
    {Sin, "Sin", 0x3FDE, 0x8000000000000000, 0x3FDE, 0x8000000000000000},
    {Sin, "Sin", 0x3FDF, 0x8000000000000000, 0x3FDF, 0x8000000000000000},
    {Cos, "Cos", 0x3FDF, 0x8000000000000000, 0x3FFF, 0x8000000000000000},
    {Cos, "Cos", 0x3FDF, 0x8000000000000001, 0x3FFE, 0xFFFFFFFFFFFFFFFF},
    // atan(+-1) = +-pi/4; huge arguments and the largest finite value give pi/2; 4/3, 1/32, 3/4.
    {ArcTan, "ArcTan", 0x3FFF, 0x8000000000000000, 0x3FFE, kPiBits},
    {ArcTan, "ArcTan", 0xBFFF, 0x8000000000000000, 0xBFFE, kPiBits},
    {ArcTan, "ArcTan", 0x40FD, 0x8000000000000000, 0x3FFF, kPiBits},
    {ArcTan, "ArcTan", 0x7FFE, 0xFFFFFFFFFFFFFFFF, 0x3FFF, kPiBits},
    {ArcTan, "ArcTan", 0x3FFF, 0xAAAAAAAAAAAAAAAB, 0x3FFE, 0xED63382B0DDA7B46},
    {ArcTan, "ArcTan", 0x3FFA, 0x8000000000000000, 0x3FF9, 0xFFEAADDD4BB12542},
    {ArcTan, "ArcTan", 0x3FFE, 0xC000000000000000, 0x3FFE, 0xA4BC7D1934F70924},
    // Near multiples of pi/2: sin(pi) and cos(pi/2) are what is left of the rounding of pi.
    {Sin, "Sin", 0x4000, kPiBits, 0xBFBE, 0xECE675D1FC8F8CBB},
    {Sin, "Sin", 0x3FFF, kPiBits, 0x3FFF, 0x8000000000000000},
    {Sin, "Sin", 0xBFFF, kPiBits, 0xBFFF, 0x8000000000000000},
    {Cos, "Cos", 0x3FFF, kPiBits, 0xBFBD, 0xECE675D1FC8F8CBB},
    {Cos, "Cos", 0x4000, kPiBits, 0xBFFF, 0x8000000000000000},
    {Cos, "Cos", 0xC000, kPiBits, 0xBFFF, 0x8000000000000000},
    {Cos, "Cos", 0x4001, 0x96CBE3F9990E91A8, 0x3FC0, 0xD8D66C2EBEB5D4C6},
    // Extended values nearest multiples of pi/2, where the reduction cancels the most bits: 68
    // (k near 3.5 x 10^14, from below), 74 (from above), 76 (the most of any extended value,
    // from below) and its double's 75.
    {Cos, "Cos", 0x402F, 0xFB3AB09A4BA1D149, 0xBFBA, 0xDDE293C6704A0EC2},
    {Sin, "Sin", 0x402F, 0xFB3AB09A4BA1D149, 0xBFFF, 0x8000000000000000},
    {Cos, "Cos", 0x613B, 0x8ECDE8DE1FBD5B06, 0x3FB5, 0x93A181D931002970},
    {Cos, "Cos", 0x6961, 0xF28AB66522546EE1, 0xBFB3, 0xB05944258A463FAF},
    {Cos, "Cos", 0xE961, 0xF28AB66522546EE1, 0xBFB3, 0xB05944258A463FAF},
    {Sin, "Sin", 0x6961, 0xF28AB66522546EE1, 0xBFFF, 0x8000000000000000},
    {Sin, "Sin", 0x6962, 0xF28AB66522546EE1, 0x3FB4, 0xB05944258A463FAF},
    {Sin, "Sin", 0xE962, 0xF28AB66522546EE1, 0xBFB4, 0xB05944258A463FAF},
    // Large arguments, reduced with the long 2/pi: 2^63, 2^64, the largest finite value.
    {Sin, "Sin", 0x403F, 0x8000000000000000, 0x3FF9, 0xC151A988C3C9E92F},
    {Cos, "Cos", 0x403E, 0x8000000000000000, 0x3FF8, 0xC1551BAD9E19F383},
    {Sin, "Sin", 0x7FFE, 0xFFFFFFFFFFFFFFFF, 0x3FFE, 0xFDFD9D4B6D0E5F7C},
    {Cos, "Cos", 0x7FFE, 0xFFFFFFFFFFFFFFFF, 0xBFFC, 0x800BBD0061D4F543},
};

TEST(Trigonometry, Vectors) {
    for (const Vector& v : kVectors) {
        const Extended x = Extended::FromBits(v.argument_sign_exponent, v.argument_significand);
        const Extended expected = Extended::FromBits(v.result_sign_exponent, v.result_significand);
        const Extended got = v.function(x);
        EXPECT_TRUE(got.SameBits(expected))
            << v.name << "(" << x << ") = " << got << ", expected " << expected;
    }
}

// Operands that are no finite number, taken as the coprocessor takes them (these results are
// its own): an encoding it rejects is an invalid operation, which gives the default NaN; a NaN
// comes back quieted; an infinity has an arc tangent but neither sine nor cosine. An exponent
// field of 0 with the leading bit set is a number (the smallest normal's value), whose results
// come out normal.
struct SpecialCase {
    const char* what;
    std::uint16_t argument_sign_exponent;
    std::uint64_t argument_significand;
    std::uint16_t arc_tangent_sign_exponent;
    std::uint64_t arc_tangent_significand;
    std::uint16_t sine_sign_exponent;
    std::uint64_t sine_significand;
    std::uint16_t cosine_sign_exponent;
    std::uint64_t cosine_significand;
};

constexpr std::uint16_t kNaNWord = 0xFFFF;  // sign and exponent of the default NaN
constexpr std::uint64_t kDefault = 0xC000000000000000;

const SpecialCase kSpecialCases[] = {
    {"unnormal", 0x3FFF, 0x4000000000000000, kNaNWord, kDefault, kNaNWord, kDefault, kNaNWord,
     kDefault},
    {"negative unnormal", 0xC000, 0x7FFFFFFFFFFFFFFF, kNaNWord, kDefault, kNaNWord, kDefault,
     kNaNWord, kDefault},
    {"smallest unnormal", 0x0001, 0x0000000000000001, kNaNWord, kDefault, kNaNWord, kDefault,
     kNaNWord, kDefault},
    {"pseudo-NaN", 0x7FFF, 0x4000000000000001, kNaNWord, kDefault, kNaNWord, kDefault, kNaNWord,
     kDefault},
    {"pseudo-infinity", 0x7FFF, 0x0000000000000000, kNaNWord, kDefault, kNaNWord, kDefault,
     kNaNWord, kDefault},
    {"negative pseudo-infinity", 0xFFFF, 0x0000000000000000, kNaNWord, kDefault, kNaNWord, kDefault,
     kNaNWord, kDefault},
    {"signalling NaN", 0x7FFF, 0x8000000000000001, 0x7FFF, 0xC000000000000001, 0x7FFF,
     0xC000000000000001, 0x7FFF, 0xC000000000000001},
    {"quiet NaN", 0xFFFF, 0xC000000000000123, 0xFFFF, 0xC000000000000123, 0xFFFF,
     0xC000000000000123, 0xFFFF, 0xC000000000000123},
    {"default NaN", kNaNWord, kDefault, kNaNWord, kDefault, kNaNWord, kDefault, kNaNWord, kDefault},
    {"infinity", 0x7FFF, 0x8000000000000000, 0x3FFF, kPiBits, kNaNWord, kDefault, kNaNWord,
     kDefault},
    {"negative infinity", 0xFFFF, 0x8000000000000000, 0xBFFF, kPiBits, kNaNWord, kDefault, kNaNWord,
     kDefault},
    {"pseudo-denormal", 0x0000, 0x8000000000000000, 0x0001, 0x8000000000000000, 0x0001,
     0x8000000000000000, 0x3FFF, 0x8000000000000000},
    {"negative pseudo-denormal", 0x8000, 0x8000000000000001, 0x8001, 0x8000000000000001, 0x8001,
     0x8000000000000001, 0x3FFF, 0x8000000000000000},
};

TEST(Trigonometry, SpecialOperands) {
    for (const SpecialCase& c : kSpecialCases) {
        const Extended x = Extended::FromBits(c.argument_sign_exponent, c.argument_significand);
        const struct {
            Function function;
            const char* name;
            Extended expected;
        } results[] = {
            {ArcTan, "ArcTan",
             Extended::FromBits(c.arc_tangent_sign_exponent, c.arc_tangent_significand)},
            {Sin, "Sin", Extended::FromBits(c.sine_sign_exponent, c.sine_significand)},
            {Cos, "Cos", Extended::FromBits(c.cosine_sign_exponent, c.cosine_significand)},
        };
        for (const auto& r : results) {
            const Extended got = r.function(x);
            EXPECT_TRUE(got.SameBits(r.expected)) << r.name << " of the " << c.what << " " << x
                                                  << " = " << got << ", expected " << r.expected;
        }
    }
}

}  // namespace
}  // namespace waypoint
