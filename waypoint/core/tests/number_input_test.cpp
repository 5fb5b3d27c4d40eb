/*
 * Tests for turning typed text into numbers, at three levels. ParseNumber judges one run of
 * characters and gives a status with an extended value; ReadNumber finds the run in a stream of
 * lines, parses it and stores it as a Real; ReadAnswer does the same with error places that depend
 * on the answer being read. Text can therefore fail twice: in parsing, or later, when a valid
 * extended value is too large to store. Those failures end the process, so they are run in a
 * child, while successful reads run in the test itself.
 */
#include "core/number_input.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.hpp"
#include "core/answers.hpp"
#include "core/places.hpp"
#include "extended_print.hpp"
#include "from_double.hpp"
#include "string_lines.hpp"

namespace waypoint {
namespace {

// The value as its fields: sign and exponent, significand.
struct AcceptCase {
    const char* run;
    // The top bit is the sign, the other 15 bits the exponent plus 0x3FFF. 12 is 1.5 x 2^3, giving
    // 0x3FFF + 3 = 0x4002; -3.5 is 1.75 x 2^1, giving 0x4000 with the sign bit set, 0xC000.
    std::uint16_t sign_exponent;
    // The leading 1 is stored, not implied, so 1.5 gives 0xC000000000000000. It is clear in zero
    // and in denormals.
    std::uint64_t significand;
};

// A lone point counts as zero, even with a sign before it or an exponent after it. A $ follows the
// exponent's sign, not the reverse. Values too small for the format are accepted as 0, whereas
// values too large are rejected below.
const AcceptCase kAccepted[] = {
    {"12", 0x4002, 0xC000000000000000},
    {"-3.5", 0xC000, 0xE000000000000000},
    {"+7", 0x4001, 0xE000000000000000},
    {".5", 0x3FFE, 0x8000000000000000},
    {"5.", 0x4001, 0xA000000000000000},
    {".", 0x0000, 0x0000000000000000},
    {"-.", 0x0000, 0x0000000000000000},
    {"00012.500", 0x4002, 0xC800000000000000},
    {"1e3", 0x4008, 0xFA00000000000000},
    {"1E3", 0x4008, 0xFA00000000000000},
    {"2.5e-1", 0x3FFD, 0x8000000000000000},
    {"1e+2", 0x4005, 0xC800000000000000},
    {".e5", 0x0000, 0x0000000000000000},
    {"1e$10", 0x4034, 0x8E1BC9BF04000000},    // 1e16
    {"1E-$a", 0x3FDD, 0xDBE6FECEBDEDD5BF},    // 1e-10
    {"1e$1F", 0x4065, 0xFC6F7C4045812296},    // 1e31
    {"1e-4998", 0x0000, 0x0000000000000000},  // below the extended range: 0
    {"1e4932", 0x7FFE, 0xD72CB2A95C7EF6CD},
    {"0.1", 0x3FFB, 0xCCCCCCCCCCCCCCCD},  // correctly rounded to extended
    {"123456789012345678901234567890", 0x405F, 0xC77487FB61B9F077},
    // The largest finite value, the smallest denormal, and either side of half of it.
    {"1.18973149535723176502e4932", 0x7FFE, 0xFFFFFFFFFFFFFFFF},
    {"3.6451995318824746e-4951", 0x0000, 0x0000000000000001},
    {"1.8225997659412374e-4951", 0x0000, 0x0000000000000001},
    {"1.8225997659412373e-4951", 0x0000, 0x0000000000000000},
};

TEST(NumberInput, Accepted) {
    for (const auto& c : kAccepted) {
        const ParsedNumber p = ParseNumber(c.run);
        EXPECT_EQ(p.status, ParseStatus::kNumber) << c.run;
        EXPECT_EQ(p.value, Extended::FromBits(c.sign_exponent, c.significand)) << c.run;
    }
}

struct RejectCase {
    const char* run;
    ParseStatus status;
};

// The limit applies to the exponent's value, not its digit count: $1387 is 4999 and malformed,
// while $1386 and 0004998 are both 4998 and get as far as the range check.
const RejectCase kRejected[] = {
    {"12abc", ParseStatus::kMalformed},
    {"1,5", ParseStatus::kMalformed},
    {"+", ParseStatus::kMalformed},
    {"-", ParseStatus::kMalformed},
    {"1e", ParseStatus::kMalformed},
    {"1e+", ParseStatus::kMalformed},
    {"1e$", ParseStatus::kMalformed},
    {"1e$g", ParseStatus::kMalformed},
    {"$10", ParseStatus::kMalformed},
    {"e5", ParseStatus::kMalformed},
    {"--1", ParseStatus::kMalformed},
    {"1.2.3", ParseStatus::kMalformed},
    {"1e5.0", ParseStatus::kMalformed},
    {"1e5e5", ParseStatus::kMalformed},
    {"0x10", ParseStatus::kMalformed},
    {"\xe9", ParseStatus::kMalformed},
    // The exponent must lie in -4998..4998, in decimal or hexadecimal.
    {"1e4999", ParseStatus::kMalformed},
    {"1e-4999", ParseStatus::kMalformed},
    {"1e$1387", ParseStatus::kMalformed},
    {"1e99999999999999999999", ParseStatus::kMalformed},
    // Within it, but beyond the extended range.
    {"1e4998", ParseStatus::kTooLarge},
    {"1e0004998", ParseStatus::kTooLarge},
    {"1e$1386", ParseStatus::kTooLarge},
    {"2e4932", ParseStatus::kTooLarge},
    {"-2e4932", ParseStatus::kTooLarge},
    {"1.18973149535723176508575932662800702e4932", ParseStatus::kTooLarge},  // rounds beyond
};

TEST(NumberInput, Rejected) {
    for (const auto& c : kRejected) {
        EXPECT_EQ(ParseNumber(c.run).status, c.status) << c.run;
    }
}

// These places match none of those in kFailures, so a report from a direct ReadNumber call cannot
// be mistaken for one from ReadAnswer.
constexpr Place kMalformed{places::kInvalidNumber, 0x00AA, 0x0001};
constexpr Place kStore{places::kRealOverflow, 0x00AA, 0x0002};

Real Read(const std::vector<std::string>& lines) {
    test_support::StringLines in(lines);
    return ReadNumber(in, kMalformed, kStore);
}

// What surrounds the number on its line and before it.
struct ReadCase {
    std::vector<std::string> lines;
    double value;
};

// 64 characters that read 12.
const std::string kPaddedTwelve = std::string(62, '0') + "12";

// kPaddedTwelve must stay defined above this table, since both are initialised at run time in
// order of definition. The literal with \x1f is split because the 5 would otherwise join the hex
// escape. In the last case the sign and 63 digits fill the 64 characters; were the sign not
// counted, the 5 would be kept and the result would be -125.
const ReadCase kReads[] = {
    {{"12"}, 12.0},
    {{"   -3.5"}, -3.5},
    {{"", "   ", "\t 12 abc"}, 12.0},
    {{"\x01\x1f"
      "5\x02rest"},
     5.0},  // every code up to 32 separates
    {{"1e-40"}, 0.0},
    {{kPaddedTwelve + "abc"}, 12.0},  // cut after 64 characters
    {{kPaddedTwelve + "345"}, 12.0},
    {{"-" + kPaddedTwelve.substr(1) + "5x"}, -12.0},  // the sign counts as one of the 64
};

TEST(NumberInput, ReadSkipsAndCuts) {
    for (const auto& c : kReads) {
        // The number is on the last line of every case, so that line identifies a failure.
        EXPECT_EQ(Read(c.lines).Value(), test_support::FromDouble(c.value)) << c.lines.back();
    }
}

TEST(NumberInput, RestOfLineDiscarded) {
    test_support::StringLines in({"1 2", "", "3 4"});
    EXPECT_EQ(ReadNumber(in, kMalformed, kStore).Value(), Extended(1));
    EXPECT_EQ(ReadNumber(in, kMalformed, kStore).Value(), Extended(3));
    // The second read passes over the empty line and takes the third, making three. Had the 2 been
    // kept, that read would have returned it after one line.
    EXPECT_EQ(in.LinesRead(), 3u);
}

// Failures end the run with a report at the reader's places; each answer has its own.
struct FailureCase {
    std::vector<std::string> lines;
    Answer answer;
    int status;
    const char* report;
};

// 1e4998 fails in parsing (106), but 1e4932 fits the extended format and fails only when stored
// (205). The cut comes before parsing: 12 and 62 zeros lose the x and overflow as 12e62, while abc
// stays within the cut and is malformed. In +9e$16e the final e is a hexadecimal digit, so the
// exponent is 366.
const FailureCase kFailures[] = {
    {{"12abc"}, Answer::kDepartureX, 106, "Runtime error 106 at 0001:0001.\r\n"},
    {{"1,5"}, Answer::kDepartureY, 106, "Runtime error 106 at 0001:0002.\r\n"},
    {{"  ", "+"}, Answer::kDestinationX, 106, "Runtime error 106 at 0001:0003.\r\n"},
    {{"1e4998"}, Answer::kDestinationY, 106, "Runtime error 106 at 0001:0004.\r\n"},
    {{"12" + std::string(62, '0') + "x"},
     Answer::kDepartureX,
     205,
     "Runtime error 205 at 0001:0011.\r\n"},
    {{"abc" + std::string(62, '0')},
     Answer::kDepartureY,
     106,
     "Runtime error 106 at 0001:0002.\r\n"},
    {{"1e39"}, Answer::kDepartureY, 205, "Runtime error 205 at 0001:0012.\r\n"},
    {{"-1e39"}, Answer::kDestinationX, 205, "Runtime error 205 at 0001:0013.\r\n"},
    {{"1e4932"}, Answer::kDestinationY, 205, "Runtime error 205 at 0001:0014.\r\n"},
    {{"+9e$16e"}, Answer::kDepartureX, 205, "Runtime error 205 at 0001:0011.\r\n"},
    {{"1e400"}, Answer::kDepartureY, 205, "Runtime error 205 at 0001:0012.\r\n"},
    // End of input while waiting for a number.
    {{}, Answer::kDepartureX, 106, "Runtime error 106 at 0001:0001.\r\n"},
    {{"", "  \t"}, Answer::kDestinationY, 106, "Runtime error 106 at 0001:0004.\r\n"},
};

TEST(NumberInput, Failures) {
    for (const auto& c : kFailures) {
        // The error ends the process that meets it, so each case needs a child of its own for the
        // loop to go on.
        const auto child = test_support::RunInChild([&c] {
            test_support::StringLines in(c.lines);
            ReadAnswer(in, c.answer);
        });
        EXPECT_TRUE(child.exited);
        EXPECT_EQ(child.status, c.status) << c.report;
        EXPECT_EQ(child.output, c.report);
    }
}

TEST(NumberInput, AnswersStoreTheirValue) {
    // One stream serves all four reads, so the lines must be in the order of the calls below.
    test_support::StringLines in({"10", "-50.25", "1234.565", "1e-40"});
    EXPECT_EQ(ReadAnswer(in, Answer::kDepartureX).Value(), Extended(10));
    EXPECT_EQ(ReadAnswer(in, Answer::kDepartureY).Value(), test_support::FromDouble(-50.25));
    // 1234.565 rounded to 64 bits, then stored: 1234.5649999994785.
    EXPECT_EQ(ReadAnswer(in, Answer::kDestinationX),
              Real::FromBytes({0x8B, 0xE1, 0x7A, 0x14, 0x52, 0x1A}));
    // 1e-40 is below the smallest stored magnitude, 2^-128 (about 2.9e-39). It becomes 0 without
    // an error, unlike a value that is too large.
    EXPECT_TRUE(ReadAnswer(in, Answer::kDestinationY).IsZero());
}

}  // namespace
}  // namespace waypoint
