#include "decimal/five_bounds.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <utility>

#include "decimal/five_table.hpp"
#include "wide/limbs.hpp"

namespace waypoint {
namespace {

using wide::ConstLimbs;
using wide::Limb;
using wide::Limbs;
using wide::U128;

constexpr int kStep = five_table::kStep;
constexpr int kLowestStep = kLowestBoundedFive / kStep;  // -20
constexpr int kSteps = (kHighestBoundedFive + 1) / kStep - kLowestStep;
static_assert(-kLowestStep < five_table::kEntries, "the reciprocals are cut from the table");
static_assert(kHighestBoundedFive / kStep < five_table::kEntries);

// The top 128 bits of a (nonzero) as a lower bound: a lies in [m, m + 1) x 2^exponent.
constexpr Scaled128 TopBits(ConstLimbs a) {
    const int length = wide::BitLength(a);
    std::array<Limb, 2> top{};
    if (length >= 128) {
        wide::ShiftRight(top, a, length - 128);
    } else {
        wide::ShiftLeft(top, a, 128 - length);
    }
    return Scaled128{U128{top[1], top[0]}, length - 128};
}

// 1 / 5^(256 k), k >= 1, as a lower bound: floor(2^(L + 127) / P) x 2^-(L + 127), where P is the
// power and L its bit length, so the quotient has exactly 128 bits. First the quotient by P's
// top 192 bits, which is the true one or one above it (the 192 bits lose under 2^-191 of P);
// then the product with the whole of P says which.
constexpr Scaled128 Reciprocal(int k) {
    const ConstLimbs p = five_table::Entry(k);
    const int length = wide::BitLength(p);
    std::array<Limb, 4> top{};  // P's top 192 bits, with a limb above for the comparisons
    wide::ShiftRight(Limbs(top).first(3), p, length - 192);
    // 2^319 / top, bit by bit: after the bits from 319 down to 128 (none of them in the
    // quotient) the remainder is 2^191.
    std::array<Limb, 4> remainder{0, 0, Limb{1} << 63, 0};
    std::array<Limb, 2> quotient{};
    for (int bit = 127; bit >= 0; --bit) {
        wide::ShiftLeft(remainder, remainder, 1);
        if (wide::Compare(remainder, top) >= 0) {
            wide::SubtractWithBorrow(remainder, remainder, top);
            quotient[static_cast<std::size_t>(bit / 64)] |= Limb{1} << (bit % 64);
        }
    }
    // quotient x P > 2^(L + 127)?
    std::array<Limb, five_table::kLargestEntryLimbs + 2> product{};
    wide::Multiply(product, p, quotient);
    const int power = length + 127;
    const int product_length = wide::BitLength(product);
    if (product_length > power + 1 ||
        (product_length == power + 1 && wide::AnyBitBelow(product, power))) {
        wide::SubtractWithBorrow(quotient, quotient, std::array<Limb, 1>{1});
    }
    return Scaled128{U128{quotient[1], quotient[0]}, -power};
}

// 5^(256 a), each made on its own (so that no single evaluation at compile time grows long).
template <int a>
constexpr Scaled128 kStepEntry = a >= 0 ? TopBits(five_table::Entry(a)) : Reciprocal(-a);

template <std::size_t... i>
constexpr std::array<Scaled128, kSteps> MakeSteps(std::index_sequence<i...>) {
    return {kStepEntry<kLowestStep + static_cast<int>(i)>...};
}

// 5^r for 0 <= r < 256; 5^255 < 2^593, so ten limbs hold every one of them.
constexpr std::array<Scaled128, kStep> MakeSmallPowers() {
    std::array<Scaled128, kStep> small{};
    std::array<Limb, 10> power{1};
    for (std::size_t r = 0; r < small.size(); ++r) {
        small[r] = TopBits(power);
        wide::MultiplyRow(power, power, 5);
    }
    return small;
}

struct Tables {
    std::array<Scaled128, kSteps> steps;  // 5^(256 a), from a = kLowestStep
    std::array<Scaled128, kStep> small;   // 5^r
};

constexpr Tables kTables{MakeSteps(std::make_index_sequence<kSteps>()), MakeSmallPowers()};

constexpr bool AllNormalized() {
    for (const Scaled128& s : kTables.steps) {
        if ((s.m.high >> 63) == 0) return false;
    }
    for (const Scaled128& s : kTables.small) {
        if ((s.m.high >> 63) == 0) return false;
    }
    return true;
}
static_assert(AllNormalized());

// The 256-bit product of a and b, its top 128 bits and whether anything below them is set.
struct TopOfProduct {
    Scaled128 top;
    bool inexact;
};

TopOfProduct Product(const Scaled128& a, const Scaled128& b) {
    const std::array<Limb, 2> x{a.m.low, a.m.high};
    const std::array<Limb, 2> y{b.m.low, b.m.high};
    std::array<Limb, 4> p{};
    wide::Multiply(p, x, y);
    const int exponent = a.exponent + b.exponent + 128;
    // Both top bits set: the product has 255 or 256 bits.
    if ((p[3] >> 63) != 0)
        return TopOfProduct{Scaled128{U128{p[3], p[2]}, exponent}, (p[1] | p[0]) != 0};
    const U128 shifted{(p[3] << 1) | (p[2] >> 63), (p[2] << 1) | (p[1] >> 63)};
    return TopOfProduct{Scaled128{shifted, exponent - 1}, ((p[1] << 1) | p[0]) != 0};
}

}  // namespace

Scaled128 Normalized(U128 x, int exponent) {
    const int zeros = x.high != 0 ? std::countl_zero(x.high) : 64 + std::countl_zero(x.low);
    return Scaled128{wide::ShiftLeft(x, zeros), exponent - zeros};
}

Scaled128 NextUp(const Scaled128& a) {
    const U128 m = wide::Add(a.m, U128{0, 1});
    // 2^128 x 2^exponent = 2^127 x 2^(exponent + 1).
    if (m.high == 0 && m.low == 0) return Scaled128{U128{Limb{1} << 63, 0}, a.exponent + 1};
    return Scaled128{m, a.exponent};
}

Scaled128 MultiplyDown(const Scaled128& a, const Scaled128& b) { return Product(a, b).top; }

Scaled128 MultiplyUp(const Scaled128& a, const Scaled128& b) {
    const TopOfProduct p = Product(a, b);
    return p.inexact ? NextUp(p.top) : p.top;
}

FiveBounds PowerOfFiveBounds(int n) {
    const int a = n >= 0 ? n / kStep : -((-n + kStep - 1) / kStep);
    const int r = n - a * kStep;
    const Scaled128& step = kTables.steps[static_cast<std::size_t>(a - kLowestStep)];
    const Scaled128& small = kTables.small[static_cast<std::size_t>(r)];
    // Each entry is its power cut to 128 bits, so the power lies below the entry plus one unit.
    return FiveBounds{MultiplyDown(step, small), MultiplyUp(NextUp(step), NextUp(small))};
}

Scaled128 FiveToStepMultiple(int a) {
    return kTables.steps[static_cast<std::size_t>(a - kLowestStep)];
}

Scaled128 FiveToSmallPower(int r) { return kTables.small[static_cast<std::size_t>(r)]; }

}  // namespace waypoint
