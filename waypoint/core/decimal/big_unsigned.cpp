#include "decimal/big_unsigned.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

#include "decimal/decimal_chunks.hpp"
#include "decimal/five_table.hpp"

namespace waypoint {
namespace {

using wide::ConstLimbs;
using wide::kLimbBits;
using wide::Limb;
using wide::Limbs;

// A conversion multiplies or divides by a single entry of the table and never builds a power it
// does not use.
constexpr int kTableStep = five_table::kStep;
constexpr int kTableEntries = five_table::kEntries;

constexpr ConstLimbs FiveTableEntry(int entry) { return five_table::Entry(entry); }

}  // namespace

BigUnsigned::BigUnsigned(std::uint64_t value) {
    if (value != 0) limbs_.push_back(value);
}

BigUnsigned BigUnsigned::FromDecimal(std::string_view digits) {
    BigUnsigned n;
    n.limbs_.reserve(digits.size() / kChunkDigits + 1);
    for (std::size_t i = 0; i < digits.size(); i += kChunkDigits) {
        const std::string_view chunk = digits.substr(i, kChunkDigits);
        n.MultiplyBy(kPowersOfTen[chunk.size()]);
        n.AddSmall(ChunkValue(chunk));
    }
    return n;
}

BigUnsigned BigUnsigned::PowerOfFive(int n) {
    BigUnsigned power(1);
    if (n % kTableStep == 0 && n / kTableStep < kTableEntries) {
        const ConstLimbs entry = FiveTableEntry(n / kTableStep);
        power.limbs_.assign(entry.begin(), entry.end());
        return power;
    }
    power.MultiplyByPowerOfFive(n);
    return power;
}

void BigUnsigned::MultiplyByPowerOfFive(int n) {
    constexpr int kTopPower = (kTableEntries - 1) * kTableStep;
    for (; n >= kTopPower + kTableStep; n -= kTopPower) {
        MultiplyBy(FiveTableEntry(kTableEntries - 1));
    }
    // The small factors first, while the number is short; the table entry last.
    for (int rest = n % kTableStep; rest > 0; rest -= five_table::kFivesPerLimb) {
        MultiplyBy(five_table::FiveToThe(std::min(rest, five_table::kFivesPerLimb)));
    }
    if (n >= kTableStep) MultiplyBy(FiveTableEntry(n / kTableStep));
}

int BigUnsigned::BitLength() const { return wide::BitLength(limbs_); }

std::uint64_t BigUnsigned::BitsAt(int low, int count) const {
    // The limb holding bit `low` (rounded down for a negative `low`) and the one above it.
    const int first = low >= 0 ? low / kLimbBits : (low - (kLimbBits - 1)) / kLimbBits;
    const int offset = low - first * kLimbBits;  // 0..63
    std::uint64_t window = wide::LimbAt(limbs_, first) >> offset;
    if (offset != 0) window |= wide::LimbAt(limbs_, first + 1) << (kLimbBits - offset);
    if (count < 64) window &= (std::uint64_t{1} << count) - 1;
    return window;
}

bool BigUnsigned::AnyBitBelow(int position) const { return wide::AnyBitBelow(limbs_, position); }

void BigUnsigned::MultiplyBy(std::uint64_t factor) {
    const Limb above = wide::MultiplyRow(limbs_, limbs_, factor);
    if (above != 0) limbs_.push_back(above);
    Trim();
}

void BigUnsigned::MultiplyBy(const BigUnsigned& factor) { MultiplyBy(ConstLimbs(factor.limbs_)); }

void BigUnsigned::MultiplyBy(ConstLimbs factor) {
    if (IsZero() || factor.empty()) {
        limbs_.clear();
        return;
    }
    std::vector<Limb> product(limbs_.size() + factor.size());
    wide::Multiply(product, limbs_, factor);
    limbs_ = std::move(product);
    Trim();
}

void BigUnsigned::AddSmall(std::uint64_t addend) {
    if (addend == 0) return;
    if (IsZero()) {
        limbs_.push_back(addend);
        return;
    }
    const Limb b[] = {addend};
    if (wide::AddWithCarry(limbs_, limbs_, b) != 0) limbs_.push_back(1);
}

void BigUnsigned::ShiftLeft(int bits) {
    if (IsZero() || bits <= 0) return;
    const std::size_t length = limbs_.size();
    limbs_.resize(length + static_cast<std::size_t>(bits / kLimbBits) + 1);
    wide::ShiftLeft(limbs_, ConstLimbs(limbs_).first(length), bits);
    Trim();
}

void BigUnsigned::ShiftRight(int bits) {
    if (bits <= 0) return;
    const auto whole = static_cast<std::size_t>(bits / kLimbBits);
    if (whole >= limbs_.size()) {
        limbs_.clear();
        return;
    }
    wide::ShiftRight(Limbs(limbs_).first(limbs_.size() - whole), limbs_, bits);
    limbs_.resize(limbs_.size() - whole);
    Trim();
}

void BigUnsigned::Subtract(const BigUnsigned& other) {
    wide::SubtractWithBorrow(limbs_, limbs_, other.limbs_);
    Trim();
}

void BigUnsigned::SubtractMultiple(const BigUnsigned& other, std::uint64_t factor) {
    const std::size_t m = other.limbs_.size();
    const Limbs low = Limbs(limbs_).first(m);
    const Limb take = wide::MultiplySubtractRow(low, other.limbs_, factor);
    if (take != 0) {
        const Limbs high = Limbs(limbs_).subspan(m);
        const Limb b[] = {take};
        wide::SubtractWithBorrow(high, high, b);
    }
    Trim();
}

BigUnsigned BigUnsigned::DivideBy(const BigUnsigned& divisor) {
    if (Compare(*this, divisor) < 0) return BigUnsigned();
    // Long division one limb of quotient at a time (Knuth's algorithm D). Both numbers are
    // shifted so that the divisor's top limb has its top bit set; then each quotient limb,
    // estimated from the remainder's top two limbs and corrected against its third, is the true
    // one or one above it, which a single adding back undoes.
    const int shift = std::countl_zero(divisor.limbs_.back());
    const std::size_t n = divisor.limbs_.size();
    std::vector<Limb> v(n);
    wide::ShiftLeft(v, divisor.limbs_, shift);
    std::vector<Limb> u(limbs_.size() + 1);
    wide::ShiftLeft(u, limbs_, shift);
    const Limb top = v[n - 1];
    const Limb second = n >= 2 ? v[n - 2] : 0;

    BigUnsigned quotient;
    quotient.limbs_.assign(u.size() - n, 0);
    for (std::size_t j = quotient.limbs_.size(); j-- > 0;) {
        // The running remainder, u[j .. j + n], is below v x 2^64: its top limb is at most v's.
        const Limbs window = Limbs(u).subspan(j, n + 1);
        const Limb high = window[n];
        const Limb low = window[n - 1];
        Limb digit = ~Limb{0};
        Limb rest = 0;  // (high:low) - digit x top, while it fits one limb
        bool rest_fits = true;
        if (high < top) {
            const wide::QuotientRemainder q = wide::Divide(wide::U128{high, low}, top);
            digit = q.quotient;
            rest = q.remainder;
        } else {
            rest = low + top;  // (top x 2^64 + low) - (2^64 - 1) top
            rest_fits = rest >= low;
        }
        const Limb next = n >= 2 ? window[n - 2] : 0;
        while (rest_fits && wide::Less(wide::U128{rest, next}, wide::Multiply(digit, second))) {
            --digit;
            rest += top;
            rest_fits = rest >= top;
        }
        const Limb take = wide::MultiplySubtractRow(window.first(n), v, digit);
        const bool negative = window[n] < take;
        window[n] -= take;
        if (negative) {
            // One too many: add the divisor back (the carry out of the top cancels the wrap).
            window[n] += wide::AddWithCarry(window.first(n), window.first(n), v);
            --digit;
        }
        quotient.limbs_[j] = digit;
    }
    quotient.Trim();
    // The remainder: the low n limbs, shifted back.
    limbs_.assign(n, 0);
    wide::ShiftRight(limbs_, ConstLimbs(u).first(n), shift);
    Trim();
    return quotient;
}

int Compare(const BigUnsigned& a, const BigUnsigned& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    return wide::Compare(a.limbs_, b.limbs_);
}

int BigUnsigned::CompareTimesPowers(BigUnsigned a, int fives, BigUnsigned b, int twos) {
    if (twos < 0) {
        a.ShiftLeft(-twos);
        twos = 0;
    }
    if (a.IsZero() || b.IsZero()) return Compare(a, b);
    // The next tabled power, 5^up, on the left; its excess over 5^fives multiplies the right.
    const int up = (fives + kTableStep - 1) / kTableStep * kTableStep;
    if (fives < kTableStep || up / kTableStep >= kTableEntries) {
        a.MultiplyByPowerOfFive(fives);
        b.ShiftLeft(twos);
        return Compare(a, b);
    }
    // log2 5 < 2.33: room for the product, so that it grows in place.
    b.limbs_.reserve(b.limbs_.size() + static_cast<std::size_t>((up - fives) * 233 / 100 / 64 + 2));
    b.MultiplyByPowerOfFive(up - fives);
    return CompareWithTableEntry(a, up / kTableStep, b, twos);
}

int BigUnsigned::CompareWithTableEntry(const BigUnsigned& a, int entry, const BigUnsigned& c,
                                       int twos) {
    const ConstLimbs power = FiveTableEntry(entry);
    // The product has a + power bits or one fewer.
    const int product_bits = a.BitLength() + wide::BitLength(power);
    const int c_bits = c.BitLength() + twos;
    if (c_bits > product_bits) return -1;
    if (c_bits < product_bits - 1) return 1;
    // With only the top `used` limbs of the power, and everything below bit `cut` of both sides
    // left out, the product lies in [a x top, a x top + a) x 2^cut (less than a units lost), and
    // c x 2^twos in [high, high + 1) x 2^cut. Where the two ranges are apart, that decides; else
    // twice the limbs are taken, down to the whole power. Both fit a + used limbs, and one more
    // for the sum.
    std::vector<Limb> rows;
    for (std::size_t used = std::min<std::size_t>(4, power.size());;
         used = std::min(2 * used, power.size())) {
        const std::size_t length = a.limbs_.size() + used + 1;
        rows.resize(2 * length);
        const Limbs product = Limbs(rows).first(length);
        const Limbs high = Limbs(rows).subspan(length, length);
        wide::Multiply(product, a.limbs_, power.last(used));
        const int cut = static_cast<int>(power.size() - used) * kLimbBits;
        bool below = false;
        if (twos >= cut) {
            wide::ShiftLeft(high, c.limbs_, twos - cut);
        } else {
            below = wide::AnyBitBelow(c.limbs_, cut - twos);
            wide::ShiftRight(high, c.limbs_, cut - twos);
        }
        if (used == power.size()) {
            const int order = wide::Compare(product, high);
            return order != 0 ? order : (below ? -1 : 0);
        }
        if (wide::Compare(high, product) < 0) return 1;
        wide::AddWithCarry(product, product, a.limbs_);
        if (wide::Compare(high, product) >= 0) return -1;
    }
}

void BigUnsigned::Trim() {
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}

}  // namespace waypoint
