#include "decimal/big_unsigned.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace waypoint {
namespace {

constexpr int kLimbBits = 32;

// 5^13, the largest power of five in one limb, and 10^9, the largest power of ten.
constexpr int kFiveStep = 13;
constexpr std::uint32_t kFiveToStep = 1220703125;
constexpr int kDecimalChunk = 9;
constexpr std::uint32_t kTenToChunk = 1000000000;

// Powers of five are kept for every multiple of 2 x 13 up to a bound that covers the decimal
// exponents of the extended range with 64 digits and some to spare; the rest of an exponent is
// made up by multiplying by at most a few limbs.
constexpr int kTableStep = 2 * kFiveStep;
constexpr int kTableEntries = 5200 / kTableStep + 1;

std::vector<BigUnsigned> MakeFiveTable() {
    std::vector<BigUnsigned> table;
    table.reserve(kTableEntries);
    BigUnsigned power(1);
    for (int i = 0; i < kTableEntries; ++i) {
        table.push_back(power);
        power.MultiplyBy(kFiveToStep);
        power.MultiplyBy(kFiveToStep);
    }
    return table;
}

// 5^(26 x entry), the table made at its first use (everyday numbers never need it).
const BigUnsigned& FiveTableEntry(int entry) {
    static const std::vector<BigUnsigned> table = MakeFiveTable();
    return table[static_cast<std::size_t>(entry)];
}

}  // namespace

BigUnsigned::BigUnsigned(std::uint64_t value) {
    while (value != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(value));
        value >>= kLimbBits;
    }
}

BigUnsigned BigUnsigned::FromDecimal(std::string_view digits) {
    BigUnsigned n;
    n.limbs_.reserve(digits.size() / kDecimalChunk + 1);
    std::size_t i = 0;
    while (i < digits.size()) {
        const std::size_t chunk = std::min<std::size_t>(kDecimalChunk, digits.size() - i);
        std::uint32_t scale = 1;
        std::uint32_t value = 0;
        for (std::size_t k = 0; k < chunk; ++k, ++i) {
            scale *= 10;
            value = value * 10 + static_cast<std::uint32_t>(digits[i] - '0');
        }
        n.MultiplyBy(chunk == kDecimalChunk ? kTenToChunk : scale);
        n.AddSmall(value);
    }
    return n;
}

BigUnsigned BigUnsigned::PowerOfFive(int n) {
    BigUnsigned power(1);
    power.MultiplyByPowerOfFive(n);
    return power;
}

void BigUnsigned::MultiplyByPowerOfFive(int n) {
    const int entry = std::min(n / kTableStep, kTableEntries - 1);
    if (entry > 0) MultiplyBy(FiveTableEntry(entry));
    for (int rest = n - entry * kTableStep; rest > 0; rest -= kFiveStep) {
        std::uint32_t factor = kFiveToStep;
        if (rest < kFiveStep) {
            factor = 1;
            for (int k = 0; k < rest; ++k)
                factor *= 5;
        }
        MultiplyBy(factor);
    }
}

int BigUnsigned::BitLength() const {
    if (limbs_.empty()) return 0;
    return static_cast<int>(limbs_.size()) * kLimbBits - std::countl_zero(limbs_.back());
}

std::uint64_t BigUnsigned::BitsAt(int low, int count) const {
    // The limb holding bit `low` (rounded down for a negative `low`) and the two above it.
    const int first = low >= 0 ? low / kLimbBits : (low - (kLimbBits - 1)) / kLimbBits;
    const int offset = low - first * kLimbBits;  // 0..31
    const auto limb = [this](int index) -> std::uint64_t {
        return index >= 0 && index < static_cast<int>(limbs_.size())
                   ? limbs_[static_cast<std::size_t>(index)]
                   : 0;
    };
    std::uint64_t window = (limb(first) | (limb(first + 1) << kLimbBits)) >> offset;
    if (offset != 0) window |= limb(first + 2) << (2 * kLimbBits - offset);
    if (count < 64) window &= (std::uint64_t{1} << count) - 1;
    return window;
}

bool BigUnsigned::AnyBitBelow(int position) const {
    if (position <= 0) return false;
    const auto whole = static_cast<std::size_t>(position / kLimbBits);
    for (std::size_t i = 0; i < std::min(whole, limbs_.size()); ++i) {
        if (limbs_[i] != 0) return true;
    }
    const int rest = position % kLimbBits;
    return rest != 0 && whole < limbs_.size() &&
           (limbs_[whole] & ((std::uint32_t{1} << rest) - 1)) != 0;
}

void BigUnsigned::MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    std::uint32_t* limb = limbs_.data();
    for (std::size_t i = 0, n = limbs_.size(); i < n; ++i) {
        const std::uint64_t product = std::uint64_t{limb[i]} * factor + carry;
        limb[i] = static_cast<std::uint32_t>(product);
        carry = product >> kLimbBits;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    Trim();
}

