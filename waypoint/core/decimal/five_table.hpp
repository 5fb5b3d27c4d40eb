#pragma once

// 5^(256 k) exactly, for every k up to the decimal range of the extended format and its 64
// digits and one step beyond, made by the compiler. The exact integers multiply by these entries;
// the 128-bit bounds of the powers of five are cut from them.

#include <algorithm>
#include <array>
#include <cstddef>

#include "extended/extended.hpp"
#include "wide/limbs.hpp"

namespace waypoint::five_table {

// The most factors of five that one limb holds: 5^27 < 2^64 < 5^28.
inline constexpr int kFivesPerLimb = 27;

// 5^n for 0 <= n <= kFivesPerLimb.
inline constexpr std::array<wide::Limb, kFivesPerLimb + 1> kFivesInLimb =
    wide::PowersOf<kFivesPerLimb + 1>(5);
constexpr wide::Limb FiveToThe(int n) { return kFivesInLimb[static_cast<std::size_t>(n)]; }

// The powers of five the conversions take: a decimal exponent of the extended range and the
// digits of a number. The smallest denormal, 2^-(16382 + 63), lies just above 10^-4951 (log10 2
// is 0.30103 to five digits); a number has at most 64 digits. Past that the top entry of the
// table is taken as often as needed: still exact, only slower.
inline constexpr int kExtendedDecimalOrders =
    (Extended::kExponentBias - 1 + Extended::kSignificandBits - 1) * 30103 / 100000 + 1;
inline constexpr int kTabledDigits = 64;
inline constexpr int kLargestTabledPower = kExtendedDecimalOrders + kTabledDigits;

// The table holds 5^(256 k) for every k up to that power and one step beyond it, so that an exact
// comparison against 5^n, for every n up to that power, finds the next tabled power 5^up (n
// rounded up to a multiple of 256) in the table, the rest 5^(up - n) multiplying the other side;
// the rest of an exponent, under 256, costs at most ten products by a limb.
inline constexpr int kStep = 256;
inline constexpr int kEntries = (kLargestTabledPower + kStep - 1) / kStep + 1;
// log2 5 < 2.33, so 5^(256 k) has at most 256 k x 2.33 / 64 + 1 limbs.
inline constexpr std::size_t kLargestEntryLimbs =
    static_cast<std::size_t>(kStep * (kEntries - 1) * 233 / 100 / wide::kLimbBits + 1);

namespace detail {

// 5^(256 k) for k = 0, 1, ...: `Visit(k, limbs)` is called with each entry in turn.
template <typename Visit>
constexpr void MakeEntries(Visit visit) {
    std::array<wide::Limb, kLargestEntryLimbs> power{1};
    std::size_t length = 1;
    for (int k = 0; k < kEntries; ++k) {
        visit(k, wide::ConstLimbs(power).first(length));
        for (int rest = kStep; rest > 0; rest -= kFivesPerLimb) {
            const wide::Limb factor = FiveToThe(std::min(rest, kFivesPerLimb));
            const wide::Limbs used = wide::Limbs(power).first(length);
            const wide::Limb above = wide::MultiplyRow(used, used, factor);
            if (above != 0 && length < power.size()) power[length++] = above;
        }
    }
}

constexpr std::size_t TableLimbs() {
    std::size_t total = 0;
    MakeEntries([&](int, wide::ConstLimbs entry) { total += entry.size(); });
    return total;
}

struct Table {
    std::array<wide::Limb, TableLimbs()> limbs{};
    std::array<std::size_t, kEntries + 1> start{};  // entry k: limbs[start[k], start[k+1])
};

constexpr Table MakeTable() {
    Table table;
    std::size_t at = 0;
    MakeEntries([&](int k, wide::ConstLimbs entry) {
        table.start[static_cast<std::size_t>(k)] = at;
        for (const wide::Limb limb : entry) {
            table.limbs[at++] = limb;
        }
    });
    table.start[kEntries] = at;
    return table;
}

inline constexpr Table kTable = MakeTable();

}  // namespace detail

// 5^(256 k), 0 <= k < kEntries.
constexpr wide::ConstLimbs Entry(int k) {
    const auto i = static_cast<std::size_t>(k);
    return wide::ConstLimbs(detail::kTable.limbs)
        .subspan(detail::kTable.start[i], detail::kTable.start[i + 1] - detail::kTable.start[i]);
}

}  // namespace waypoint::five_table
