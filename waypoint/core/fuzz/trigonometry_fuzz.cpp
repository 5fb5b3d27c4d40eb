// Fuzzes the arc tangent, sine and cosine: the first 10 input bytes are an 80-bit extended value as
// it lies in memory (64-bit significand with its explicit leading bit, then sign and 15-bit
// exponent). Encodings the coprocessor rejects (a leading bit that disagrees with the exponent)
// get the leading bit they should have, so every input is a valid value, infinities and NaNs
// included. Checked: each result is bit for bit the correctly rounded one that GNU MPFR gives
// (in the exponent range of the format, denormals included), and a NaN wherever MPFR has none.

#include <cstdint>
#include <cstring>

#include "mpfr_reference.hpp"
#include "trigonometry.hpp"

namespace {

using waypoint::Extended;

[[noreturn]] void Violation() { __builtin_trap(); }

void Check(Extended (*ours)(const Extended&), int (*mpfr)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t),
           const Extended& x) {
    const Extended got = ours(x);
    const Extended expected = waypoint::test_support::MpfrReference(mpfr, x);
    if (expected.IsNaN() ? !got.IsNaN() : !got.SameBits(expected)) Violation();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 10) return -1;
    std::uint64_t significand = 0;
    std::memcpy(&significand, data, 8);
    const unsigned top = data[8] | (data[9] << 8);
    const int exponent = static_cast<int>(top & 0x7fff);
    const std::uint64_t leading = std::uint64_t{1} << 63;
    significand = exponent == 0 ? significand & ~leading : significand | leading;
    const Extended x = Extended::FromBits(static_cast<std::uint16_t>(top), significand);

    Check(waypoint::ArcTan, mpfr_atan, x);
    Check(waypoint::Sin, mpfr_sin, x);
    Check(waypoint::Cos, mpfr_cos, x);
    return 0;
}