void BigUnsigned::MultiplyBy(const BigUnsigned& factor) {
    if (IsZero() || factor.IsZero()) {
        limbs_.clear();
        return;
    }
    const std::size_t n = limbs_.size();
    const std::size_t m = factor.limbs_.size();
    std::vector<std::uint32_t> product(n + m, 0);
    const std::uint32_t* a = limbs_.data();
    const std::uint32_t* b = factor.limbs_.data();
    std::uint32_t* out = product.data();
    for (std::size_t i = 0; i < n; ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < m; ++j) {
            const std::uint64_t sum = std::uint64_t{a[i]} * b[j] + out[i + j] + carry;
            out[i + j] = static_cast<std::uint32_t>(sum);
            carry = sum >> kLimbBits;
        }
        out[i + m] = static_cast<std::uint32_t>(carry);
    }
    limbs_ = std::move(product);
    Trim();
}

void BigUnsigned::AddSmall(std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::size_t i = 0; i < limbs_.size() && carry != 0; ++i) {
        const std::uint64_t sum = std::uint64_t{limbs_[i]} + carry;
        limbs_[i] = static_cast<std::uint32_t>(sum);
        carry = sum >> kLimbBits;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
}

void BigUnsigned::ShiftLeft(int bits) {
    if (IsZero() || bits <= 0) return;
    const auto whole = static_cast<std::size_t>(bits / kLimbBits);
    const int rest = bits % kLimbBits;
    if (rest != 0) {
        std::uint32_t carry = 0;
        std::uint32_t* limb = limbs_.data();
        for (std::size_t i = 0, n = limbs_.size(); i < n; ++i) {
            const std::uint32_t next = limb[i] >> (kLimbBits - rest);
            limb[i] = (limb[i] << rest) | carry;
            carry = next;
        }
        if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), whole, 0);
}

void BigUnsigned::ShiftRight(int bits) {
    if (bits <= 0) return;
    const auto whole = static_cast<std::size_t>(bits / kLimbBits);
    if (whole >= limbs_.size()) {
        limbs_.clear();
        return;
    }
    limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(whole));
    const int rest = bits % kLimbBits;
    if (rest != 0) {
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const std::uint32_t above = i + 1 < limbs_.size() ? limbs_[i + 1] : 0;
            limbs_[i] = (limbs_[i] >> rest) | (above << (kLimbBits - rest));
        }
    }
    Trim();
}

void BigUnsigned::Subtract(const BigUnsigned& other) { SubtractMultiple(other, 1); }

void BigUnsigned::SubtractMultiple(const BigUnsigned& other, std::uint32_t factor) {
    std::uint32_t* limb = limbs_.data();
    const std::uint32_t* take_from = other.limbs_.data();
    const std::size_t n = limbs_.size();
    const std::size_t m = other.limbs_.size();
    std::uint64_t carry = 0;   // of the product
    std::uint64_t borrow = 0;  // of the difference
    for (std::size_t i = 0; i < n; ++i) {
        if (i >= m && carry == 0 && borrow == 0) break;
        const std::uint64_t product = (i < m ? std::uint64_t{take_from[i]} * factor : 0) + carry;
        carry = product >> kLimbBits;
        const std::uint64_t take = (product & 0xFFFFFFFF) + borrow;
        const std::uint64_t difference = limb[i] - take;  // wraps below zero
        limb[i] = static_cast<std::uint32_t>(difference);
        borrow = difference >> 63;
    }
    Trim();
}

BigUnsigned BigUnsigned::DivideBy(const BigUnsigned& divisor) {
    // Long division one limb of quotient at a time. The divisor is shifted so that its top limb
    // has its top bit set; then the top two limbs of the running remainder divided by the top
    // limb plus one never exceed the true quotient limb, and fall short of it by a few at most,
    // which the subtractions after it make up.
    BigUnsigned d = divisor;
    const int shift = std::countl_zero(d.limbs_.back());
    d.ShiftLeft(shift);
    ShiftLeft(shift);
    const std::size_t n = d.limbs_.size();
    if (limbs_.size() < n) {
        ShiftRight(shift);
        return BigUnsigned();
    }
    const std::vector<std::uint32_t> numerator = std::move(limbs_);
    // The top n - 1 limbs are below the divisor: they start the remainder.
    limbs_.assign(numerator.end() - static_cast<std::ptrdiff_t>(n - 1), numerator.end());
    Trim();
    BigUnsigned quotient;
    quotient.limbs_.assign(numerator.size() - (n - 1), 0);
    const std::uint64_t top_plus_one = std::uint64_t{d.limbs_.back()} + 1;
    for (std::size_t j = quotient.limbs_.size(); j-- > 0;) {
        limbs_.insert(limbs_.begin(), numerator[j]);
        Trim();
        // The remainder is below d x 2^32, so it has at most n + 1 limbs.
        const std::uint64_t high = limbs_.size() > n ? limbs_[n] : 0;
        const std::uint64_t low = limbs_.size() > n - 1 ? limbs_[n - 1] : 0;
        auto digit = static_cast<std::uint32_t>(((high << kLimbBits) | low) / top_plus_one);
        if (digit != 0) SubtractMultiple(d, digit);
        while (Compare(*this, d) >= 0) {
            Subtract(d);
            ++digit;
        }
        quotient.limbs_[j] = digit;
    }
    quotient.Trim();
    ShiftRight(shift);
    return quotient;
}

int Compare(const BigUnsigned& a, const BigUnsigned& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    const std::uint32_t* x = a.limbs_.data();
    const std::uint32_t* y = b.limbs_.data();
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
        if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
    }
    return 0;
}

void BigUnsigned::Trim() {
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}

}  // namespace waypoint
