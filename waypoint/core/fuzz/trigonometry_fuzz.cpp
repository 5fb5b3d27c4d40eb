// Fuzzes the arc tangent, sine and cosine of any 80-bit extended value (extended_input.hpp).
// Checked: each result is bit for bit the correctly rounded one that GNU MPFR gives
// (in the exponent range of the format, denormals included), and a NaN wherever MPFR has none.

#include <cstdint>

#include "extended_input.hpp"
#include "mpfr_reference.hpp"
#include "trigonometry/trigonometry.hpp"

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
    if (size < waypoint::test_support::kExtendedInputSize) return -1;
    const Extended x = waypoint::test_support::ExtendedFromInput(data);

    Check(waypoint::ArcTan, mpfr_atan, x);
    Check(waypoint::Sin, mpfr_sin, x);
    Check(waypoint::Cos, mpfr_cos, x);
    return 0;
}
