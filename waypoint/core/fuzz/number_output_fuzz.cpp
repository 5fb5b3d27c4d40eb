// Fuzzes number output: the first 6 input bytes are the byte image of a stored value (every
// image is a storable value), the next byte picks the width (0 to 40) and the next the decimals
// (0 or 2). For every text FormatNumber writes:
// - it is never shorter than the width, and beyond the leading blanks it is either the fixed
//   form [-]digits[.dd] with exactly that many decimals, or the 26-character exponent form;
// - it has a minus sign exactly when the value is negative;
// - read back by the number reader, it gives the value within the printed rounding: half a unit
//   of the last decimal shown plus half a unit of the 18th significant digit.

#include <cmath>
#include <cstdint>
#include <string>

#include "core/number_input.hpp"
#include "core/number_output.hpp"
#include "x87_reference.hpp"

#if !WAYPOINT_X87_REFERENCE
#error "the reference tolerance is worked out in long double in the x87 format"
#endif

namespace {

using waypoint::Extended;
using waypoint::Real;

[[noreturn]] void Violation() { __builtin_trap(); }

bool Digit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(const std::string& s, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        if (!Digit(s[i])) return false;
    }
    return to > from;
}

// " d.dddddddddddddddddE+dddd" with a blank or a minus sign first.
bool ExponentForm(const std::string& s) {
    return s.size() == 26 && (s[0] == ' ' || s[0] == '-') && Digit(s[1]) && s[2] == '.' &&
           AllDigits(s, 3, 20) && s[20] == 'E' && (s[21] == '+' || s[21] == '-') &&
           AllDigits(s, 22, 26);
}

// [-]digits, then "." and exactly `decimals` digits when decimals is above 0.
bool FixedForm(const std::string& s, int decimals) {
    const std::size_t start = !s.empty() && s[0] == '-' ? 1 : 0;
    if (decimals == 0) return AllDigits(s, start, s.size());
    const auto places = static_cast<std::size_t>(decimals);
    if (s.size() < start + places + 2) return false;
    const std::size_t point = s.size() - places - 1;
    return AllDigits(s, start, point) && s[point] == '.' && AllDigits(s, point + 1, s.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return -1;  // not an input of this target; keeps it out of the corpus
    Real::Bytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = data[i];
    const Real real = Real::FromBytes(bytes);
    const int width = data[6] % 41;
    const int decimals = (data[7] & 1) != 0 ? 2 : 0;
    const Extended value = real.Value();

    const std::string text = waypoint::FormatNumber(real, width, decimals);
    if (text.size() < static_cast<std::size_t>(width)) Violation();
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) Violation();
    const std::string number = text.substr(first);
    const bool exponent_form = ExponentForm(text.substr(text.size() >= 26 ? text.size() - 26 : 0));
    if (!exponent_form && !FixedForm(number, decimals)) Violation();
    if ((number[0] == '-') != (value < 0)) Violation();

    const waypoint::ParsedNumber back = waypoint::ParseNumber(number);
    if (back.status != waypoint::ParseStatus::kNumber) Violation();
    const long double exact = waypoint::test_support::ToX87(value);
    const long double magnitude = std::fabs(exact);
    const long double shown = exponent_form ? 0 : 0.5L * std::pow(10.0L, -decimals);
    // Half a unit of the 18th digit, the reader's own rounding to 64 bits, and a margin for the
    // subtraction below.
    const long double tolerance = shown + magnitude * (5.0e-18L + 2 * std::ldexp(1.0L, -63));
    if (std::fabs(waypoint::test_support::ToX87(back.value) - exact) > tolerance) Violation();
    return 0;
}
