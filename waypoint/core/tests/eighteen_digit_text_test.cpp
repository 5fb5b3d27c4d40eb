#include "core/eighteen_digit_text.hpp"

#include <string>

#include <gtest/gtest.h>

#include "core/number_input.hpp"
#include "core/places.hpp"

namespace waypoint {
namespace {

constexpr Place kTestPlace{places::kRealOverflow, 0x00BB, 0x0001};

// The answer `text` as the dialogue stores it.
Real Stored(const std::string& text) { return Real::Store(ParseNumber(text).value, kTestPlace); }

// The expected texts are the stored values (40 significant bits) worked out exactly and rounded
// to 18 significant digits.
TEST(EighteenDigitText, StoredValues) {
    const struct {
        const char* answer;
        const char* text;
    } cases[] = {
        {"0", "0"},
        {"-0", "0"},
        {"660", "660"},
        {"-48.5", "-48.5"},
        {"0.1", "0.100000000000022737"},
        {"123456.789", "123456.789000034332"},
        {"1e-5", "0.0000099999999999961231"},
        {"1e30", "999999999999534742000000000000"},
        {"1e37", "9.99999999999724758E+0036"},
        {"-1.7e38", "-1.70000000000001566E+0038"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EighteenDigitText(Stored(c.answer)), c.text) << c.answer;
    }
}

}  // namespace
}  // namespace waypoint
