#include "core/eighteen_digit_text.hpp"

#include <algorithm>

#include "core/number_output.hpp"
#include "decimal/decimal_digits.hpp"

namespace waypoint {

std::string EighteenDigitText(const Real& value) {
    if (value.IsZero()) return "0";
    // Enough decimals that the last significant digit is shown: nothing is rounded a second time.
    const int exponent = SignificantDigits(value.Value()).exponent;
    std::string text = FormatNumber(value, 0, std::max(0, kSignificantDigits - 1 - exponent));
    if (text.front() == ' ') text.erase(0, 1);  // the exponent form's place of the sign
    if (text.find('.') != std::string::npos && text.find('E') == std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

}  // namespace waypoint
