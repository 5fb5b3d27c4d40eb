#include "decimal/decimal_to_extended.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "x87_reference.hpp"

namespace waypoint {
namespace {

struct Vector {
    bool negative;
    const char* digits;
    int exponent;
    std::uint16_t sign_exponent;
    std::uint64_t significand;
    bool too_large;
};

// Each value worked out with exact rational arithmetic.
const Vector kVectors[] = {
    {false, "", 0, 0x0000, 0x0000000000000000, false},     // no digits: 0
    {false, "000", 5, 0x0000, 0x0000000000000000, false},  // zeros only
    {true, "0", 0, 0x8000, 0x0000000000000000, false},     // -0 keeps its sign
    {false, "1", 0, 0x3FFF, 0x8000000000000000, false},
    {false, "1", -1, 0x3FFB, 0xCCCCCCCCCCCCCCCD, false},  // 0.1 rounds up
    {false, "5", -1, 0x3FFE, 0x8000000000000000, false},
    {false, "123456789012345678901234567890", 0, 0x405F, 0xC77487FB61B9F077,
     false},  // more than 64 bits
    {false, "18446744073709551617", 0, 0x403F, 0x8000000000000000,
     false},  // 2^64 + 1: tie, to even below
    {false, "18446744073709551619", 0, 0x403F, 0x8000000000000002,
     false},  // 2^64 + 3: tie, to even above
    {false, "18446744073709551617000000000000000000000000000000000000000000001", -45, 0x403F,
     0x8000000000000001, false},  // just above a tie
    {false, "1844674407370955161699999999999999999999999999999999999999999999", -44, 0x403F,
     0x8000000000000000, false},  // just below a tie
    {false, "1000000000000000000000000000000000000000000000000000000000000000", 4869, 0x7FFE,
     0xD72CB2A95C7EF6CD, false},  // trailing zeros
    {false, "0000000000000000000000000000000000000000000000000000000000000001", 4932, 0x7FFE,
     0xD72CB2A95C7EF6CD, false},  // leading zeros
    {false, "9999999999999999999999999999999999999999999999999999999999999999", 4868, 0x7FFE,
     0xD72CB2A95C7EF6CD, false},  // 64 digits near the top
    {false, "118973149535723176502126385303097020", 4897, 0x7FFE, 0xFFFFFFFFFFFFFFFF,
     false},  // the largest finite value, 36 digits
    {false, "1189731495357231765053511589829488667966254004695567218956499277", 4869, 0x7FFE,
     0xFFFFFFFFFFFFFFFF, false},  // just below the overflow threshold
    {false, "1189731495357231765053511589829488667966254004695567218956499278", 4869, 0x7FFF,
     0x8000000000000000, true},  // just above the overflow threshold
    {true, "1189731495357231765053511589829488667966254004695567218956499278", 4869, 0xFFFF,
     0x8000000000000000, true},  // just above, negative
    {false, "118973149535723176508575932662800702", 4897, 0x7FFF, 0x8000000000000000,
     true},  // beyond: error 106 on x86
    {false, "1", 4932, 0x7FFE, 0xD72CB2A95C7EF6CD, false},
    {true, "2", 4932, 0xFFFF, 0x8000000000000000, true},
    {false, "1", 4933, 0x7FFF, 0x8000000000000000, true},  // beyond at any digits
    {false, "3645199531882474602528405933619419816399", -4990, 0x0000, 0x0000000000000001,
     false},  // smallest denormal, 40 digits
    {false, "1822599765941237301264202966809709908199525407846781671860490243", -5014, 0x0000,
     0x0000000000000000, false},  // just below half the smallest denormal
    {false, "1822599765941237301264202966809709908199525407846781671860490244", -5014, 0x0000,
     0x0000000000000001, false},  // just above half the smallest denormal
    {true, "1822599765941237301264202966809709908199525407846781671860490244", -5014, 0x8000,
     0x0000000000000001, false},                             // just above half, negative
    {false, "1", -4951, 0x0000, 0x0000000000000000, false},  // 0.27 of the smallest denormal
    {false, "2", -4951, 0x0000, 0x0000000000000001, false},  // 0.55 of the smallest denormal
    {false, "3362103143112093506080417840727628872471659048165500249288874689", -4995, 0x0000,
     0x7FFFFFFFFFFFFFFF, false},  // just below the tie largest denormal / smallest normal
    {false, "3362103143112093506080417840727628872471659048165500249288874690", -4995, 0x0001,
     0x8000000000000000, false},  // just above that tie
    {false, "3362103143112093506262677817321752602598", -4971, 0x0001, 0x8000000000000000,
     false},                                                 // smallest normal
    {false, "1", -4998, 0x0000, 0x0000000000000000, false},  // far below
    {false, "9999999999999999999999999999999999999999999999999999999999999999", -5062, 0x0000,
     0x0000000000000000, false},  // far below with 64 digits
    // Just below, on and just above the midpoint between two neighbouring values, with all the
    // digits an answer holds: at the bottom of the range, at the top, and between. Only the exact
    // comparison with the midpoint tells these apart.
    // 1|2 denormal units, below
    {false, "546779929782371190379260890042912972459857622354034501558", -5007, 0x0000,
     0x0000000000000001, false},
    // 1|2 denormal units, above
    {false, "546779929782371190379260890042912972459857622354034501559", -5007, 0x0000,
     0x0000000000000002, false},
    // largest denormal|smallest normal, below
    {false, "336210314311209350608041784072762887247165904816550024928", -4988, 0x0000,
     0x7FFFFFFFFFFFFFFF, false},
    // largest denormal|smallest normal, above
    {false, "336210314311209350608041784072762887247165904816550024929", -4988, 0x0001,
     0x8000000000000000, false},
    // bottom binade, below
    {false, "336210314311209800644375990283077315404162469470120557555", -4988, 0x0001,
     0x8000000000003039, false},
    // bottom binade, above
    {false, "336210314311209800644375990283077315404162469470120557556", -4988, 0x0001,
     0x800000000000303A, false},
    // 2^-16000, below
    {false, "331184022370017766006139837758276384955061050503851054903", -4873, 0x017F,
     0x8000000123456789, false},
    // 2^-16000, above
    {false, "331184022370017766006139837758276384955061050503851054904", -4873, 0x017F,
     0x800000012345678A, false},
    // 2^-1000, below
    {false, "9332636186031543301711036943154569934518869087071984801036", -359, 0x3C17,
     0x800000003ADE68B1, false},
    // 2^-1000, above
    {false, "9332636186031543301711036943154569934518869087071984801037", -359, 0x3C17,
     0x800000003ADE68B2, false},
    // 2^100, on
    {false, "126765060036397157783576143462400000000000000000000000000000", -29, 0x4063,
     0x800000003ADE68B2, false},
    // 2^100, below
    {false, "126765060036397157783576143462399999999999999999999999999999", -29, 0x4063,
     0x800000003ADE68B1, false},
    // 2^100, above
    {false, "126765060036397157783576143462400000000000000000000000000001", -29, 0x4063,
     0x800000003ADE68B2, false},
    // 2^16000, below
    {false, "6038938661080361141252439456147448095784051498990649993823", 4759, 0x7E7F,
     0xFFFFFFF6789ABCDF, false},
    // 2^16000, above
    {false, "6038938661080361141252439456147448095784051498990649993824", 4759, 0x7E7F,
     0xFFFFFFF6789ABCE0, false},
    // top binade, below
    {false, "1189731495357231764989016116232451742371872639893681181924", 4875, 0x7FFE,
     0xFFFFFFFFFFFFFFFE, false},
    // top binade, above
    {false, "1189731495357231764989016116232451742371872639893681181925", 4875, 0x7FFE,
     0xFFFFFFFFFFFFFFFF, false},
    // largest finite|overflow, below
    {false, "1189731495357231765053511589829488667966254004695567218956", 4875, 0x7FFE,
     0xFFFFFFFFFFFFFFFF, false},
    // largest finite|overflow, above
    {false, "1189731495357231765053511589829488667966254004695567218957", 4875, 0x7FFF,
     0x8000000000000000, true},
};

TEST(DecimalToExtended, Vectors) {
    for (const auto& v : kVectors) {
        const DecimalConversion got = DecimalToExtended(v.negative, v.digits, v.exponent);
        EXPECT_TRUE(got.value.SameBits(Extended::FromBits(v.sign_exponent, v.significand)))
            << v.digits << "e" << v.exponent << ": got " << std::hex << got.value.SignExponent()
            << " " << got.value.Significand();
        EXPECT_EQ(got.too_large, v.too_large) << v.digits << "e" << v.exponent;
    }
}

// A decimal number: digits x 10^exponent.
struct Decimal {
    std::string digits;
    int exponent;
};

// A number in base 10^9 (least significant limb first) x 10^exponent, cut to its `kept`
// leading limbs whenever it grows past them; `exact` tells whether anything nonzero was cut.
struct LeadingDecimal {
    static constexpr std::uint64_t kBase = 1000000000;

