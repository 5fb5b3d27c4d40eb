#include "core/number_output.hpp"

#include <cstdio>
#include <cstdlib>

#include "decimal/decimal_digits.hpp"

namespace waypoint {
namespace {

constexpr int kExponentFormFrom = 36;  // decimal exponent of the first value in exponent form

std::string ExponentForm(bool negative, const DecimalDigits& d) {
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "%c%04d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    std::string text(1, negative ? '-' : ' ');
    text += d.digits[0];
    text += '.';
    text.append(d.digits.begin() + 1, d.digits.end());
    text += 'E';
    text += exponent;
    return text;
}

// The magnitude in units of 10^-decimals, as a decimal digit string without leading zeros
// (at least "0").
std::string ScaledDigits(const DecimalDigits& d, int decimals) {
    // Digits kept: those down to the last decimal shown.
    const int kept = d.exponent + 1 + decimals;
    std::string scaled;
    if (kept >= kSignificantDigits) {
        scaled.assign(d.digits.begin(), d.digits.end());
        scaled.append(static_cast<std::size_t>(kept - kSignificantDigits), '0');
    } else if (kept >= 0) {
        scaled.assign(d.digits.begin(), d.digits.begin() + kept);
        if (d.digits[static_cast<std::size_t>(kept)] >= '5') {
            // Add one unit in the last place, carrying.
            int i = kept - 1;
            for (; i >= 0 && scaled[static_cast<std::size_t>(i)] == '9'; --i) {
                scaled[static_cast<std::size_t>(i)] = '0';
            }
            if (i >= 0) {
                ++scaled[static_cast<std::size_t>(i)];
            } else {
                scaled.insert(scaled.begin(), '1');
            }
        }
    }
    // kept < 0: the first dropped digit is a leading zero, so the result is 0.
    const std::size_t first = scaled.find_first_not_of('0');
    return first == std::string::npos ? "0" : scaled.substr(first);
}

}  // namespace

std::string FormatNumber(const Extended& value, int width, int decimals) {
    const bool negative = value < 0;
    std::string text;
    if (const DecimalDigits d = SignificantDigits(value); d.exponent >= kExponentFormFrom) {
        text = ExponentForm(negative, d);
    } else {
        std::string scaled = ScaledDigits(d, decimals);
        const auto places = static_cast<std::size_t>(decimals);
        if (scaled.size() <= places) {
            scaled.insert(0, places + 1 - scaled.size(), '0');
        }
        if (negative) text += '-';
        text.append(scaled, 0, scaled.size() - places);
        if (decimals > 0) {
            text += '.';
            text.append(scaled, scaled.size() - places, std::string::npos);
        }
    }
    if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    }
    return text;
}

}  // namespace waypoint
