#pragma once

// Decimal digits read 19 at a time, the most that always fit one 64-bit limb: the exact integers
// and the leading digits of a conversion both read their digits so.

#include <array>
#include <cstdint>
#include <string_view>

#include "wide/limbs.hpp"

namespace waypoint {

inline constexpr int kChunkDigits = 19;

// 10^n for 0 <= n <= 19.
inline constexpr std::array<wide::Limb, kChunkDigits + 1> kPowersOfTen =
    wide::PowersOf<kChunkDigits + 1>(10);

// The number that up to 19 decimal digits ('0' to '9', most significant first) denote.
constexpr std::uint64_t ChunkValue(std::string_view digits) {
    std::uint64_t value = 0;
    for (const char c : digits) {
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

}  // namespace waypoint