    std::vector<std::uint64_t> limbs;
    int exponent = 0;
    bool exact = true;

    explicit LeadingDecimal(std::uint64_t value) {
        for (; value != 0; value /= kBase)
            limbs.push_back(value % kBase);
    }

    // x factor + addend, factor and addend below 2^33.
    void Multiply(std::uint64_t factor, std::uint64_t addend, std::size_t kept) {
        std::uint64_t carry = addend;
        for (std::uint64_t& limb : limbs) {
            const std::uint64_t product = limb * factor + carry;
            limb = product % kBase;
            carry = product / kBase;
        }
        for (; carry != 0; carry /= kBase)
            limbs.push_back(carry % kBase);
        Cut(kept);
    }

    void Multiply(const LeadingDecimal& other, std::size_t kept) {
        std::vector<std::uint64_t> product(limbs.size() + other.limbs.size() + 1, 0);
        for (std::size_t i = 0; i < limbs.size(); ++i) {
            for (std::size_t j = 0; j < other.limbs.size(); ++j) {
                std::uint64_t carry = limbs[i] * other.limbs[j];
                for (std::size_t k = i + j; carry != 0; ++k) {
                    carry += product[k];
                    product[k] = carry % kBase;
                    carry /= kBase;
                }
            }
        }
        while (!product.empty() && product.back() == 0)
            product.pop_back();
        limbs = std::move(product);
        exponent += other.exponent;
        exact = exact && other.exact;
        Cut(kept);
    }

