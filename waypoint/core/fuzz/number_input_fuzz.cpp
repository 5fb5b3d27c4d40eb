// Fuzzes number input: the input bytes, split at line feeds, are the answer lines that
// ReadNumber reads one number from. Checked against a separate reading of the number form:
//   [+|-] digits [. digits]   (at least one digit or the point after the sign)
//   then optionally E or e, an optional sign, and decimal digits or $ and hexadecimal digits,
//   the exponent between -4998 and 4998;
// - the outcome is a stored value, error 106 at the malformed place or error 205 at the store
//   place, and nothing else;
// - a run that is accepted fits the form, and one that fits the form and lies within the
//   extended range is accepted;
// - the value is the number the run denotes, stored; 205 exactly when that does not fit a Real;
// - no line after the number's line is read.

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/number_input.hpp"
#include "core/places.hpp"
#include "run_error_throwing.hpp"
#include "string_lines.hpp"
#include "x87_reference.hpp"

#if !WAYPOINT_X87_REFERENCE
#error "the reference reading of numbers needs long double to be the x87 format"
#endif

namespace {

using waypoint::Extended;
using waypoint::Place;
using waypoint::Real;

constexpr Place kMalformed{waypoint::places::kInvalidNumber, 0x0001, 0x0001};
constexpr Place kStore{waypoint::places::kRealOverflow, 0x0001, 0x0011};
constexpr std::size_t kMaxRun = 64;

[[noreturn]] void Violation() { __builtin_trap(); }

bool Above32(char c) { return static_cast<unsigned char>(c) > 32; }
bool Digit(char c) { return c >= '0' && c <= '9'; }
bool HexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

struct Expected {
    int error = 0;          // 0, 106 or 205
    Extended value;         // the number denoted, when error is 0 or 205
    std::size_t lines = 0;  // lines read up to the number's line
};

// The number a run denotes, by the form above, converted by strtold as written (with its
// point) to the x87 format, whose bits are the value. False when the run does not fit the form.
bool Denote(const std::string& run, Extended& value) {
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return k < run.size() ? run[k] : '\0'; };
    std::string text;
    if (at(i) == '+' || at(i) == '-') text += run[i++];
    std::string integer;
    std::string fraction;
    bool point = false;
    while (Digit(at(i)))
        integer += run[i++];
    if (at(i) == '.') {
        point = true;
        ++i;
        while (Digit(at(i)))
            fraction += run[i++];
    }
    if (integer.empty() && !point) return false;
    long exponent = 0;
    if (at(i) == 'E' || at(i) == 'e') {
        ++i;
        bool negative = false;
        if (at(i) == '+' || at(i) == '-') negative = run[i++] == '-';
        const bool hex = at(i) == '$';
        if (hex) ++i;
        const std::size_t first = i;
        while (hex ? HexDigit(at(i)) : Digit(at(i))) {
            const char c = run[i++];
            const long d =
                Digit(c) ? c - '0' : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
            exponent = std::min(exponent * (hex ? 16 : 10) + d, 1'000'000L);
        }
        if (i == first || exponent > 4998) return false;
        if (negative) exponent = -exponent;
    }
    if (i != run.size()) return false;
    text += integer.empty() ? "0" : integer;
    if (!fraction.empty()) text += "." + fraction;
    text += "e" + std::to_string(exponent);
    char* end = nullptr;
    value = waypoint::test_support::FromX87(std::strtold(text.c_str(), &end));
    if (end != text.c_str() + text.size()) Violation();  // the text above is always complete
    return true;
}

Expected Expect(const std::vector<std::string>& lines) {
    Expected e;
    for (const std::string& line : lines) {
        ++e.lines;
        std::size_t start = 0;
        while (start < line.size() && !Above32(line[start]))
            ++start;
        if (start == line.size()) continue;
        std::size_t end = start;
        while (end < line.size() && Above32(line[end]) && end - start < kMaxRun)
            ++end;
        if (!Denote(line.substr(start, end - start), e.value) || e.value.IsInfinite()) {
            e.error = 106;
            return e;
        }
        const Extended limit = Extended::FromFields(false, 16383 + 126, 0xFFFFFFFFFF800000);
        if (!(waypoint::Abs(e.value) < limit)) e.error = 205;
        return e;
    }
    e.error = 106;  // input ended while waiting for the number
    return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += static_cast<char>(data[i]);
        }
    }
    if (size > 0 && data[size - 1] == '\n') lines.pop_back();  // a last line end ends no line

    const Expected expected = Expect(lines);
    waypoint::test_support::StringLines in(lines);
    try {
        const Real got = waypoint::ReadNumber(in, kMalformed, kStore);
        if (expected.error != 0) Violation();
        if (!(got == Real::Store(expected.value, kStore))) Violation();
    } catch (const waypoint::RunErrorThrown& error) {
        const Place want = expected.error == kMalformed.number ? kMalformed : kStore;
        if (expected.error == 0 || !(error.place == want)) Violation();
    }
    if (in.LinesRead() != expected.lines) Violation();
    return 0;
}
