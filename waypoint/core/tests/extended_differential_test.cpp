// The extended arithmetic against the x87 coprocessor, bit for bit, on a million random operand
// pairs (a fixed seed, so every run checks the same ones) and on every pair of a list of edge
// values: + - * /, square root, truncation and the comparisons. The operands are drawn to reach
// ties, carries, cancellation, both ends of the exponent range, denormals, zeros, infinities and
// NaNs (which must come out as the coprocessor gives them, payload and sign included). Where
// long double is not the x87 format there is no reference and the tests skip.

#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "extended/extended.hpp"
#include "extended_print.hpp"
#include "x87_reference.hpp"

namespace waypoint {
namespace {

[[maybe_unused]] constexpr std::uint64_t kSeed = 0x5EED'0F'E87E'4DED;
[[maybe_unused]] constexpr int kRandomPairs = 1'000'000;
[[maybe_unused]] constexpr int kMaxReports = 10;  // mismatches printed per operation

constexpr std::uint64_t kLeading = Extended::kLeadingBit;
constexpr int kBias = Extended::kExponentBias;
constexpr int kMaxFinite = Extended::kMaxExponent - 1;  // biased

// Values at the edges of every case the operations tell apart.
std::vector<Extended> EdgeValues() {
    const Extended base[] = {
        Extended::FromFields(false, 0, 0),              // zero
        Extended::FromFields(false, 0, 1),              // smallest denormal
        Extended::FromFields(false, 0, kLeading - 1),   // largest denormal
        Extended::FromFields(false, 0, kLeading >> 1),  // a denormal of one bit
        Extended::FromFields(false, 1, kLeading),       // smallest normal
        Extended::FromFields(false, 1, ~std::uint64_t{0}),
        Extended::FromFields(false, kBias, kLeading),               // 1
        Extended::FromFields(false, kBias, kLeading | 1),           // 1 + 2^-63
        Extended::FromFields(false, kBias - 1, ~std::uint64_t{0}),  // 1 - 2^-64
        Extended::FromFields(false, kBias - 64, kLeading),          // half a unit of 1
        Extended::FromFields(false, kBias - 65, kLeading | 1),
        Extended::FromFields(false, kBias + 1, 0xC000000000000000),  // 3
        Extended::FromFields(false, kBias + 63, kLeading),           // 2^63
        Extended::FromFields(false, kBias + 40, 0xB504F333F9DE6484),
        Extended::FromFields(false, kMaxFinite, ~std::uint64_t{0}),  // largest
        Extended::FromFields(false, kMaxFinite, kLeading),
        Extended::FromFields(false, kMaxFinite - 64, kLeading),         // half a unit of 2^16383
        Extended::FromFields(false, Extended::kMaxExponent, kLeading),  // infinity
        Extended::FromFields(false, Extended::kMaxExponent, 0xC000000000000000),  // quiet NaN
        Extended::FromFields(false, Extended::kMaxExponent, 0xC000000000000123),
        Extended::FromFields(false, Extended::kMaxExponent, kLeading | 0x123),  // signalling
        Extended::FromFields(false, Extended::kMaxExponent, 0xFFFFFFFFFFFFFFFF),
    };
    std::vector<Extended> values;
    for (const Extended& v : base) {
        values.push_back(v);
        values.push_back(-v);
    }
    return values;
}

// Random operands: mostly normal numbers of every size, some near the ends of the range, some
// denormal, a few special; significands random, short (trailing zeros, so products and sums are
// often exact or ties) or made of long runs of ones and zeros (carries).
class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : rng_(seed), edges_(EdgeValues()) {}

    Extended Next() {
        const std::uint64_t kind = rng_() % 16;
        const bool sign = (rng_() & 1) != 0;
        if (kind == 0) return edges_[rng_() % edges_.size()];
        if (kind == 1) return Extended::FromFields(sign, 0, Significand() >> (1 + rng_() % 63));
        int exponent;
        if (kind <= 8) {
            exponent = kBias - 70 + static_cast<int>(rng_() % 141);
        } else if (kind <= 10) {
            exponent = 1 + static_cast<int>(rng_() % kMaxFinite);
        } else if (kind <= 12) {
            exponent = kMaxFinite - static_cast<int>(rng_() % 130);
        } else if (kind <= 14) {
            exponent = 1 + static_cast<int>(rng_() % 130);
        } else {
            return Square(sign);
        }
        return Extended::FromFields(sign, exponent, Significand() | kLeading);
    }

    // A second operand: as random as the first, or close to it in one of the ways that matter.
    Extended Partner(const Extended& a) {
        const std::uint64_t kind = rng_() % 12;
        const bool sign = (rng_() & 1) != 0;
        const int exponent = a.BiasedExponent();
        const auto shifted = [&](int by) {
            const int e = exponent + by;
            return e >= 1 && e <= kMaxFinite
                       ? Extended::FromFields(sign, e, Significand() | kLeading)
                       : Next();
        };
        switch (kind) {
        case 0:  // the same magnitude, or one a few last bits away: cancellation
            return Extended::FromFields(sign, exponent, a.Significand() ^ (rng_() % 8));
        case 1:  // half a unit of a's last place, a hair more, or a hair less: ties
            if (exponent <= 65 || exponent > kMaxFinite) return Next();
            if ((rng_() & 1) != 0)
                return Extended::FromFields(sign, exponent - 65, ~std::uint64_t{0});
            return Extended::FromFields(sign, exponent - 64, kLeading | (rng_() & 1));
        case 2:
            return shifted(static_cast<int>(rng_() % 7) - 3);
        case 3:
            return shifted(static_cast<int>(rng_() % 8) + 60);
        case 4:
            return shifted(-static_cast<int>(rng_() % 8) - 60);
        default:
            return Next();
        }
    }

private:
    std::uint64_t Significand() {
        const std::uint64_t pattern = rng_() % 8;
        std::uint64_t s = rng_();
        if (pattern == 0) s &= ~std::uint64_t{0} << (rng_() % 64);    // short
        if (pattern == 1) s = ~std::uint64_t{0} << (rng_() % 64);     // ones, then zeros
        if (pattern == 2) s = ~(~std::uint64_t{0} << (rng_() % 64));  // zeros, then ones
        if (pattern == 3) s &= ~std::uint64_t{0} << 32;               // 32 bits: exact products
        return s;
    }