    void Cut(std::size_t kept) {
        if (limbs.size() <= kept) return;
        const std::size_t drop = limbs.size() - kept;
        for (std::size_t i = 0; i < drop; ++i)
            exact = exact && limbs[i] == 0;
        limbs.erase(limbs.begin(), limbs.begin() + static_cast<std::ptrdiff_t>(drop));
        exponent += 9 * static_cast<int>(drop);
    }

    Decimal ToDecimal() const {
        if (limbs.empty()) return {"0", 0};
        std::string digits = std::to_string(limbs.back());
        for (std::size_t i = limbs.size() - 1; i-- > 0;) {
            const std::string limb = std::to_string(limbs[i]);
            digits += std::string(9 - limb.size(), '0') + limb;
        }
        return {digits, exponent};
    }
};

constexpr std::size_t kLeadingLimbs = 10;  // 90 digits and more

// 2^power exactly (power >= 0), or 5^-power x 10^power (power < 0), to `kept` limbs.
LeadingDecimal PowerOfTwo(int power, std::size_t kept) {
    LeadingDecimal d(1);
    for (int left = power; left > 0; left -= 29)
        d.Multiply(std::uint64_t{1} << std::min(left, 29), 0, kept);
    for (int left = -power; left > 0; left -= 13) {
        std::uint64_t five = 1;
        for (int k = 0; k < std::min(left, 13); ++k)
            five *= 5;
        d.Multiply(five, 0, kept);
    }
    if (power < 0) d.exponent += power;
    return d;
}

// The same for every power of the extended range, to kLeadingLimbs, made once.
const LeadingDecimal& CachedPowerOfTwo(int power) {
    constexpr int kLowest = -16446;
    constexpr int kHighest = 16384;
    static const std::vector<LeadingDecimal> table = [] {
        std::vector<LeadingDecimal> t;
        t.reserve(kHighest - kLowest + 1);
        for (int p = kLowest; p <= kHighest; ++p)
            t.push_back(LeadingDecimal(1));
        LeadingDecimal up(1);
        LeadingDecimal down(1);
        for (int p = 0; p <= kHighest; ++p) {
            t[static_cast<std::size_t>(p - kLowest)] = up;
            up.Multiply(2, 0, kLeadingLimbs);
        }
        for (int p = 0; p >= kLowest; --p) {
            LeadingDecimal entry = down;
            entry.exponent += p;
            t[static_cast<std::size_t>(p - kLowest)] = entry;
            down.Multiply(5, 0, kLeadingLimbs);
        }
        return t;
    }();
    return table.at(static_cast<std::size_t>(power - kLowest));
}

// The leading decimal digits of m x 2^power, or of (2m + 1) x 2^(power - 1), the point halfway
// between m x 2^power and its upper neighbour, when `halfway`: to kLeadingLimbs, or exactly.
struct Expansion {
    Decimal decimal;
    bool exact;
};

Expansion Expand(std::uint64_t m, int power, bool halfway, bool whole = false) {
    LeadingDecimal d(m);
    const std::size_t kept = whole ? std::size_t{1} << 20 : kLeadingLimbs;
    if (halfway) {
        d.Multiply(2, 1, kept);
        --power;
    }
    d.Multiply(whole ? PowerOfTwo(power, kept) : CachedPowerOfTwo(power), kept);
    return {d.ToDecimal(), d.exact};
}

// One unit more or less in the last digit.
Decimal Nudge(Decimal d, int direction) {
    std::string& s = d.digits;
    if (direction > 0) {
        std::size_t i = s.size();
        while (i > 0 && s[i - 1] == '9')
            s[--i] = '0';
        if (i == 0) {
            s.insert(s.begin(), '1');
        } else {
            ++s[i - 1];
        }
    } else if (direction < 0 && s.find_first_not_of('0') != std::string::npos) {
        std::size_t i = s.size();
        while (s[i - 1] == '0')
            s[--i] = '9';
        --s[i - 1];
    }
    return d;
}

// The exact overflow threshold, halfway between the largest finite value and 2^16384, is a tie
// that goes to the even neighbour, beyond the range; half the smallest denormal goes to 0.
TEST(DecimalToExtended, TiesAtTheEndsOfTheRange) {
    const Expansion threshold = Expand(~std::uint64_t{0}, 0x7FFE - 16383 - 63, true, true);
    const Expansion half_denormal = Expand(0, -16382 - 63, true, true);
    ASSERT_TRUE(threshold.exact);
    ASSERT_TRUE(half_denormal.exact);
    const DecimalConversion over =
        DecimalToExtended(false, threshold.decimal.digits, threshold.decimal.exponent);
    EXPECT_TRUE(over.too_large);
    const DecimalConversion under =
        DecimalToExtended(false, Nudge(threshold.decimal, -1).digits, threshold.decimal.exponent);
    EXPECT_FALSE(under.too_large);
    EXPECT_TRUE(under.value.SameBits(Extended::FromFields(false, 0x7FFE, ~std::uint64_t{0})));
    EXPECT_TRUE(
        DecimalToExtended(true, half_denormal.decimal.digits, half_denormal.decimal.exponent)
            .value.SameBits(Extended::FromFields(true, 0, 0)));
    EXPECT_TRUE(DecimalToExtended(false, Nudge(half_denormal.decimal, 1).digits,
                                  half_denormal.decimal.exponent)
                    .value.SameBits(Extended::FromFields(false, 0, 1)));
}

#if WAYPOINT_X87_REFERENCE && defined(__GLIBC__)

// The first `count` digits, the rest dropped (toward zero).
Decimal Cut(const Decimal& d, std::size_t count) {
    if (d.digits.size() <= count) return d;
    return {d.digits.substr(0, count), d.exponent + static_cast<int>(d.digits.size() - count)};
}

// Decimal texts of every kind, from a fixed seed.
class Texts {
public:
    explicit Texts(std::uint64_t seed) : random_(seed) {}

