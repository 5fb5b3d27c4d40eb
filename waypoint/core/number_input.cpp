/*
 * Turns one typed answer line into a stored Real. ReadNumber pulls lines from the source until one
 * holds a non-blank character, cuts out the first run of non-blank characters and hands it to
 * ParseNumber. That checks the form in a single left-to-right pass, gathers digits and a decimal
 * exponent, and leaves the rounding to DecimalToExtended. ParseNumber reports failure through its
 * status alone; ReadNumber turns that into a run-time error.
 */
#include "core/number_input.hpp"

#include <string>

#include "decimal/decimal_to_extended.hpp"

namespace waypoint {
namespace {

// The largest decimal exponent an answer may give, either sign.
constexpr int kMaxDecimalExponent = 4998;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The cast keeps bytes from 128 up from counting as blanks where char is signed.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

ParsedNumber ParseNumber(std::string_view run) {
    const ParsedNumber malformed{ParseStatus::kMalformed, 0};
    std::size_t i = 0;
    const auto at_end = [&] { return i >= run.size(); };

    bool negative = false;
    if (!at_end() && (run[i] == '+' || run[i] == '-')) {
        negative = run[i] == '-';
        ++i;
    }

    // Mantissa: all its digits, without the point; the point shifts the exponent instead.
    std::string digits;
    int point_shift = 0;
    bool mantissa_seen = false;
    while (!at_end() && IsDigit(run[i])) {
        digits += run[i++];
        mantissa_seen = true;
    }
    if (!at_end() && run[i] == '.') {
        ++i;
        // A point alone is enough, so "." passes with an empty digit string.
        mantissa_seen = true;
        while (!at_end() && IsDigit(run[i])) {
            digits += run[i++];
            // "12.50E1" gives digits 1250, shift -2 and exponent 1 - 2 = -1, so 125.
            --point_shift;
        }
    }
    if (!mantissa_seen) {
        return malformed;
    }

    int exponent = 0;
    if (!at_end() && (run[i] == 'E' || run[i] == 'e')) {
        ++i;
        bool exponent_negative = false;
        if (!at_end() && (run[i] == '+' || run[i] == '-')) {
            exponent_negative = run[i] == '-';
            ++i;
        }
        const bool hex = !at_end() && run[i] == '$';
        if (hex) ++i;
        const int base = hex ? 16 : 10;
        bool any = false;
        bool out_of_range = false;
        for (; !at_end(); ++i) {
            const int d = hex ? HexDigitValue(run[i]) : (IsDigit(run[i]) ? run[i] - '0' : -1);
            if (d < 0) break;
            any = true;
            exponent = exponent * base + d;
            // Tested on the exponent as written, before point_shift is added, so "1.5E-4998"
            // passes and converts with -4999.
            if (exponent > kMaxDecimalExponent) {
                out_of_range = true;
                exponent = kMaxDecimalExponent + 1;  // keeps the accumulation bounded
            }
        }
        if (!any || out_of_range) {
            return malformed;
        }
        if (exponent_negative) exponent = -exponent;
    }
    // The whole run must be used up: "12abc" is malformed, not 12.
    if (!at_end()) {
        return malformed;
    }

    // Correctly rounded; below the extended range the result is tiny or 0, which the store
    // makes 0.
    const DecimalConversion converted = DecimalToExtended(negative, digits, exponent + point_shift);
    if (converted.too_large) {
        return ParsedNumber{ParseStatus::kTooLarge, 0};
    }
    return ParsedNumber{ParseStatus::kNumber, converted.value};
}

Real ReadNumber(LineSource& in, Place malformed, Place store) {
    std::string line;
    std::size_t start = 0;
    for (;;) {
        if (!in.ReadLine(line)) {
            // The loop relies on RunError not returning; otherwise it would go on reading past the
            // end of input.
            RunError(malformed);
        }
        start = 0;
        while (start < line.size() && IsBlank(line[start]))
            ++start;
        if (start < line.size()) break;
    }
    std::size_t end = start;
    while (end < line.size() && !IsBlank(line[end]) && end - start < kMaxNumberLength)
        ++end;
    // The rest of the line, the part beyond the cut included, is discarded with `line`.
    const ParsedNumber parsed = ParseNumber(std::string_view(line).substr(start, end - start));
    // kTooLarge also ends here, so the store place is left to values that convert but do not fit a
    // Real.
    if (parsed.status != ParseStatus::kNumber) {
        RunError(malformed);
    }
    return Real::Store(parsed.value, store);
}

}  // namespace waypoint
