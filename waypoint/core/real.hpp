#pragma once

// The 6-byte real in which waypoint keeps every number.
//
// Byte image, least significant byte first:
//   byte 0      exponent, biased by 129; 0 means the value 0
//   bytes 1..5  39-bit fraction below a hidden leading 1 (byte 1 lowest)
//   byte 5 b7   sign
// A nonzero value is (-1)^sign x 1.fraction x 2^(exponent - 129), so the format covers
// 2^-128 up to (2 - 2^-39) x 2^126 with 40 significant bits, about 11 to 12 decimal digits.
//
// Arithmetic between stores runs in `Extended` (extended.hpp), the 80-bit extended format with a
// 64-bit significand, computed in software so every processor gives the same bits.

#include <array>
#include <cstdint>

#include "core/run_error.hpp"
#include "extended/extended.hpp"

namespace waypoint {

class Real {
public:
    using Bytes = std::array<std::uint8_t, 6>;

    // Field layout of the byte image.
    static constexpr int kExponentBias = 129;
    static constexpr int kExponentByte = 0;
    static constexpr int kFractionBits = 39;  // stored fraction, below the hidden bit
    static constexpr int kSignificandBits = kFractionBits + 1;
    static constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kFractionBits;
    static constexpr std::uint64_t kFractionMask = kHiddenBit - 1;
    static constexpr int kSignByte = 5;
    static constexpr std::uint8_t kSignMask = 0x80;
    static constexpr int kMinExponent = 1;  // biased; 0 is reserved for the value 0
    static constexpr int kMaxExponent = 255;

    // The value 0.
    Real() = default;

    // The value whose byte image is `bytes` (exactly as it would lie in memory). A zero exponent
    // byte means 0 whatever the other bytes hold.
    static Real FromBytes(const Bytes& bytes);

    // Stores `value`: rounds to the format, gives 0 below 2^-128, and ends the program with the
    // run-time error of `place` (a store site: error 205) when the magnitude is (2 - 2^-40) x
    // 2^126 or more (or the value is not a number). Never gives -0.
    static Real Store(const Extended& value, Place place);

    // The stored value, exactly.
    Extended Value() const;

    const Bytes& ToBytes() const { return bytes_; }

    // Accessors on the unpacked fields.
    bool IsZero() const { return bytes_[kExponentByte] == 0; }
    bool Sign() const { return (bytes_[kSignByte] & kSignMask) != 0; }
    int BiasedExponent() const { return bytes_[kExponentByte]; }
    // The 40-bit significand, hidden bit included (0 for the value 0).
    std::uint64_t Significand() const;

    friend bool operator==(const Real& a, const Real& b) { return a.bytes_ == b.bytes_; }

private:
    Bytes bytes_{};
};

}  // namespace waypoint
