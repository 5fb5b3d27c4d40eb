// The Ziv loop on evaluations made up for the test, whose results at each width are known.
#include "trigonometry/wide_rounding.hpp"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace waypoint::trigonometry_wide {
namespace {

// 1 + 2^-64 + offset x 2^-100 at every width: the midpoint between 1 and the next extended value
// above it (1 + 2^-63), moved by the offset. The widths evaluated are recorded.
struct NearMidpoint {
    int offset_at_two;   // below the midpoint at 2 limbs, say
    int offset_at_more;  // and above it at 4 and 8
    int error_bits_at_two;
    int error_bits_at_more;
    std::vector<int>* widths;

    template <int N>
    Approximation<N> operator()() const {
        widths->push_back(N);
        const int offset = N == 2 ? offset_at_two : offset_at_more;
        Float<N> value = Float<N>::FromInteger(1, 0) + Float<N>::FromInteger(1, -64);
        const Float<N> nudge = Float<N>::FromInteger(1, -100);
        value = offset < 0 ? value - nudge : value + nudge;
        return {value, N == 2 ? error_bits_at_two : error_bits_at_more};
    }
};

const Extended kOne = Extended::FromFields(false, Extended::kExponentBias, Extended::kLeadingBit);
const Extended kAboveOne =
    Extended::FromFields(false, Extended::kExponentBias, Extended::kLeadingBit | 1);

TEST(WideRounding, FirstWidthThatDecidesIsTaken) {
    struct Case {
        NearMidpoint evaluation;
        Extended result;
        std::vector<int> widths;
    };
    std::vector<int> widths;
    const Case cases[] = {
        // 2 limbs just below the midpoint, bound tight enough: decided there, nothing wider is
        // evaluated (whose values lie above it).
        {{-1, 1, 120, 120, &widths}, kOne, {2}},
        {{1, -1, 120, 120, &widths}, kAboveOne, {2}},
        // A bound that reaches across the midpoint at 2 limbs: 4 decide.
        {{-1, 1, 90, 120, &widths}, kAboveOne, {2, 4}},
        // Such a bound everywhere: the widest is rounded as it is.
        {{1, -1, 90, 90, &widths}, kOne, {2, 4, 8}},
    };
    for (const Case& c : cases) {
        widths.clear();
        const Extended got = CorrectlyRounded(c.evaluation);
        EXPECT_TRUE(got.SameBits(c.result)) << c.evaluation.offset_at_two;
        EXPECT_EQ(widths, c.widths) << c.evaluation.offset_at_two;
    }
}

}  // namespace
}  // namespace waypoint::trigonometry_wide