    // Any digits (1 to 64 of them, at times with leading or trailing zeros), of everyday
    // magnitudes or over the exponents the reader passes on, most of those within the range.
    Decimal Any() {
        const int count = 1 + static_cast<int>(Below(64));
        std::string digits;
        for (int i = 0; i < count; ++i)
            digits += static_cast<char>('0' + Below(10));
        if (Below(4) == 0) digits.replace(0, Below(digits.size()), Below(digits.size()), '0');
        if (Below(4) == 0) {
            const std::size_t zeros = Below(digits.size());
            digits.replace(digits.size() - zeros, zeros, zeros, '0');
        }
        int exponent = 0;
        switch (Below(16)) {
        case 0:
            exponent = Between(-4998 - 64, 4998);
            break;
        case 1:
            exponent = Between(-4955, 4935) - count;
            break;
        default:
            exponent = Between(-45, 45) - count;
            break;
        }
        return {digits, exponent};
    }

    // Near a value of the format: its first 1 to 64 digits, at times one unit more or less.
    Decimal NearValue() {
        const Neighbour v = Value();
        const Expansion e = Expand(v.significand, v.power, false);
        const Decimal cut = Cut(e.decimal, 1 + Below(Below(2) == 0 ? 64 : 25));
        return Nudge(cut, static_cast<int>(Below(3)) - 1);
    }

