// Fuzzes storing any 80-bit extended value (extended_input.hpp). Checked:
// - 205 exactly for a magnitude of (2 - 2^-40) x 2^126 or more (and for infinities and NaNs,
//   which no 6-byte real holds); anything else stores;
// - a magnitude below 2^-128 stores as 0, and 0 is never stored as -0;
// - the stored value is the one that rounding the 64-bit significand on its first dropped bit
//   gives (to nearest, ties away from zero), worked out here on the bits themselves;
// - the byte image unpacks to the same value, and storing that value again gives the same image.

#include <cstdint>

#include "core/places.hpp"
#include "core/real.hpp"
#include "extended_input.hpp"
#include "run_error_throwing.hpp"

namespace {

using waypoint::Abs;
using waypoint::Extended;
using waypoint::Place;
using waypoint::Real;

constexpr Place kPlace{waypoint::places::kRealOverflow, 0x0004, 0x0001};
constexpr int kExtendedBias = 16383;

[[noreturn]] void Violation() { __builtin_trap(); }

// The image the value should store as, from its significand and exponent bits. False when it
// does not fit the format.
bool ExpectedImage(bool negative, int exponent, std::uint64_t significand, Real::Bytes& image) {
    image = {};
    if (exponent == 0x7fff) return false;                // infinity or NaN
    if (exponent == 0 || significand == 0) return true;  // 0 or far below 2^-128
    int biased = exponent - kExtendedBias + Real::kExponentBias;
    if (biased < Real::kMinExponent) return true;  // below 2^-128
    std::uint64_t kept = significand >> 24;        // 40 bits, the leading one included
    if ((significand >> 23) & 1) {
        ++kept;
        if (kept == std::uint64_t{1} << 40) {
            kept >>= 1;
            ++biased;
        }
    }
    if (biased > Real::kMaxExponent) return false;
    image[0] = static_cast<std::uint8_t>(biased);
    for (int i = 0; i < 5; ++i)
        image[1 + i] = static_cast<std::uint8_t>(kept >> (8 * i));
    image[5] = static_cast<std::uint8_t>((image[5] & 0x7f) | (negative ? 0x80 : 0));
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < waypoint::test_support::kExtendedInputSize) return -1;
    const Extended value = waypoint::test_support::ExtendedFromInput(data);
    const bool negative = value.Sign();
    const int exponent = value.BiasedExponent();
    const std::uint64_t significand = value.Significand();
    const std::uint64_t leading = Extended::kLeadingBit;

    Real::Bytes want{};
    const bool fits = ExpectedImage(negative, exponent, significand, want);
    // (2 - 2^-40) x 2^126, and 2^-128.
    const Extended limit = Extended::FromFields(false, kExtendedBias + 126, 0xFFFFFFFFFF800000);
    const Extended smallest = Extended::FromFields(false, kExtendedBias - 128, leading);
    if (fits != (value.IsFinite() && Abs(value) < limit)) Violation();

    try {
        const Real stored = Real::Store(value, kPlace);
        if (!fits) Violation();
        if (stored.ToBytes() != want) Violation();
        if (Abs(value) < smallest && !stored.IsZero()) Violation();
        if (stored.IsZero() && stored.ToBytes() != Real::Bytes{}) Violation();
        const Extended back = stored.Value();
        if (back.IsZero() && back.Sign()) Violation();
        if (!(Real::FromBytes(stored.ToBytes()) == stored)) Violation();
        if (!(Real::Store(back, kPlace) == stored)) Violation();
        // Nearest: no closer value exists in the format, checked as at most half a unit of the
        // 40th bit away (the difference of two values this close is exact).
        if (!stored.IsZero()) {
            const int scale = stored.BiasedExponent() - Real::kExponentBias - Real::kFractionBits;
            const Extended half_unit =
                Extended::FromFields(false, kExtendedBias + scale - 1, leading);
            if (Abs(back - value) > half_unit) Violation();
        }
    } catch (const waypoint::RunErrorThrown& error) {
        if (fits || !(error.place == kPlace)) Violation();
    }
    return 0;
}
