#include "core/real.hpp"

#include "extended/operands.hpp"

namespace waypoint {
namespace {

// Unpacked form of a finite nonzero value: sign, biased exponent and the 40-bit significand with
// its hidden bit set.
struct RealFields {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

Real::Bytes Pack(const RealFields& u) {
    Real::Bytes bytes{};
    bytes[Real::kExponentByte] = static_cast<std::uint8_t>(u.exponent);
    const std::uint64_t fraction = u.significand & Real::kFractionMask;
    for (int i = 0; i < 5; ++i) {
        bytes[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
    }
    if (u.negative) {
        bytes[Real::kSignByte] |= Real::kSignMask;
    }
    return bytes;
}

std::uint64_t UnpackFraction(const Real::Bytes& bytes) {
    std::uint64_t fraction = 0;
    for (int i = 4; i >= 0; --i) {
        fraction = (fraction << 8) | bytes[1 + i];
    }
    return fraction & Real::kFractionMask;
}

// Bits of the Extended significand below the ones the format keeps, and the difference of the
// two exponent biases.
constexpr int kDroppedBits = Extended::kSignificandBits - Real::kSignificandBits;
constexpr int kBiasDifference = Extended::kExponentBias - Real::kExponentBias;

enum class Rounded { kValue, kZero, kTooLarge };

// The one place where a value is rounded to the format. `value` is finite and nonzero. Fills
// `out` when the result is a nonzero value of the format.
Rounded RoundToFormat(const Extended& value, RealFields& out) {
    // The significand with its leading 1 at bit 63 and the biased exponent that goes with it.
    const operands::Unpacked u = operands::UnpackNormalized(value);
    const std::uint64_t wide = u.significand;
    // A magnitude below 2^-128 is stored as 0, judged before rounding.
    const int exponent = u.exponent - kBiasDifference;
    if (exponent < Real::kMinExponent) {
        return Rounded::kZero;
    }
    std::uint64_t significand = wide >> kDroppedBits;
    int biased = exponent;
    // Round on the first dropped bit only: to nearest, ties away from zero.
    if ((wide >> (kDroppedBits - 1)) & 1) {
        ++significand;
        if (significand == (Real::kHiddenBit << 1)) {
            significand >>= 1;
            ++biased;
        }
    }
    if (biased > Real::kMaxExponent) {
        return Rounded::kTooLarge;
    }
    out = RealFields{value.Sign(), biased, significand};
    return Rounded::kValue;
}

}  // namespace

Real Real::FromBytes(const Bytes& bytes) {
    Real r;
    if (bytes[kExponentByte] != 0) {
        r.bytes_ = bytes;
    }
    return r;
}

Real Real::Store(const Extended& value, Place place) {
    if (!value.IsFinite()) {
        RunError(place);
    }
    Real r;
    if (value.Significand() == 0) {
        return r;  // +0 and -0 both give the all-zero image
    }
    RealFields u{};
    switch (RoundToFormat(value, u)) {
    case Rounded::kTooLarge:
        RunError(place);
    case Rounded::kZero:
        break;
    case Rounded::kValue:
        r.bytes_ = Pack(u);
        break;
    }
    return r;
}

std::uint64_t Real::Significand() const {
    if (IsZero()) {
        return 0;
    }
    return kHiddenBit | UnpackFraction(bytes_);
}

Extended Real::Value() const {
    if (IsZero()) {
        return Extended::Zero(false);
    }
    return Extended::FromFields(Sign(), BiasedExponent() + kBiasDifference,
                                Significand() << kDroppedBits);
}

}  // namespace waypoint