    // An exact square of a 32-bit number, or one unit of the last place beside it: square roots
    // that are exact or lie just off a whole number of units.
    Extended Square(bool sign) {
        const std::uint64_t root = (rng_() >> 32) | (std::uint64_t{1} << 31);
        std::uint64_t square = root * root;  // 63 or 64 bits
        int exponent = kBias - 100 + static_cast<int>(rng_() % 200);
        if ((square & kLeading) == 0) {
            square <<= 1;
            --exponent;
        }
        const std::uint64_t step = rng_() % 3;
        if (step == 1) square += 1;
        if (step == 2 && square != kLeading) square -= 1;
        return Extended::FromFields(sign, exponent, square);
    }

    std::mt19937_64 rng_;
    std::vector<Extended> edges_;
};

#if WAYPOINT_X87_REFERENCE

using test_support::FromX87;
using test_support::ToX87;

// Every operation on one pair, each against the coprocessor; mismatches counted per operation
// and the first few of each reported.
class Checker {
public:
    void Check(const Extended& a, const Extended& b) {
        const long double x = ToX87(a);
        const long double y = ToX87(b);
        Same(kAdd, a, b, a + b, x + y);
        Same(kSubtract, a, b, a - b, x - y);
        Same(kMultiply, a, b, a * b, x * y);
        Same(kDivide, a, b, a / b, x / y);
        Same(kEqual, a, b, a == b, x == y);
        Same(kLess, a, b, a < b, x < y);
        Same(kLessEqual, a, b, a <= b, x <= y);
        // The root of a, and of |b|, so most roots taken are of numbers.
        Same(kSqrt, a, Sqrt(a), __builtin_sqrtl(x));
        Same(kSqrt, Abs(b), Sqrt(Abs(b)), __builtin_sqrtl(ToX87(Abs(b))));
        Same(kTrunc, a, Trunc(a), __builtin_truncl(x));
    }

    void ExpectNoFailures() const {
        for (int op = 0; op < kOperations; ++op) {
            EXPECT_EQ(failures_[op], 0) << kNames[op] << ": " << failures_[op] << " mismatches";
        }
    }

private:
    enum Operation {
        kAdd,
        kSubtract,
        kMultiply,
        kDivide,
        kEqual,
        kLess,
        kLessEqual,
        kSqrt,
        kTrunc,
        kOperations
    };
    static constexpr const char* kNames[kOperations] = {
        "+", "-", "*", "/", "==", "<", "<=", "Sqrt", "Trunc"};

    // True when this mismatch is among the first few of its operation.
    bool Count(Operation op) { return failures_[op]++ < kMaxReports; }

    template <typename Result>
    void Same(Operation op, const Extended& a, const Extended& b, const Result& got,
              const Result& want) {
        if (Equal(got, want) || !Count(op)) return;
        ADD_FAILURE() << a << " " << kNames[op] << " " << b << ": got " << got << ", want " << want;
    }
    void Same(Operation op, const Extended& a, const Extended& b, const Extended& got,
              long double want) {
        Same(op, a, b, got, FromX87(want));
    }
    void Same(Operation op, const Extended& a, const Extended& got, long double want_x87) {
        const Extended want = FromX87(want_x87);
        if (got.SameBits(want) || !Count(op)) return;
        ADD_FAILURE() << kNames[op] << "(" << a << "): got " << got << ", want " << want;
    }

    static bool Equal(bool got, bool want) { return got == want; }
    static bool Equal(const Extended& got, const Extended& want) { return got.SameBits(want); }

    int failures_[kOperations] = {};
};

#endif

TEST(ExtendedDifferential, EdgePairs) {
#if WAYPOINT_X87_REFERENCE
    const std::vector<Extended> edges = EdgeValues();
    Checker checker;
    for (const Extended& a : edges) {
        for (const Extended& b : edges) {
            checker.Check(a, b);
        }
    }
    checker.ExpectNoFailures();
#else
    GTEST_SKIP() << "long double is not the x87 format: no reference";
#endif
}

TEST(ExtendedDifferential, RandomPairs) {
#if WAYPOINT_X87_REFERENCE
    OperandSource source(kSeed);
    Checker checker;
    for (int i = 0; i < kRandomPairs; ++i) {
        const Extended a = source.Next();
        checker.Check(a, source.Partner(a));
    }
    checker.ExpectNoFailures();
#else
    GTEST_SKIP() << "long double is not the x87 format: no reference";
#endif
}

}  // namespace
}  // namespace waypoint
