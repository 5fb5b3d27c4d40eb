// The extended arithmetic on vectors: for each operation a table of operands and the expected
// result, all as fields in hexadecimal (sign and exponent, significand), grouped by what they
// cover: exact results, ties, carries, cancellation, the ends of the range, denormals, zeros,
// infinities and NaNs. The results are the x87 coprocessor's (precision control at 64 bits, all
// exceptions masked); these tests hold on every processor.

#include "extended/extended.hpp"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "extended_print.hpp"
#include "from_double.hpp"
#include "trigonometry/trigonometry_tables.hpp"

namespace waypoint {
namespace {

// One value as its two raw fields. The top bit of sign_exponent is the sign and the low 15 bits
// are the exponent, biased by 0x3FFF. The significand shows its leading bit, so one unit of its
// last place is 2^-63 for numbers from 1 up to 2. For example C008:A500000000000000 is negative,
// has exponent 0x4008 - 0x3FFF = 9 and significand 0xA5 / 0x80 = 1.2890625, which makes -660.
struct Fields {
    std::uint16_t sign_exponent;
    // Bit 63 is the leading bit: set in normal numbers, infinities and NaNs, clear in zeros and
    // denormals. Exponent field 0 has the same scale as field 1, so 0000:4000000000000000 added to
    // itself is 0001:8000000000000000.
    std::uint64_t significand;
};

// The fields have to arrive as written, without being normalised, because some rows hold encodings
// that no operation returns, such as the unnormal 3FFF:4000000000000000. If that were read as 1/2,
// the sum with 1 would be 1.5 and not the NaN the row expects.
Extended Make(Fields f) { return Extended::FromBits(f.sign_exponent, f.significand); }

// A row for + - * or /. The order of a and b counts for subtraction and division; addition and
// multiplication are run in both orders. The name serves only to identify the row in a failure
// message.
struct BinaryCase {
    const char* name;
    Fields a;
    Fields b;
    Fields result;
};

// A row for an operation with one operand, square root or truncation.
struct UnaryCase {
    const char* name;
    Fields a;
    Fields result;
};

// Bit for bit: the sign of a zero and the payload of a NaN count.
void ExpectBits(const Extended& got, Fields want, const char* name) {
    // SameBits is needed in place of ==, which takes -0 and +0 as equal and a NaN as unequal to
    // itself, so it would miss a wrong zero sign and fail every row that expects a NaN. The check
    // does not stop the test, so the rows after a mismatch still run.
    EXPECT_TRUE(got.SameBits(Make(want))) << name << ": got " << got << ", want " << Make(want);
}

// Rounding is to nearest, ties to even. The unit of 1 is 2^-63, and 3FBF:8000000000000000 is
// 2^-64, exactly half of it: added to ...0000 it leaves the even significand alone, added to
// ...0001 it gives ...0002, and with its own last bit set it is above the tie and rounds up. An
// invalid operation gives the NaN FFFF:C000000000000000. Of two NaNs a quiet one goes before a
// signalling one, then the larger significand, then the positive sign; a signalling NaN is made
// quiet by setting bit 62.
const BinaryCase kAdd[] = {
    {"1 + 1",
     {0x3FFF, 0x8000000000000000},
     {0x3FFF, 0x8000000000000000},
     {0x4000, 0x8000000000000000}},
    {"1 + half a unit: tie, stays even",
     {0x3FFF, 0x8000000000000000},
     {0x3FBF, 0x8000000000000000},
     {0x3FFF, 0x8000000000000000}},
    {"tie above an odd significand rounds up",
     {0x3FFF, 0x8000000000000001},
     {0x3FBF, 0x8000000000000000},
     {0x3FFF, 0x8000000000000002}},
    {"above the tie by a sticky bit",
     {0x3FFF, 0x8000000000000000},
     {0x3FBF, 0x8000000000000001},
     {0x3FFF, 0x8000000000000001}},
    {"carry out of the top",
     {0x3FFF, 0xFFFFFFFFFFFFFFFF},
     {0x3FC0, 0x8000000000000000},
     {0x4000, 0x8000000000000000}},
    {"carry, then a tie to even",
     {0x3FFF, 0x8000000000000001},
     {0x3FFF, 0x8000000000000000},
     {0x4000, 0x8000000000000000}},
    {"carry, then a tie rounding up",
     {0x3FFF, 0x8000000000000001},
     {0x3FFF, 0x8000000000000002},
     {0x4000, 0x8000000000000002}},
    {"far smaller operand only sticky",
     {0x3FFF, 0x8000000000000000},
     {0x0000, 0x0000000000000001},
     {0x3FFF, 0x8000000000000000}},
    {"exponents 16000 apart",
     {0x7FF0, 0x8000000000000000},
     {0x3FFF, 0x8000000000000000},
     {0x7FF0, 0x8000000000000000}},
    {"two denormals",
     {0x0000, 0x0000000000000001},
     {0x0000, 0x0000000000000001},
     {0x0000, 0x0000000000000002}},
    {"two denormals make a normal",
     {0x0000, 0x4000000000000000},
     {0x0000, 0x4000000000000000},
     {0x0001, 0x8000000000000000}},
    {"largest plus its half unit: tie, up to infinity",
     {0x7FFE, 0xFFFFFFFFFFFFFFFF},
     {0x7FBE, 0x8000000000000000},
     {0x7FFF, 0x8000000000000000}},
    {"largest plus largest overflows",
     {0x7FFE, 0xFFFFFFFFFFFFFFFF},
     {0x7FFE, 0xFFFFFFFFFFFFFFFF},
     {0x7FFF, 0x8000000000000000}},
    {"x + -x is +0",
     {0x4005, 0xC800000000000000},
     {0xC005, 0xC800000000000000},
     {0x0000, 0x0000000000000000}},
    {"-0 + -0 is -0",
     {0x8000, 0x0000000000000000},
     {0x8000, 0x0000000000000000},
     {0x8000, 0x0000000000000000}},
    {"+0 + -0 is +0",
     {0x0000, 0x0000000000000000},
     {0x8000, 0x0000000000000000},
     {0x0000, 0x0000000000000000}},
    {"-0 + denormal",
     {0x8000, 0x0000000000000000},
     {0x0000, 0x0000000000000001},
     {0x0000, 0x0000000000000001}},
    {"cancellation to the last bit",
     {0x3FFF, 0x8000000000000000},
     {0xBFFE, 0xFFFFFFFFFFFFFFFF},
     {0x3FBF, 0x8000000000000000}},
    {"cancellation into the denormals",
     {0x0001, 0x8000000000000001},
     {0x8001, 0x8000000000000000},
     {0x0000, 0x0000000000000001}},
    {"1 minus a bit more than a half unit below it",
     {0x3FFF, 0x8000000000000000},
     {0xBFBE, 0x8000000000000001},
     {0x3FFE, 0xFFFFFFFFFFFFFFFF}},
    {"1 minus exactly that half unit: tie, stays 1",
     {0x3FFF, 0x8000000000000000},
     {0xBFBE, 0x8000000000000000},
     {0x3FFF, 0x8000000000000000}},
    {"infinity + finite",
     {0x7FFF, 0x8000000000000000},
     {0xC005, 0xC800000000000000},
     {0x7FFF, 0x8000000000000000}},
    {"finite + -infinity",
     {0x3FFF, 0x8000000000000000},
     {0xFFFF, 0x8000000000000000},
     {0xFFFF, 0x8000000000000000}},
    {"infinity + infinity",
     {0x7FFF, 0x8000000000000000},
     {0x7FFF, 0x8000000000000000},
     {0x7FFF, 0x8000000000000000}},
    {"infinity - infinity is invalid",
     {0x7FFF, 0x8000000000000000},
     {0xFFFF, 0x8000000000000000},
     {0xFFFF, 0xC000000000000000}},
    {"quiet NaN + 1",
     {0x7FFF, 0xC000000000000001},
     {0x3FFF, 0x8000000000000000},
     {0x7FFF, 0xC000000000000001}},
    {"1 + signalling NaN is made quiet",
     {0x3FFF, 0x8000000000000000},
     {0x7FFF, 0x8000000000000005},
     {0x7FFF, 0xC000000000000005}},
    {"two NaNs: the larger significand",
     {0x7FFF, 0xC000000000000001},
     {0x7FFF, 0xC000000000000002},
     {0x7FFF, 0xC000000000000002}},
    {"two NaNs: the larger significand, either order",
     {0x7FFF, 0xC000000000000002},
     {0x7FFF, 0xC000000000000001},
     {0x7FFF, 0xC000000000000002}},
    {"a quiet NaN wins over a signalling one",
     {0x7FFF, 0x8000000000000005},
     {0x7FFF, 0xC000000000000001},
     {0x7FFF, 0xC000000000000001}},
    {"NaNs differing only in sign: the positive",
     {0xFFFF, 0xC000000000000001},
     {0x7FFF, 0xC000000000000001},
     {0x7FFF, 0xC000000000000001}},
    {"unnormal operand is invalid",
     {0x3FFF, 0x4000000000000000},
     {0x3FFF, 0x8000000000000000},
     {0xFFFF, 0xC000000000000000}},
};

// Each row is added both ways round, so a new row must have a result that does not depend on the
// order. The NaN rows meet this too, because the choice between two NaNs goes by their bits and
// not by which operand comes first.
TEST(ExtendedAdd, Vectors) {
    for (const auto& c : kAdd) {
        ExpectBits(Make(c.a) + Make(c.b), c.result, c.name);
        ExpectBits(Make(c.b) + Make(c.a), c.result, c.name);  // the order does not matter
    }
}

// Subtraction is not quite a + (-b): in the last row the NaN operand must come back with its sign
// still set, while flipping the sign of b first would return 7FFF:C000000000000001. In the row of
// the smallest normal, both operands count units of the same size, so the difference is 2^63 - 1
// units; that no longer has the leading bit, and the exponent field drops from 1 to 0.
const BinaryCase kSubtract[] = {
    {"3 - 5",
     {0x4000, 0xC000000000000000},
     {0x4001, 0xA000000000000000},
     {0xC000, 0x8000000000000000}},
    {"x - x is +0",
     {0x4005, 0xC800000000000000},
     {0x4005, 0xC800000000000000},
     {0x0000, 0x0000000000000000}},
    {"-0 - +0 is -0",
     {0x8000, 0x0000000000000000},
     {0x0000, 0x0000000000000000},
     {0x8000, 0x0000000000000000}},
    {"+0 - +0 is +0",
     {0x0000, 0x0000000000000000},
     {0x0000, 0x0000000000000000},
     {0x0000, 0x0000000000000000}},
    {"1 - smallest denormal",
     {0x3FFF, 0x8000000000000000},
     {0x0000, 0x0000000000000001},
     {0x3FFF, 0x8000000000000000}},
    {"smallest normal - smallest denormal",
     {0x0001, 0x8000000000000000},
     {0x0000, 0x0000000000000001},
     {0x0000, 0x7FFFFFFFFFFFFFFF}},
    {"-1 - 1",
     {0xBFFF, 0x8000000000000000},
     {0x3FFF, 0x8000000000000000},
     {0xC000, 0x8000000000000000}},
    {"infinity - infinity is invalid",
     {0x7FFF, 0x8000000000000000},
     {0x7FFF, 0x8000000000000000},
     {0xFFFF, 0xC000000000000000}},
    {"infinity - -infinity",
     {0x7FFF, 0x8000000000000000},
     {0xFFFF, 0x8000000000000000},
     {0x7FFF, 0x8000000000000000}},
    {"NaN minus: the NaN keeps its sign",
     {0x3FFF, 0x8000000000000000},
     {0xFFFF, 0xC000000000000001},
     {0xFFFF, 0xC000000000000001}},
};

// Only the written order is run, since swapping the operands changes the sign of a result such as
// 3 - 5 = -2.
TEST(ExtendedSubtract, Vectors) {
    for (const auto& c : kSubtract) {
        ExpectBits(Make(c.a) - Make(c.b), c.result, c.name);
    }
}

// The tie rows are built from exact products. (1 + 2^-32) squared is 1 + 2^-31 + 2^-64, half a
// unit above the even 8000000100000000, so it rounds down. (1 + 3 x 2^-32)(1 + 2^-32) ends one and
// a half units above 8000000200000000 and goes up to the even ...0002. Results in the denormal
// range round at the fixed denormal unit: the smallest denormal times 1/2, 3/4 and 3/2 gives 0, 1
// and 2 units. A product that underflows to zero keeps the sign of the product.
const BinaryCase kMultiply[] = {
    {"3 x 5",
     {0x4000, 0xC000000000000000},
     {0x4001, 0xA000000000000000},
     {0x4002, 0xF000000000000000}},
    {"square just above 1: sticky below the half",
     {0x3FFF, 0x8000000000000001},
     {0x3FFF, 0x8000000000000001},
     {0x3FFF, 0x8000000000000002}},
    {"product on a tie stays even",
     {0x3FFF, 0x8000000080000000},
     {0x3FFF, 0x8000000080000000},
     {0x3FFF, 0x8000000100000000}},
    {"product on a tie rounds up to even",
     {0x3FFF, 0x8000000180000000},
     {0x3FFF, 0x8000000080000000},
     {0x3FFF, 0x8000000200000002}},
    {"largest x largest",
     {0x7FFE, 0xFFFFFFFFFFFFFFFF},
     {0x7FFE, 0xFFFFFFFFFFFFFFFF},
     {0x7FFF, 0x8000000000000000}},
    {"rounds up into the next binade",
     {0x3FFF, 0xFFFFFFFFFFFFFFFF},
     {0x3FFF, 0x8000000000000001},
     {0x4000, 0x8000000000000000}},
    {"largest x 2 overflows",
     {0x7FFE, 0xFFFFFFFFFFFFFFFF},
     {0x4000, 0x8000000000000000},
     {0x7FFF, 0x8000000000000000}},
    {"smallest normal x 1/2: a denormal",
     {0x0001, 0x8000000000000000},
     {0x3FFE, 0x8000000000000000},
     {0x0000, 0x4000000000000000}},
    {"smallest denormal x 1/2: tie to 0",
     {0x0000, 0x0000000000000001},
     {0x3FFE, 0x8000000000000000},
     {0x0000, 0x0000000000000000}},
    {"smallest denormal x 3/4 rounds up",
     {0x0000, 0x0000000000000001},
     {0x3FFE, 0xC000000000000000},
     {0x0000, 0x0000000000000001}},
    {"smallest denormal x 3/2: tie to even",
     {0x0000, 0x0000000000000001},
     {0x3FFF, 0xC000000000000000},
     {0x0000, 0x0000000000000002}},
    {"denormal rounds up to the smallest normal",
     {0x0000, 0x7FFFFFFFFFFFFFFF},
     {0x3FFF, 0x8000000000000001},
     {0x0001, 0x8000000000000000}},
    {"denormal x 2^16000",
     {0x0000, 0x0000000000000003},
     {0x7E7F, 0x8000000000000000},
     {0x3E43, 0xC000000000000000}},
    {"denormal x denormal underflows to +0",
     {0x0000, 0x0000000000000001},
     {0x0000, 0x0000000000000001},
     {0x0000, 0x0000000000000000}},
    {"-denormal x denormal underflows to -0",
     {0x8000, 0x0000000000000001},
     {0x0000, 0x0000000000000001},
     {0x8000, 0x0000000000000000}},
    {"-0 x 5",
     {0x8000, 0x0000000000000000},
     {0x4001, 0xA000000000000000},
     {0x8000, 0x0000000000000000}},
    {"0 x infinity is invalid",
     {0x0000, 0x0000000000000000},
     {0x7FFF, 0x8000000000000000},
     {0xFFFF, 0xC000000000000000}},
    {"infinity x -2",
     {0x7FFF, 0x8000000000000000},
     {0xC000, 0x8000000000000000},
     {0xFFFF, 0x8000000000000000}},
    {"NaN x 0",
     {0x7FFF, 0xC000000000000001},
     {0x0000, 0x0000000000000000},
     {0x7FFF, 0xC000000000000001}},
    {"signalling NaN x infinity",
     {0x7FFF, 0x8000000000000005},
     {0x7FFF, 0x8000000000000000},
     {0x7FFF, 0xC000000000000005}},
};

// As with addition, both orders are run against one expected result, so the NaN rows also check
// that a NaN is found in either position, whether the other operand is zero or infinity.
TEST(ExtendedMultiply, Vectors) {
    for (const auto& c : kMultiply) {
        ExpectBits(Make(c.a) * Make(c.b), c.result, c.name);
        ExpectBits(Make(c.b) * Make(c.a), c.result, c.name);
    }
}

// The thirds show both directions of rounding. The quotient of 1 / 3 goes on as ...AAAA past the
// last place, more than half a unit, so the significand ends in B; that of 10 / 3 goes on as
// ...5555, less than half, so it stays ...5555. Denormal quotients tie to even as well: 3 / 2
// units gives 2 and 5 / 2 units gives 2. A finite nonzero number over zero is an infinity signed
// by both operands, so 1 / -0 is negative, while 0 / 0 and infinity over infinity are invalid.
const BinaryCase kDivide[] = {
    {"1 / 3",
     {0x3FFF, 0x8000000000000000},
     {0x4000, 0xC000000000000000},
     {0x3FFD, 0xAAAAAAAAAAAAAAAB}},
    {"2 / 3",
     {0x4000, 0x8000000000000000},
     {0x4000, 0xC000000000000000},
     {0x3FFE, 0xAAAAAAAAAAAAAAAB}},
    {"10 / 3",
     {0x4002, 0xA000000000000000},
     {0x4000, 0xC000000000000000},
     {0x4000, 0xD555555555555555}},
    {"15 / 5 exact",
     {0x4002, 0xF000000000000000},
     {0x4001, 0xA000000000000000},
     {0x4000, 0xC000000000000000}},
    {"1 / (1 + 2^-63)",
     {0x3FFF, 0x8000000000000000},
     {0x3FFF, 0x8000000000000001},
     {0x3FFE, 0xFFFFFFFFFFFFFFFE}},
    {"(2 - 2^-63) / (1 + 2^-63)",
     {0x3FFF, 0xFFFFFFFFFFFFFFFF},
     {0x3FFF, 0x8000000000000001},
     {0x3FFF, 0xFFFFFFFFFFFFFFFD}},
    {"1 / (2 - 2^-63)",
     {0x3FFF, 0x8000000000000000},
     {0x3FFF, 0xFFFFFFFFFFFFFFFF},
     {0x3FFE, 0x8000000000000001}},
    {"smallest normal / 3",
     {0x0001, 0x8000000000000000},
     {0x4000, 0xC000000000000000},
     {0x0000, 0x2AAAAAAAAAAAAAAB}},
    {"3 denormal units / 2: tie to even",
     {0x0000, 0x0000000000000003},
     {0x4000, 0x8000000000000000},
     {0x0000, 0x0000000000000002}},
    {"5 denormal units / 2: tie to even",
     {0x0000, 0x0000000000000005},
     {0x4000, 0x8000000000000000},
     {0x0000, 0x0000000000000002}},
    {"smallest denormal / 2: tie to 0",
     {0x0000, 0x0000000000000001},
     {0x4000, 0x8000000000000000},
     {0x0000, 0x0000000000000000}},
    {"denormal / denormal",
     {0x0000, 0x0000000000000003},
     {0x0000, 0x0000000000000001},
     {0x4000, 0xC000000000000000}},
    {"largest / smallest denormal overflows",
     {0x7FFE, 0xFFFFFFFFFFFFFFFF},
     {0x0000, 0x0000000000000001},
     {0x7FFF, 0x8000000000000000}},
    {"1 / 0",
     {0x3FFF, 0x8000000000000000},
     {0x0000, 0x0000000000000000},
     {0x7FFF, 0x8000000000000000}},
    {"-1 / 0",
     {0xBFFF, 0x8000000000000000},
     {0x0000, 0x0000000000000000},
     {0xFFFF, 0x8000000000000000}},
    {"1 / -0",
     {0x3FFF, 0x8000000000000000},
     {0x8000, 0x0000000000000000},
     {0xFFFF, 0x8000000000000000}},
    {"0 / 0 is invalid",
     {0x0000, 0x0000000000000000},
     {0x0000, 0x0000000000000000},
     {0xFFFF, 0xC000000000000000}},
    {"infinity / infinity is invalid",
     {0x7FFF, 0x8000000000000000},
     {0xFFFF, 0x8000000000000000},
     {0xFFFF, 0xC000000000000000}},
    {"0 / 5",
     {0x0000, 0x0000000000000000},
     {0x4001, 0xA000000000000000},
     {0x0000, 0x0000000000000000}},
    {"-5 / infinity",
     {0xC001, 0xA000000000000000},
     {0x7FFF, 0x8000000000000000},
     {0x8000, 0x0000000000000000}},
    {"infinity / -5",
     {0x7FFF, 0x8000000000000000},
     {0xC001, 0xA000000000000000},
     {0xFFFF, 0x8000000000000000}},
    {"5 / NaN",
     {0x4001, 0xA000000000000000},
     {0x7FFF, 0x8000000000000005},
     {0x7FFF, 0xC000000000000005}},
};

// Run only as written, because a quotient depends on which operand is the divisor.
TEST(ExtendedDivide, Vectors) {
    for (const auto& c : kDivide) {
        ExpectBits(Make(c.a) / Make(c.b), c.result, c.name);
    }
}

// No row has a root exactly on a tie, because none exists: a root halfway between two neighbours
// needs 65 bits, and its square would not fit in 64. The nearest cases are here instead. The root
// of 1 + 2^-63 is a hair under 1 + 2^-64, half a unit, and so rounds to 1. Odd exponents leave a
// factor of the square root of 2: the smallest denormal, 2^-16445, gives the same significand as
// 2. A negative operand is invalid except for -0, which is returned, and a NaN, which keeps its
// sign and payload.
const UnaryCase kSqrt[] = {
    {"4", {0x4001, 0x8000000000000000}, {0x4000, 0x8000000000000000}},
    {"2", {0x4000, 0x8000000000000000}, {0x3FFF, 0xB504F333F9DE6484}},
    {"3", {0x4000, 0xC000000000000000}, {0x3FFF, 0xDDB3D742C265539E}},
    {"1 + 2^-63: just below the tie", {0x3FFF, 0x8000000000000001}, {0x3FFF, 0x8000000000000000}},
    {"1 + 2^-62", {0x3FFF, 0x8000000000000002}, {0x3FFF, 0x8000000000000001}},
    {"1 - 2^-64: just below the tie", {0x3FFE, 0xFFFFFFFFFFFFFFFF}, {0x3FFE, 0xFFFFFFFFFFFFFFFF}},
    {"largest", {0x7FFE, 0xFFFFFFFFFFFFFFFF}, {0x5FFE, 0xFFFFFFFFFFFFFFFF}},
    {"smallest normal", {0x0001, 0x8000000000000000}, {0x2000, 0x8000000000000000}},
    {"smallest denormal", {0x0000, 0x0000000000000001}, {0x1FE0, 0xB504F333F9DE6484}},
    {"denormal 2^-16444, exact", {0x0000, 0x0000000000000002}, {0x1FE1, 0x8000000000000000}},
    {"+0", {0x0000, 0x0000000000000000}, {0x0000, 0x0000000000000000}},
    {"-0 is -0", {0x8000, 0x0000000000000000}, {0x8000, 0x0000000000000000}},
    {"-1 is invalid", {0xBFFF, 0x8000000000000000}, {0xFFFF, 0xC000000000000000}},
    {"-denormal is invalid", {0x8000, 0x0000000000000001}, {0xFFFF, 0xC000000000000000}},
    {"infinity", {0x7FFF, 0x8000000000000000}, {0x7FFF, 0x8000000000000000}},
    {"-infinity is invalid", {0xFFFF, 0x8000000000000000}, {0xFFFF, 0xC000000000000000}},
    {"signalling NaN made quiet", {0x7FFF, 0x8000000000000005}, {0x7FFF, 0xC000000000000005}},
    {"negative quiet NaN", {0xFFFF, 0xC000000000000001}, {0xFFFF, 0xC000000000000001}},
};

// The root of a denormal is a normal number, since halving the exponent takes it far from the low
// end of the range; the operand must be normalised for this, not the result.
TEST(ExtendedSqrt, Vectors) {
    for (const auto& c : kSqrt) {
        ExpectBits(Sqrt(Make(c.a)), c.result, c.name);
    }
}

// The number of bits cut depends on the exponent. In 2.5 the bit worth 1 is bit 62, so A0...
// becomes 80..., which is 2. At exponent 62 only bit 0 is a fraction, worth 1/2, and from exponent
// 63 (field 0x403E) on there is nothing to cut. A magnitude below 1 becomes a zero with the
// operand's sign, which is why -0.9 expects 8000:0000000000000000.
const UnaryCase kTrunc[] = {
    {"2.5", {0x4000, 0xA000000000000000}, {0x4000, 0x8000000000000000}},
    {"-2.5", {0xC000, 0xA000000000000000}, {0xC000, 0x8000000000000000}},
    {"0.9 keeps its sign as +0", {0x3FFE, 0xE666666666666666}, {0x0000, 0x0000000000000000}},
    {"-0.9 gives -0", {0xBFFE, 0xE666666666666666}, {0x8000, 0x0000000000000000}},
    {"1", {0x3FFF, 0x8000000000000000}, {0x3FFF, 0x8000000000000000}},
    {"2^62 + 1/2", {0x403D, 0x8000000000000001}, {0x403D, 0x8000000000000000}},
    {"2^63 + 1, already whole", {0x403E, 0x8000000000000001}, {0x403E, 0x8000000000000001}},
    {"-denormal gives -0", {0x8000, 0x0000000000000001}, {0x8000, 0x0000000000000000}},
    {"-infinity", {0xFFFF, 0x8000000000000000}, {0xFFFF, 0x8000000000000000}},
    {"signalling NaN made quiet", {0x7FFF, 0x8000000000000005}, {0x7FFF, 0xC000000000000005}},
};

TEST(ExtendedTrunc, Vectors) {
    for (const auto& c : kTrunc) {
        ExpectBits(Trunc(Make(c.a)), c.result, c.name);
    }
}

// ==, < and <= (the others are defined from them).
struct CompareCase {
    const char* name;
    Fields a;
    Fields b;
    // This also fixes the expected value of !=, which is its opposite in every row, NaNs included.
    bool equal;
    bool less;
    // In each row this is equal or less. It has a column of its own so that <= is checked directly
    // and not through the other two.
    bool less_equal;
};

// The NaN rows expect false from all three comparisons, so <= cannot be computed as the opposite
// of b < a, which would give true there. The two zeros are equal although their bits differ, and
// for two negative numbers the order of the magnitudes is reversed: -2 is below -1 though its
// exponent field is larger. The rows are not swapped when run, so each direction that matters
// needs its own row.
const CompareCase kCompare[] = {
    {"1 against 2", {0x3FFF, 0x8000000000000000}, {0x4000, 0x8000000000000000}, false, true, true},
    {"2 against 1",
     {0x4000, 0x8000000000000000},
     {0x3FFF, 0x8000000000000000},
     false,
     false,
     false},
    {"-2 against -1",
     {0xC000, 0x8000000000000000},
     {0xBFFF, 0x8000000000000000},
     false,
     true,
     true},
    {"equal", {0x4005, 0xC800000000000000}, {0x4005, 0xC800000000000000}, true, false, true},
    {"last bit", {0x3FFF, 0x8000000000000000}, {0x3FFF, 0x8000000000000001}, false, true, true},
    {"-0 equals +0", {0x8000, 0x0000000000000000}, {0x0000, 0x0000000000000000}, true, false, true},
    {"+0 against -0",
     {0x0000, 0x0000000000000000},
     {0x8000, 0x0000000000000000},
     true,
     false,
     true},
    {"-0 below a denormal",
     {0x8000, 0x0000000000000000},
     {0x0000, 0x0000000000000001},
     false,
     true,
     true},
    {"-denormal below +0",
     {0x8000, 0x0000000000000001},
     {0x0000, 0x0000000000000000},
     false,
     true,
     true},
    {"largest denormal below smallest normal",
     {0x0000, 0x7FFFFFFFFFFFFFFF},
     {0x0001, 0x8000000000000000},
     false,
     true,
     true},
    {"-infinity below -largest",
     {0xFFFF, 0x8000000000000000},
     {0xFFFE, 0xFFFFFFFFFFFFFFFF},
     false,
     true,
     true},
    {"infinity equals infinity",
     {0x7FFF, 0x8000000000000000},
     {0x7FFF, 0x8000000000000000},
     true,
     false,
     true},
    {"NaN against 1",
     {0x7FFF, 0xC000000000000000},
     {0x3FFF, 0x8000000000000000},
     false,
     false,
     false},
    {"1 against NaN",
     {0x3FFF, 0x8000000000000000},
     {0x7FFF, 0xC000000000000000},
     false,
     false,
     false},
    {"NaN against itself",
     {0xFFFF, 0xC000000000000000},
     {0xFFFF, 0xC000000000000000},
     false,
     false,
     false},
    {"NaN against infinity",
     {0x7FFF, 0x8000000000000001},
     {0x7FFF, 0x8000000000000000},
     false,
     false,
     false},
};

TEST(ExtendedCompare, Vectors) {
    for (const auto& c : kCompare) {
        const Extended a = Make(c.a);
        const Extended b = Make(c.b);
        EXPECT_EQ(a == b, c.equal) << c.name;
        EXPECT_EQ(a != b, !c.equal) << c.name;
        EXPECT_EQ(a < b, c.less) << c.name;
        EXPECT_EQ(a <= b, c.less_equal) << c.name;
    }
}

// Exact conversions from binary64 and from integers.
struct DoubleCase {
    // The conversion loses nothing: a binary64 significand has at most 53 bits and sits at the top
    // of the 64, so the low 11 bits of the result are zero.
    double value;
    Fields result;
};

// The exponent is moved from one bias to the other, and a binary64 denormal becomes a normal
// number here because the range is far wider. The smallest one is 2^-1074, so its field is 0x3FFF
// - 1074 = 0x3BCD with only the leading bit set.
const DoubleCase kFromDouble[] = {
    {1.0, {0x3FFF, 0x8000000000000000}},
    {-0.0, {0x8000, 0x0000000000000000}},
    {0.1, {0x3FFB, 0xCCCCCCCCCCCCD000}},
    {-660.0, {0xC008, 0xA500000000000000}},
    {0x1.fffffffffffffp1023, {0x43FE, 0xFFFFFFFFFFFFF800}},   // the largest
    {0x1p-1022, {0x3C01, 0x8000000000000000}},                // the smallest normal
    {0x0.fffffffffffffp-1022, {0x3C00, 0xFFFFFFFFFFFFF000}},  // the largest denormal
    {0x0.0000000000001p-1022, {0x3BCD, 0x8000000000000000}},  // the smallest denormal
    {-std::numeric_limits<double>::infinity(), {0xFFFF, 0x8000000000000000}},
};

TEST(ExtendedConversion, FromDouble) {
    for (const auto& c : kFromDouble) {
        // The rows have no names; the wanted fields in the message tell which one failed.
        ExpectBits(test_support::FromDouble(c.value), c.result, "FromDouble");
    }
    // A NaN keeps its payload below the quiet bit, which is set.
    const double nan = std::numeric_limits<double>::signaling_NaN();
    // A NaN is tested apart from the table because the payload of signaling_NaN is the library's
    // choice, so there are no fixed fields to expect.
    const Extended e = test_support::FromDouble(nan);
    EXPECT_TRUE(e.IsNaN());
    // The top two bits are the leading bit and the quiet bit. Both set is 3; a NaN still
    // signalling would give 2.
    EXPECT_EQ(e.Significand() >> 62, 3u);
}

struct IntegerCase {
    std::int64_t value;
    Fields result;
};

// The magnitude is shifted until its highest one reaches bit 63. The largest value, 2^63 - 1, has
// 63 bits, so it moves up by one place and ends in E, with exponent 62 (0x403D). The smallest has
// the magnitude 2^63, which a signed 64-bit integer cannot hold, so it must not be negated as one.
// Zero has no bit to shift and must come out as +0.
const IntegerCase kFromInt64[] = {
    {0, {0x0000, 0x0000000000000000}},
    {1, {0x3FFF, 0x8000000000000000}},
    {-1, {0xBFFF, 0x8000000000000000}},
    {-660, {0xC008, 0xA500000000000000}},
    {1000000007, {0x401C, 0xEE6B281C00000000}},
    {std::numeric_limits<std::int64_t>::max(), {0x403D, 0xFFFFFFFFFFFFFFFE}},
    {std::numeric_limits<std::int64_t>::min(), {0xC03E, 0x8000000000000000}},
};

// The fraction is dropped before the range is judged: 2147483647.9 still fits and gives
// 2147483647, while 2147483648.0 does not. Everything that does not fit, NaNs and infinities
// included, gives the smallest int32. That is also the true result for -2147483648.9, so a caller
// cannot tell the two apart from the result alone.
TEST(ExtendedConversion, TruncateToInt32LikeTheCoprocessor) {
    const Extended nan = Extended::FromBits(0x7FFF, 0xC000000000000000);
    const Extended infinity = Extended::FromBits(0x7FFF, 0x8000000000000000);
    const struct {
        Extended in;
        std::int32_t out;
    } cases[] = {
        {test_support::FromDouble(0.9), 0},
        {test_support::FromDouble(-0.9), 0},
        {test_support::FromDouble(-2.5), -2},
        {test_support::FromDouble(2147483647.9), 2147483647},
        {test_support::FromDouble(-2147483648.9), std::numeric_limits<std::int32_t>::min()},
        {test_support::FromDouble(2147483648.0), std::numeric_limits<std::int32_t>::min()},
        {test_support::FromDouble(-2147483649.0), std::numeric_limits<std::int32_t>::min()},
        {test_support::FromDouble(1e30), std::numeric_limits<std::int32_t>::min()},
        {nan, std::numeric_limits<std::int32_t>::min()},
        {infinity, std::numeric_limits<std::int32_t>::min()},
        {-infinity, std::numeric_limits<std::int32_t>::min()},
        {Extended::FromBits(0x0000, 1), 0},  // the smallest denormal
        // Encodings the coprocessor rejects: an unnormal of the value 1, a pseudo-infinity.
        {Extended::FromBits(0x3FFF, 0x4000000000000000), std::numeric_limits<std::int32_t>::min()},
        {Extended::FromBits(0x7FFF, 0), std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& c : cases) {
        // The operand itself labels the failure, printed as its fields.
        EXPECT_EQ(TruncateToInt32(c.in), c.out) << c.in;
    }
}

TEST(ExtendedConversion, FromInt64) {
    for (const auto& c : kFromInt64) {
        ExpectBits(Extended::FromInt64(c.value), c.result, "FromInt64");
        // The int32 constructor can be checked only on values that fit, because the cast would
        // change the others. That leaves out the two int64 limits; the other five rows go through
        // both conversions and must give the same bits.
        if (c.value >= std::numeric_limits<std::int32_t>::min() &&
            c.value <= std::numeric_limits<std::int32_t>::max()) {
            ExpectBits(Extended(static_cast<std::int32_t>(c.value)), c.result, "Extended(int32)");
        }
    }
}

// pi as the coprocessor loads it: the quarter turn of the trigonometry's tables (checked limb by
// limb against a reference there) times 4, rounded to nearest.
TEST(ExtendedConversion, Pi) {
    // Limb 0 is the most significant. A quarter of pi is about 0.785, at least 1/2, so the top bit
    // of limb 0 is already set and the limb can serve as the significand without a shift.
    const auto& quarter = trigonometry_tables::kQuarterPi;  // 0.limbs
    // The 64 bits after the significand, which decide the rounding: 0x8000000000000000 is exactly
    // half a unit of limb 0's last place.
    std::uint64_t extra = quarter[1];
    // Starts at 2 because limb 0 is the significand and limb 1 is already in extra whole.
    for (std::size_t i = 2; i < quarter.size(); ++i) {
        // The limbs further down matter only by being nonzero, so they are folded into the lowest
        // bit. Without it, an extra of exactly 0x8000000000000000 with more bits below would be
        // taken for a tie and could round down to even, though the value is above the half.
        if (quarter[i] != 0) extra |= 1;
    }
    // 4 x 0.limbs = (limb 0 + extra / 2^64) x 2^(2 - 64).
    const Extended pi = RoundPack(false, Extended::kIntegerBias + 2 - 64, quarter[0], extra);
    // The expected value is worked out from the table and not written as a constant, so this fails
    // if either kPi or the leading limbs are changed alone.
    EXPECT_TRUE(kPi.SameBits(pi)) << kPi << " against " << pi;
}

}  // namespace
}  // namespace waypoint
