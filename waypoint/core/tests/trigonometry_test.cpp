// ArcTan, Sin and Cos against GNU MPFR, bit for bit, over the arguments the program gives them
// and far beyond; the constant tables limb for limb; and, where long double is the x87 format, a
// count of where the coprocessor's own functions differ (reported, not checked).

#include "trigonometry/trigonometry.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extended/extended.hpp"
#include "extended_print.hpp"
#include "mpfr_reference.hpp"
#include "trigonometry/arc_tangent_evaluation.hpp"
#include "trigonometry/sine_cosine_evaluation.hpp"
#include "trigonometry/trigonometry_tables.hpp"
#include "trigonometry/wide_float.hpp"
#include "trigonometry/wide_fraction.hpp"
#include "x87_reference.hpp"

namespace waypoint {
namespace {

using test_support::MpfrReference;
using test_support::MpfrValue;
using trigonometry_wide::SineOrCosine;

// For the report, which is built as text.
std::string Hex(const Extended& e) {
    std::ostringstream text;
    text << e;
    return text.str();
}

// The extended value nearest to a real number MPFR holds, rounded by MPFR.
Extended Nearest(mpfr_srcptr v) {
    MpfrValue rounded(64);
    mpfr_set(rounded.get(), v, MPFR_RNDN);
    return rounded.ToExtended();
}

Extended Normal(bool sign, int unbiased, std::uint64_t fraction) {
    return Extended::FromFields(sign, unbiased + Extended::kExponentBias,
                                fraction | Extended::kLeadingBit);
}

// The next value away from zero and the next toward zero (finite, nonzero, normal or denormal).
Extended Up(const Extended& e) {
    if (e.Significand() == ~std::uint64_t{0}) {
        return Extended::FromFields(e.Sign(), e.BiasedExponent() + 1, Extended::kLeadingBit);
    }
    const std::uint64_t s = e.Significand() + 1;
    const int biased = e.BiasedExponent() == 0 && (s >> 63) != 0 ? 1 : e.BiasedExponent();
    return Extended::FromFields(e.Sign(), biased, s);
}
Extended Down(const Extended& e) {
    if (e.Significand() == Extended::kLeadingBit && e.BiasedExponent() > 1) {
        return Extended::FromFields(e.Sign(), e.BiasedExponent() - 1, ~std::uint64_t{0});
    }
    const std::uint64_t s = e.Significand() - 1;
    const int biased = e.BiasedExponent() == 1 && (s >> 63) == 0 ? 0 : e.BiasedExponent();
    return Extended::FromFields(e.Sign(), biased, s);
}

// x and its neighbours within `spread` steps on both sides.
void AddNeighbourhood(std::vector<Extended>& out, const Extended& x, int spread) {
    out.push_back(x);
    Extended up = x;
    Extended down = x;
    for (int i = 0; i < spread; ++i) {
        up = Up(up);
        if (up.IsFinite()) out.push_back(up);
        if (!down.IsZero()) {
            down = Down(down);
            out.push_back(down);
        }
    }
}

// A value of the 6-byte real format (39 fraction bits), the way the program stores numbers.
Extended Stored(mpfr_srcptr v) {
    MpfrValue rounded(40);
    mpfr_set(rounded.get(), v, MPFR_RNDNA);
    return rounded.ToExtended();
}

// The same, in place.
void MakeStored(mpfr_ptr v) {
    const MpfrValue stored(Stored(v));
    mpfr_set(v, stored.get(), MPFR_RNDN);
}

// Arguments of the kinds every function meets: zeros, denormals, the smallest normals, tiny
// values, the largest finite values.
std::vector<Extended> CommonEdges() {
    std::vector<Extended> out;
    for (const bool sign : {false, true}) {
        out.push_back(Extended::FromFields(sign, 0, 0));
        AddNeighbourhood(out, Extended::FromFields(sign, 0, 1), 3);
        AddNeighbourhood(out, Extended::FromFields(sign, 0, std::uint64_t{1} << 62), 3);
        AddNeighbourhood(out, Extended::FromFields(sign, 1, Extended::kLeadingBit), 3);
        for (const int e : {-16000, -1000, -64, -40, -34, -33, -32, -31, -20, -1, 0, 1}) {
            AddNeighbourhood(out, Normal(sign, e, 0), 3);
        }
        AddNeighbourhood(out, Extended::FromFields(sign, 0x7FFE, ~std::uint64_t{0}), 3);
    }
    return out;
}

// Arguments in named groups, so a difference can be told by where it occurs.
struct Group {
    const char* name;
    std::vector<Extended> values;
};
using Groups = std::vector<Group>;

std::vector<Extended>& NewGroup(Groups& groups, const char* name) {
    groups.push_back({name, {}});
    return groups.back().values;
}

std::vector<Extended> All(const Groups& groups) {
    std::vector<Extended> all;
    for (const Group& g : groups) {
        all.insert(all.end(), g.values.begin(), g.values.end());
    }
    return all;
}

// Heading quotients: ratios of two stored reals of every size, and random values of the same
// range, with their edges: the nearest sixteenths and 1/32 steps, tan of multiples of pi/8.
Groups ArcTanGroups() {
    Groups groups;
    NewGroup(groups, "zeros, denormals, tiny, largest") = CommonEdges();
    std::mt19937_64 random(20261222);
    for (const int spread : {254, 20, 2}) {
        std::vector<Extended>& out = NewGroup(
            groups, spread == 254 ? "random, 2^-254..2^254"
                                  : (spread == 20 ? "random, 2^-20..2^20" : "random, 1/4..8"));
        for (int i = 0; i < 20000; ++i) {
            const bool sign = (random() & 1) != 0;
            const int e = static_cast<int>(random() % (2 * spread + 1)) - spread;
            out.push_back(Normal(sign, e, random()));
        }
    }
    std::vector<Extended>& quotients = NewGroup(groups, "quotients of stored reals");
    MpfrValue a(40), b(40), q(64);
    for (int i = 0; i < 20000; ++i) {
        mpfr_set_ui_2exp(a.get(), (random() >> 25) | (std::uint64_t{1} << 39), 0, MPFR_RNDN);
        mpfr_set_ui_2exp(b.get(), (random() >> 25) | (std::uint64_t{1} << 39), 0, MPFR_RNDN);
        mpfr_mul_2si(a.get(), a.get(), static_cast<long>(random() % 256) - 128, MPFR_RNDN);
        mpfr_mul_2si(b.get(), b.get(), static_cast<long>(random() % 256) - 128, MPFR_RNDN);
        mpfr_div(q.get(), a.get(), b.get(), MPFR_RNDN);
        quotients.push_back(q.ToExtended());
    }
    std::vector<Extended>& steps = NewGroup(groups, "k/32, 32/k, tan(k pi/8) and neighbours");
    for (int k = 1; k <= 64; ++k) {
        mpfr_set_ui(q.get(), static_cast<unsigned long>(k), MPFR_RNDN);
        mpfr_div_2ui(q.get(), q.get(), 5, MPFR_RNDN);
        AddNeighbourhood(steps, q.ToExtended(), 2);
        mpfr_ui_div(q.get(), 1, q.get(), MPFR_RNDN);
        AddNeighbourhood(steps, q.ToExtended(), 2);
    }
    MpfrValue angle(256);
    for (int k = 1; k < 4; ++k) {
        mpfr_const_pi(angle.get(), MPFR_RNDN);
        mpfr_mul_ui(angle.get(), angle.get(), static_cast<unsigned long>(k), MPFR_RNDN);
        mpfr_div_2ui(angle.get(), angle.get(), 3, MPFR_RNDN);
        mpfr_tan(angle.get(), angle.get(), MPFR_RNDN);
        AddNeighbourhood(steps, Nearest(angle.get()), 2);
    }
    return groups;
}

// Angles: random over -pi..2pi, stored reals of that range, the headings of the program's
// routes less a base angle, tiny and huge values, and the values nearest multiples of pi/4
// (small and large multiples), where the reduction cancels most.
Groups AngleGroups() {
    Groups groups;
    NewGroup(groups, "zeros, denormals, tiny, largest") = CommonEdges();
    std::mt19937_64 random(4096);
    MpfrValue v(64), pi(300), w(300);
    mpfr_const_pi(pi.get(), MPFR_RNDN);
    std::vector<Extended>& uniform = NewGroup(groups, "uniform over -pi..2pi");
    std::vector<Extended> stored;
    for (int i = 0; i < 40000; ++i) {
        // Uniform over -pi..2pi, rounded to 64 bits.
        mpfr_set_ui_2exp(w.get(), static_cast<unsigned long>(random() >> 11), -53, MPFR_RNDN);
        mpfr_mul_ui(w.get(), w.get(), 3, MPFR_RNDN);
        mpfr_sub_ui(w.get(), w.get(), 1, MPFR_RNDN);
        mpfr_mul(w.get(), w.get(), pi.get(), MPFR_RNDN);
        mpfr_set(v.get(), w.get(), MPFR_RNDN);
        const Extended x = v.ToExtended();
        uniform.push_back(i % 2 == 0 ? x
                                     : Extended::FromFields(x.Sign(), x.BiasedExponent(),
                                                            x.Significand() ^ random() >> 1));
        stored.push_back(Stored(w.get()));
    }
    NewGroup(groups, "stored reals over -pi..2pi") = stored;
    std::vector<Extended>& scales = NewGroup(groups, "random, 2^-70..2^64");
    std::vector<Extended> huge;
    for (int i = 0; i < 20000; ++i) {
        const bool sign = (random() & 1) != 0;
        if (i % 4 == 0) {
            huge.push_back(Normal(sign, static_cast<int>(random() % 16320) + 64, random()));
        } else {
            scales.push_back(Normal(sign, static_cast<int>(random() % 134) - 70, random()));
        }
    }
    NewGroup(groups, "random, 2^64..2^16384") = huge;
    // theta = phi - beta with phi one of the fixed headings 0, pi/2, -pi/2, pi or a general
    // heading, and beta = (pi - alpha) / 2 for apex angles alpha of 0 to pi/3, all stored.
    std::vector<Extended>& headings = NewGroup(groups, "route headings less a base angle");
    MpfrValue alpha(64), beta(64), phi(64), theta(64), pi64(64);
    mpfr_set(pi64.get(), pi.get(), MPFR_RNDN);
    for (int i = 0; i < 20000; ++i) {
        mpfr_set_ui_2exp(alpha.get(), static_cast<unsigned long>(random() >> 11), -53, MPFR_RNDN);
        if (i % 8 == 0) mpfr_set_ui(alpha.get(), 0, MPFR_RNDN);
        mpfr_mul(alpha.get(), alpha.get(), pi64.get(), MPFR_RNDN);
        mpfr_div_ui(alpha.get(), alpha.get(), 3, MPFR_RNDN);
        MakeStored(alpha.get());
        mpfr_sub(beta.get(), pi64.get(), alpha.get(), MPFR_RNDN);
        mpfr_div_2ui(beta.get(), beta.get(), 1, MPFR_RNDN);
        MakeStored(beta.get());
        switch (i % 5) {
        case 0:
            mpfr_set_ui(phi.get(), 0, MPFR_RNDN);
            break;
        case 1:
            mpfr_div_2ui(phi.get(), pi64.get(), 1, MPFR_RNDN);
            break;
        case 2:
            mpfr_set(phi.get(), pi64.get(), MPFR_RNDN);
            break;
        case 3:
            mpfr_div_2ui(phi.get(), pi64.get(), 1, MPFR_RNDN);
            mpfr_neg(phi.get(), phi.get(), MPFR_RNDN);
            break;
        default:
            // A general heading, 0 to 2pi.
            mpfr_set_ui_2exp(phi.get(), static_cast<unsigned long>(random() >> 11), -52, MPFR_RNDN);
            mpfr_mul(phi.get(), phi.get(), pi64.get(), MPFR_RNDN);
            break;
        }
        MakeStored(phi.get());
        mpfr_sub(theta.get(), phi.get(), beta.get(), MPFR_RNDN);
        headings.push_back(Stored(theta.get()));
    }
    std::vector<Extended>& quarters = NewGroup(groups, "near k pi/4, k = -8..16");
    for (int k = -8; k <= 16; ++k) {
        mpfr_mul_si(w.get(), pi.get(), k, MPFR_RNDN);
        mpfr_div_2ui(w.get(), w.get(), 2, MPFR_RNDN);
        if (k != 0) AddNeighbourhood(quarters, Nearest(w.get()), 4);
    }
    std::vector<Extended>& multiples = NewGroup(groups, "near k pi/2, k up to 2^62");
    for (int i = 0; i < 3000; ++i) {
        const int bits = i % 3 == 0 ? 62 : (i % 3 == 1 ? 30 : 16);
        mpfr_set_ui_2exp(w.get(), static_cast<unsigned long>(random() >> (64 - bits)), 0,
                         MPFR_RNDN);
        mpfr_mul(w.get(), w.get(), pi.get(), MPFR_RNDN);
        mpfr_div_2ui(w.get(), w.get(), 1, MPFR_RNDN);
        AddNeighbourhood(multiples, Nearest(w.get()), 1);
    }
    return groups;
}

std::vector<Extended> ArcTanArguments() { return All(ArcTanGroups()); }
std::vector<Extended> AngleArguments() { return All(AngleGroups()); }

struct Function {
    const char* name;
    Extended (*ours)(const Extended&);
    int (*mpfr)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
};

const Function kArcTan{"ArcTan", ArcTan, mpfr_atan};
const Function kSin{"Sin", Sin, mpfr_sin};
const Function kCos{"Cos", Cos, mpfr_cos};

void ExpectMatchesMpfr(const Function& f, const std::vector<Extended>& arguments) {
    int failures = 0;
    for (const Extended& x : arguments) {
        const Extended expected = MpfrReference(f.mpfr, x);
        const Extended got = f.ours(x);
        if (!got.SameBits(expected) && ++failures <= 20) {
            ADD_FAILURE() << f.name << "(" << x << ") = " << got << ", MPFR gives " << expected;
        }
    }
    EXPECT_EQ(failures, 0) << f.name << " differs from MPFR for " << failures << " of "
                           << arguments.size() << " arguments";
}

TEST(ArcTan, MatchesMpfrOverHeadingQuotients) { ExpectMatchesMpfr(kArcTan, ArcTanArguments()); }

TEST(ArcTan, InfinitiesGiveHalfPi) {
    MpfrValue half_pi(64);
    mpfr_const_pi(half_pi.get(), MPFR_RNDN);
    mpfr_div_2ui(half_pi.get(), half_pi.get(), 1, MPFR_RNDN);
    const Extended expected = half_pi.ToExtended();
    const Extended infinity = Extended::FromFields(false, 0x7FFF, Extended::kLeadingBit);
    EXPECT_TRUE(ArcTan(infinity).SameBits(expected)) << ArcTan(infinity);
    EXPECT_TRUE(ArcTan(-infinity).SameBits(-expected)) << ArcTan(-infinity);
}

TEST(Sin, MatchesMpfrOverAngles) { ExpectMatchesMpfr(kSin, AngleArguments()); }
TEST(Cos, MatchesMpfrOverAngles) { ExpectMatchesMpfr(kCos, AngleArguments()); }

// The exact value of a wide number, in an MPFR number of 64N bits.
template <int N>
void SetExactly(mpfr_ptr out, const trigonometry_wide::Float<N>& f) {
    mpfr_set_prec(out, 64 * N);
    mpfr_set_ui(out, 0, MPFR_RNDN);
    for (int i = N - 1; i >= 0; --i) {  // from the most significant limb
        const std::uint64_t limb = f.limb[static_cast<std::size_t>(i)];
        mpfr_mul_2ui(out, out, 32, MPFR_RNDN);
        mpfr_add_ui(out, out, static_cast<unsigned long>(limb >> 32), MPFR_RNDN);
        mpfr_mul_2ui(out, out, 32, MPFR_RNDN);
        mpfr_add_ui(out, out, static_cast<unsigned long>(limb & 0xFFFFFFFF), MPFR_RNDN);
    }
    mpfr_mul_2si(out, out, f.exponent - 64 * N, MPFR_RNDN);
    if (f.negative) mpfr_neg(out, out, MPFR_RNDN);
}

// The wide formats on their own against MPFR, at the limbs where a carry, a borrow or the final
// rounding has to cross a limb boundary.
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
constexpr std::uint64_t kHalfLimb = std::uint64_t{1} << 63;

// 0.limbs x 2^exponent, limbs least significant first.
trigonometry_wide::Float<4> Wide4(std::array<std::uint64_t, 4> limbs, std::int32_t exponent) {
    trigonometry_wide::Float<4> f;
    f.limb = limbs;
    f.exponent = exponent;
    return f;
}

TEST(WideFloat, SumsWhoseCarryRipplesThroughAllOnesLimbs) {
    // Operands aligned within the guard limb, so the sum cut toward zero is the exact result.
    const struct {
        trigonometry_wide::Float<4> a;
        trigonometry_wide::Float<4> b;
    } kCases[] = {
        {Wide4({kAllOnes, kAllOnes, kAllOnes, kAllOnes}, 0), Wide4({0, 0, 0, kHalfLimb}, -255)},
        {Wide4({5, kAllOnes, kAllOnes, kHalfLimb | 7}, 3), Wide4({0, 0, 0, kHalfLimb}, -124)},
        {Wide4({kAllOnes, 0, kAllOnes, kAllOnes}, 0), Wide4({kAllOnes, 3, 0, kHalfLimb}, -40)},
        {Wide4({kAllOnes, kAllOnes, kAllOnes, kAllOnes}, 7), Wide4({1, 0, 0, kHalfLimb}, 7)},
    };
    for (const auto& c : kCases) {
        MpfrValue a(256), b(256), exact(600), sum(256), ours(256);
        SetExactly(a.get(), c.a);
        SetExactly(b.get(), c.b);
        mpfr_add(exact.get(), a.get(), b.get(), MPFR_RNDN);  // exact at 600 bits
        mpfr_set(sum.get(), exact.get(), MPFR_RNDZ);
        SetExactly(ours.get(), c.a + c.b);
        EXPECT_TRUE(mpfr_equal_p(ours.get(), sum.get())) << c.a.exponent << " " << c.b.exponent;
        SetExactly(ours.get(), c.b + c.a);
        EXPECT_TRUE(mpfr_equal_p(ours.get(), sum.get()));
    }
}

TEST(WideFloat, RoundsAtTheSecondLimb) {
    // The limb below the significand exactly a half: a tie only if every lower limb is 0.
    const trigonometry_wide::Float<4> kCases[] = {
        Wide4({0, 0, kHalfLimb, kHalfLimb | 2}, 1),  // tie, even: stays
        Wide4({0, 0, kHalfLimb, kHalfLimb | 3}, 1),  // tie, odd: up
        Wide4({1, 0, kHalfLimb, kHalfLimb | 2}, 1),  // a lowest limb set: up
        Wide4({0, 1, kHalfLimb, kHalfLimb | 2}, 1),
        Wide4({0, 0, kHalfLimb - 1, kHalfLimb}, 1),  // below the half: stays
        Wide4({0, 0, kHalfLimb, kAllOnes}, 1),       // up, carried out of the top
    };
    for (const trigonometry_wide::Float<4>& f : kCases) {
        MpfrValue exact(256), rounded(64);
        SetExactly(exact.get(), f);
        mpfr_set(rounded.get(), exact.get(), MPFR_RNDN);
        EXPECT_TRUE(f.Round().SameBits(rounded.ToExtended()))
            << Hex(f.Round()) << " against " << Hex(rounded.ToExtended());
    }
}

TEST(WideFraction, OneMinusBorrowsThroughZeroLimbs) {
    const trigonometry_wide::Fraction<4> kCases[] = {
        {1, 0, 0, 0},
        {0, 0, 1, 0},
        {kAllOnes, 0, 0, kHalfLimb},
        {0, 5, 0, 0},
        {7, 0, kAllOnes, kAllOnes},
    };
    for (const trigonometry_wide::Fraction<4>& a : kCases) {
        MpfrValue fraction(256), exact(512), ours(256);
        SetExactly(fraction.get(), Wide4(a, 0));  // 0.a, here not normalised
        mpfr_ui_sub(exact.get(), 1, fraction.get(), MPFR_RNDN);
        SetExactly(ours.get(), trigonometry_wide::OneMinus<4>(a));
        EXPECT_TRUE(mpfr_equal_p(ours.get(), exact.get())) << a[0] << " " << a[2];
        const trigonometry_wide::Float<4> result = trigonometry_wide::OneMinus<4>(a);
        EXPECT_NE(result.Top() & kHalfLimb, 0u);  // normalised
    }
}

// Every evaluation at N limbs lies within its stated error bound of the exact value (which MPFR
// gives to 128 bits more). Reports the least margin between bound and error, in bits.
template <int N, typename Evaluate>
void ExpectWithinBound(const char* name, const Evaluate& evaluate,
                       int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t),
                       const std::vector<Extended>& arguments, std::size_t step) {
    MpfrValue approximation(64 * N);
    MpfrValue exact(64 * N + 128);
    MpfrValue bound(64);
    long least_margin = 1000000;
    int failures = 0;
    for (std::size_t i = 0; i < arguments.size(); i += step) {
        const Extended& x = arguments[i];
        if (!x.IsFinite() || x.IsZero()) continue;
        const trigonometry_wide::Approximation<N> a = evaluate(x);
        if (a.value.IsZero()) continue;
        SetExactly(approximation.get(), a.value);
        const MpfrValue in(x);
        f(exact.get(), in.get(), MPFR_RNDN);
        // |approximation - exact| / |approximation|, against 2^-error_bits.
        mpfr_sub(exact.get(), exact.get(), approximation.get(), MPFR_RNDN);
        mpfr_div(exact.get(), exact.get(), approximation.get(), MPFR_RNDN);
        mpfr_abs(exact.get(), exact.get(), MPFR_RNDN);
        mpfr_set_ui_2exp(bound.get(), 1, -a.error_bits, MPFR_RNDN);
        if (mpfr_cmp(exact.get(), bound.get()) > 0 && ++failures <= 20) {
            ADD_FAILURE() << name << "<" << N << ">(" << x << ") is off by more than 2^-"
                          << a.error_bits;
        }
        if (!mpfr_zero_p(exact.get())) {
            least_margin = std::min(least_margin,
                                    static_cast<long>(-mpfr_get_exp(exact.get())) - a.error_bits);
        }
    }
    EXPECT_EQ(failures, 0);
    std::printf("%s at %d bits: the error stays at least %ld bits inside its bound\n", name, 64 * N,
                least_margin);
}

template <int N>
void ExpectBoundsAt(std::size_t step) {
    const std::vector<Extended> angles = AngleArguments();
    ExpectWithinBound<N>(
        "ArcTan", [](const Extended& x) { return trigonometry_wide::ArcTanApproximation<N>(x); },
        mpfr_atan, ArcTanArguments(), step);
    ExpectWithinBound<N>(
        "Sin",
        [](const Extended& x) {
            return trigonometry_wide::SineCosineApproximation<N>(x, SineOrCosine::kSine);
        },
        mpfr_sin, angles, step);
    ExpectWithinBound<N>(
        "Cos",
        [](const Extended& x) {
            return trigonometry_wide::SineCosineApproximation<N>(x, SineOrCosine::kCosine);
        },
        mpfr_cos, angles, step);
}

TEST(Trigonometry, EvaluationsStayWithinTheirErrorBounds) {
    ExpectBoundsAt<2>(3);
    ExpectBoundsAt<4>(13);
    ExpectBoundsAt<8>(41);
}

// Where an argument lies relative to the nearest multiple k pi/2: x (2/pi) = k + d with |d| <= 1/2.
// `zeros` counts the leading zero bits of |d| as a binary fraction (|d| is 2^-(zeros + 1) or
// more, below 2^-zeros): the bits the reduction cancels.
struct QuarterTurns {
    int quadrant;  // k mod 4
    int zeros;
    bool below;  // x just below k pi/2: d < 0
};

// x (2/pi) = k + d in MPFR numbers of enough bits for the exact d: k and d are set to that
// precision. The product needs the bits of x's exponent above the point and, to resolve a d of 80
// zeros to 512 bits, several hundred below.
void QuarterTurnFraction(mpfr_ptr k, mpfr_ptr d, const Extended& x) {
    const mpfr_prec_t precision =
        std::max(0, x.BiasedExponent() - Extended::kExponentBias) + 64 + 1024;
    mpfr_set_prec(k, precision);
    mpfr_set_prec(d, precision);
    mpfr_const_pi(d, MPFR_RNDN);
    mpfr_ui_div(d, 2, d, MPFR_RNDN);
    const MpfrValue in(x);
    mpfr_mul(d, d, in.get(), MPFR_RNDN);
    mpfr_rint(k, d, MPFR_RNDN);
    mpfr_sub(d, d, k, MPFR_RNDN);
}

QuarterTurns ByMpfr(const Extended& x) {
    MpfrValue k, d;
    QuarterTurnFraction(k.get(), d.get(), x);
    mpfr_div_2ui(k.get(), k.get(), 2, MPFR_RNDN);
    mpfr_frac(k.get(), k.get(), MPFR_RNDN);
    mpfr_mul_2ui(k.get(), k.get(), 2, MPFR_RNDN);
    return {static_cast<int>(mpfr_get_si(k.get(), MPFR_RNDN)),
            static_cast<int>(-mpfr_get_exp(d.get())), mpfr_sgn(d.get()) < 0};
}

// Extended values nearest multiples of pi/2 with the most cancellation. x = m 2^e (m of 64 bits)
// is within |d| pi/2 of k pi/2 where m (2^e 2/pi) is within |d| of the integer k, so the
// convergents of the continued fraction of 2^e 2/pi (mod 1) with denominators of 64 bits, and
// their neighbours, give the m nearest multiples for each exponent; no m below the next
// convergent comes nearer than the last one below 2^64, which bounds every exponent. Over every
// exponent of the format the closest is the one with 76 zeros; these are the closest for a
// range of sizes, from just above the quarter turn (2^9) to near the top of the range, on both
// sides of their multiples.
struct NearMultiple {
    int exponent;  // unbiased
    std::uint64_t significand;
    int zeros;
    bool below;
};
constexpr NearMultiple kNearMultiples[] = {
    {9, 0x8CFA9DCCAE6CF42C, 67, false},     {48, 0xFB3AB09A4BA1D149, 68, true},
    {60, 0x92EBC57F85963E64, 67, true},     {161, 0xC9A2E9435FBF833A, 71, false},
    {293, 0x963601A5DC52CED8, 72, true},    {334, 0xD979F74B73B00193, 73, true},
    {1506, 0xEA338CBA57F34D10, 74, false},  {1838, 0xE1EADBB392D89120, 74, false},
    {7133, 0xEC616DB0E2E339B9, 74, true},   {8508, 0x8ECDE8DE1FBD5B06, 74, false},
    {10494, 0x9A5BB05A5FF5F4B6, 73, false}, {10594, 0xF28AB66522546EE1, 76, true},
    {10595, 0xF28AB66522546EE1, 75, true},  {11985, 0xABB009EFFAD0A012, 73, false},
    {12650, 0x907D1087672F7A65, 74, true},
};

// The values nearest k pi/2 for small and middling k, where the cancellation is what the size
// of x gives, and the table above.
std::vector<Extended> NearMultiplesOfHalfPi() {
    std::vector<Extended> out;
    MpfrValue w(400);
    for (const long k : {1L, 2L, 3L, 4L, 5L, 6L, 7L, 8L, 9L, 15L, 16L, 17L, 100L, 1000L, 65535L,
                         1000000L, 2147483647L}) {
        mpfr_const_pi(w.get(), MPFR_RNDN);
        mpfr_mul_si(w.get(), w.get(), k, MPFR_RNDN);
        mpfr_div_2ui(w.get(), w.get(), 1, MPFR_RNDN);
        const Extended x = Nearest(w.get());
        out.push_back(x);
        out.push_back(-x);
    }
    for (const NearMultiple& c : kNearMultiples) {
        const Extended x = Normal(false, c.exponent, c.significand);
        out.push_back(x);
        out.push_back(-x);
    }
    return out;
}

TEST(SineCosine, NearMultiplesOfHalfPiCancelAsTabled) {
    for (const NearMultiple& c : kNearMultiples) {
        const QuarterTurns q = ByMpfr(Normal(false, c.exponent, c.significand));
        EXPECT_EQ(q.zeros, c.zeros) << "2^" << c.exponent << " x " << std::hex << c.significand;
        EXPECT_EQ(q.below, c.below) << "2^" << c.exponent << " x " << std::hex << c.significand;
    }
}

TEST(SineCosine, NearMultiplesOfHalfPiRoundCorrectly) {
    const std::vector<Extended> arguments = NearMultiplesOfHalfPi();
    ExpectMatchesMpfr(kSin, arguments);
    ExpectMatchesMpfr(kCos, arguments);
    int most = 0;
    for (const Extended& x : arguments) {
        most = std::max(most, ByMpfr(x).zeros);
    }
    std::printf("the reduced fractions start with up to %d zero bits\n", most);
}

// The reduction on its own: the quadrant, and the angle x - k pi/2 within the error bound the
// reduction states, which must grow with the bits cancelled. Past 64 zeros the fraction's top
// limb is 0; for an x just below its multiple that limb is what the borrow of 0 - d leaves
// above a nonzero one.
template <int N>
void ExpectReducedWithinBound(const std::vector<Extended>& arguments) {
    for (const Extended& x : arguments) {
        if (x.Sign()) continue;
        const trigonometry_wide::Reduced<N> r = trigonometry_wide::ReduceQuarterTurns<N>(x);
        const QuarterTurns q = ByMpfr(x);
        EXPECT_EQ(r.quadrant, q.quadrant) << x;
        // |angle - d pi/2| / |angle| against 2^-error_bits.
        MpfrValue k, exact, angle(64 * N);
        QuarterTurnFraction(k.get(), exact.get(), x);
        mpfr_set_prec(k.get(), mpfr_get_prec(exact.get()));
        mpfr_const_pi(k.get(), MPFR_RNDN);
        mpfr_mul(exact.get(), exact.get(), k.get(), MPFR_RNDN);
        mpfr_div_2ui(exact.get(), exact.get(), 1, MPFR_RNDN);
        SetExactly(angle.get(), r.angle);
        mpfr_sub(exact.get(), exact.get(), angle.get(), MPFR_RNDN);
        mpfr_div(exact.get(), exact.get(), angle.get(), MPFR_RNDN);
        mpfr_abs(exact.get(), exact.get(), MPFR_RNDN);
        EXPECT_LE(mpfr_cmp_si_2exp(exact.get(), 1, -r.error_bits), 0)
            << x << " at " << 64 * N << " bits, " << q.zeros << " zeros";
    }
}

TEST(SineCosine, ReductionNearMultiplesOfHalfPiStaysWithinItsBound) {
    const std::vector<Extended> arguments = NearMultiplesOfHalfPi();
    ExpectReducedWithinBound<2>(arguments);
    ExpectReducedWithinBound<4>(arguments);
    ExpectReducedWithinBound<8>(arguments);
}

// The evaluations there, at every width Ziv's strategy uses, against their stated bounds.
template <int N>
void ExpectSineCosineWithinBounds(const std::vector<Extended>& arguments) {
    ExpectWithinBound<N>(
        "Sin",
        [](const Extended& x) {
            return trigonometry_wide::SineCosineApproximation<N>(x, SineOrCosine::kSine);
        },
        mpfr_sin, arguments, 1);
    ExpectWithinBound<N>(
        "Cos",
        [](const Extended& x) {
            return trigonometry_wide::SineCosineApproximation<N>(x, SineOrCosine::kCosine);
        },
        mpfr_cos, arguments, 1);
}

TEST(SineCosine, EvaluationsNearMultiplesOfHalfPiStayWithinTheirBounds) {
    const std::vector<Extended> arguments = NearMultiplesOfHalfPi();
    ExpectSineCosineWithinBounds<2>(arguments);
    ExpectSineCosineWithinBounds<4>(arguments);
    ExpectSineCosineWithinBounds<8>(arguments);
}

// Every limb of a constant, against MPFR to far more bits.
void ExpectLimbs(const char* name, const std::uint64_t* limbs, int count, mpfr_srcptr value) {
    MpfrValue rest(64 * count + 64);
    MpfrValue digit(64 * count + 64);
    MpfrValue from_table(64);
    mpfr_set(rest.get(), value, MPFR_RNDZ);
    for (int i = 0; i < count; ++i) {
        mpfr_mul_2ui(rest.get(), rest.get(), 64, MPFR_RNDZ);
        mpfr_floor(digit.get(), rest.get());
        mpfr_sub(rest.get(), rest.get(), digit.get(), MPFR_RNDZ);
        mpfr_set_ui(from_table.get(), static_cast<unsigned long>(limbs[i] >> 32), MPFR_RNDN);
        mpfr_mul_2ui(from_table.get(), from_table.get(), 32, MPFR_RNDN);
        mpfr_add_ui(from_table.get(), from_table.get(),
                    static_cast<unsigned long>(limbs[i] & 0xFFFFFFFF), MPFR_RNDN);
        EXPECT_TRUE(mpfr_equal_p(from_table.get(), digit.get())) << name << " limb " << i;
    }
}

TEST(TrigonometryTables, AreTheConstantsCutToTheirLength) {
    namespace tables = trigonometry_tables;
    MpfrValue v(20000);
    mpfr_const_pi(v.get(), MPFR_RNDN);
    mpfr_div_2ui(v.get(), v.get(), 2, MPFR_RNDN);
    ExpectLimbs("pi/4", tables::kQuarterPi.data(), tables::kConstantLimbs, v.get());
    for (int k = 1; k <= 16; ++k) {
        mpfr_set_ui(v.get(), static_cast<unsigned long>(k), MPFR_RNDN);
        mpfr_div_2ui(v.get(), v.get(), 4, MPFR_RNDN);
        mpfr_atan(v.get(), v.get(), MPFR_RNDN);
        const tables::Constant& c = tables::kArcTanSixteenths[k - 1];
        mpfr_mul_2si(v.get(), v.get(), -c.exponent, MPFR_RNDN);
        ExpectLimbs("atan(k/16)", c.limbs.data(), tables::kConstantLimbs, v.get());
    }
    mpfr_const_pi(v.get(), MPFR_RNDN);
    mpfr_ui_div(v.get(), 2, v.get(), MPFR_RNDN);
    ExpectLimbs("2/pi", tables::kTwoOverPi.data(), tables::kTwoOverPiLimbs, v.get());
}

// Where long double is the x87 format: the coprocessor's functions (through the C library's
// long double functions, which reduce large arguments themselves) are within one unit in the
// last place of the correctly rounded result, for every argument of every group. Checked once,
// in the build on the native path: the portable build computes the same bits (against MPFR
// above).
#if WAYPOINT_X87_REFERENCE && WAYPOINT_WIDE_INTEGER_NATIVE
void ExpectWithinOneUnitOfX87(const Function& f, long double (*x87)(long double),
                              const Groups& groups) {
    for (const Group& group : groups) {
        for (const Extended& x : group.values) {
            const Extended ours = f.ours(x);
            const Extended theirs = test_support::FromX87(x87(test_support::ToX87(x)));
            ASSERT_TRUE(ours.SameBits(theirs) || Up(ours).SameBits(theirs) ||
                        Down(ours).SameBits(theirs))
                << f.name << ", " << group.name << ": " << Hex(x) << " gives " << Hex(ours)
                << ", the coprocessor " << Hex(theirs);
        }
    }
}

TEST(Trigonometry, WithinOneUnitOfTheCoprocessor) {
    ExpectWithinOneUnitOfX87(kArcTan, atanl, ArcTanGroups());
    const Groups angles = AngleGroups();
    ExpectWithinOneUnitOfX87(kSin, sinl, angles);
    ExpectWithinOneUnitOfX87(kCos, cosl, angles);
}
#endif

}  // namespace
}  // namespace waypoint