    // At the point halfway between a value of the format and its upper neighbour: exactly (when
    // it has at most 90 digits), or just below or above it.
    Decimal NearTie() {
        const Neighbour v = Value();
        const Expansion e = Expand(v.significand, v.power, true);
        const int kind = static_cast<int>(Below(3));
        if (kind == 0 && e.exact) return e.decimal;
        const Decimal cut = Cut(e.decimal, 20 + Below(45));
        return kind == 1 || !e.exact ? Nudge(cut, static_cast<int>(Below(2))) : Nudge(cut, -1);
    }

    bool Negative() { return Below(2) == 0; }

private:
    struct Neighbour {
        std::uint64_t significand;
        int power;  // value = significand x 2^power
    };

    // A finite value of the format: of everyday magnitudes (those of a stored real), over the
    // whole range, or at its ends: denormals, the smallest normals, and the largest values (up
    // to the largest finite one).
    Neighbour Value() {
        std::uint64_t significand = random_();
        int biased = 0;
        switch (Below(32)) {
        case 0:
            biased = 0;  // denormal
            significand >>= Below(64);
            break;
        case 1:
            biased = 1 + static_cast<int>(Below(64));
            break;
        case 2:
            biased = 0x7FFE - static_cast<int>(Below(16));
            if (Below(2) == 0) significand = ~std::uint64_t{0} << Below(8);
            break;
        case 3:
        case 4:
        case 5:
            biased = 1 + static_cast<int>(Below(0x7FFE));
            break;
        default:
            biased = Extended::kExponentBias + Between(-130, 130);
            break;
        }
        if (biased > 0) significand |= Extended::kLeadingBit;
        const int power = std::max(biased, 1) - Extended::kExponentBias - 63;
        return {significand, power};
    }

    std::uint64_t Below(std::uint64_t n) { return n == 0 ? 0 : random_() % n; }
    int Between(int low, int high) {
        return low + static_cast<int>(Below(static_cast<std::uint64_t>(high - low + 1)));
    }

    std::mt19937_64 random_;
};

// Converted here and by the C library's strtold (correctly rounded to the x87 format): the same
// bits, and too large exactly where the library gives infinity.
TEST(DecimalToExtended, MatchesTheLibraryBitForBit) {
    Texts texts(20261222);
    int failures = 0;
    const auto check = [&failures](bool negative, const Decimal& d) {
        const std::string text = std::string(negative ? "-" : "") +
                                 (d.digits.empty() ? "0" : d.digits) + "e" +
                                 std::to_string(d.exponent);
        const long double reference = std::strtold(text.c_str(), nullptr);
        const DecimalConversion got = DecimalToExtended(negative, d.digits, d.exponent);
        if (got.value.SameBits(test_support::FromX87(reference)) &&
            got.too_large == std::isinf(reference)) {
            return;
        }
        if (++failures <= 10) {
            ADD_FAILURE() << text << ": got " << std::hex << got.value.SignExponent() << " "
                          << got.value.Significand() << (got.too_large ? " too large" : "");
        }
    };
    for (int i = 0; i < 500000 / test_support::kReferenceShare; ++i)
        check(texts.Negative(), texts.Any());
    for (int i = 0; i < 300000 / test_support::kReferenceShare; ++i)
        check(texts.Negative(), texts.NearValue());
    for (int i = 0; i < 300000 / test_support::kReferenceShare; ++i)
        check(texts.Negative(), texts.NearTie());
    EXPECT_EQ(failures, 0);
}

#else

TEST(DecimalToExtended, MatchesTheLibraryBitForBit) {
    GTEST_SKIP() << "no x87 long double with a C library known to convert it exactly";
}

#endif

}  // namespace
}  // namespace waypoint
