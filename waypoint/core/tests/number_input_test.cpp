#include "number_input.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "answers.hpp"
#include "child_process.hpp"
#include "string_lines.hpp"

namespace waypoint {
namespace {

struct AcceptCase {
    const char* run;
    Extended value;
};

const AcceptCase kAccepted[] = {
    {"12", 12.0L},
    {"-3.5", -3.5L},
    {"+7", 7.0L},
    {".5", 0.5L},
    {"5.", 5.0L},
    {".", 0.0L},
    {"-.", 0.0L},
    {"00012.500", 12.5L},
    {"1e3", 1000.0L},
    {"1E3", 1000.0L},
    {"2.5e-1", 0.25L},
    {"1e+2", 100.0L},
    {".e5", 0.0L},
    {"1e$10", 1e16L},
    {"1E-$a", 1e-10L},
    {"1e$1F", 1e31L},
    {"1e-4998", 0.0L},  // below the extended range: 0
    {"1e4932", 1e4932L},
    {"0.1", 0.1L},  // correctly rounded to extended
    {"123456789012345678901234567890", 123456789012345678901234567890.0L},
};

TEST(NumberInput, Accepted) {
    for (const auto& c : kAccepted) {
        const ParsedNumber p = ParseNumber(c.run);
        EXPECT_EQ(p.status, ParseStatus::kNumber) << c.run;
        EXPECT_EQ(p.value, c.value) << c.run;
    }
}

struct RejectCase {
    const char* run;
    ParseStatus status;
};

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
};

TEST(NumberInput, Rejected) {
    for (const auto& c : kRejected) {
        EXPECT_EQ(ParseNumber(c.run).status, c.status) << c.run;
    }
}

constexpr Place kMalformed{0x00AA, 0x0001};
constexpr Place kStore{0x00AA, 0x0002};

Real Read(const std::vector<std::string>& lines) {
    test_support::StringLines in(lines);
    return ReadNumber(in, kMalformed, kStore);
}

// What surrounds the number on its line and before it.
struct ReadCase {
    std::vector<std::string> lines;
    Extended value;
};

// 64 characters that read 12.
const std::string kPaddedTwelve = std::string(62, '0') + "12";

const ReadCase kReads[] = {
    {{"12"}, 12.0L},
    {{"   -3.5"}, -3.5L},
    {{"", "   ", "\t 12 abc"}, 12.0L},
    {{"\x01\x1f"
      "5\x02rest"},
     5.0L},  // every code up to 32 separates
    {{"1e-40"}, 0.0L},
    {{kPaddedTwelve + "abc"}, 12.0L},  // cut after 64 characters
    {{kPaddedTwelve + "345"}, 12.0L},
    {{"-" + kPaddedTwelve.substr(1) + "5x"}, -12.0L},  // the sign counts as one of the 64
};

TEST(NumberInput, ReadSkipsAndCuts) {
    for (const auto& c : kReads) {
        EXPECT_EQ(Read(c.lines).Value(), c.value) << c.lines.back();
    }
}

TEST(NumberInput, RestOfLineDiscarded) {
    test_support::StringLines in({"1 2", "", "3 4"});
    EXPECT_EQ(ReadNumber(in, kMalformed, kStore).Value(), 1.0L);
    EXPECT_EQ(ReadNumber(in, kMalformed, kStore).Value(), 3.0L);
    EXPECT_EQ(in.LinesRead(), 3u);
}

// Failures end the run with a report at the reader's places; each answer has its own.
struct FailureCase {
    std::vector<std::string> lines;
    Answer answer;
    int status;
    const char* report;
};

const FailureCase kFailures[] = {
    {{"12abc"}, Answer::DepartureX, 106, "Runtime error 106 at 0001:0001.\r\n"},
    {{"1,5"}, Answer::DepartureY, 106, "Runtime error 106 at 0001:0002.\r\n"},
    {{"  ", "+"}, Answer::DestinationX, 106, "Runtime error 106 at 0001:0003.\r\n"},
    {{"1e4998"}, Answer::DestinationY, 106, "Runtime error 106 at 0001:0004.\r\n"},
    {{"12" + std::string(62, '0') + "x"},
     Answer::DepartureX,
     205,
     "Runtime error 205 at 0001:0011.\r\n"},
    {{"abc" + std::string(62, '0')},
     Answer::DepartureY,
     106,
     "Runtime error 106 at 0001:0002.\r\n"},
    {{"1e39"}, Answer::DepartureY, 205, "Runtime error 205 at 0001:0012.\r\n"},
    {{"-1e39"}, Answer::DestinationX, 205, "Runtime error 205 at 0001:0013.\r\n"},
    {{"1e4932"}, Answer::DestinationY, 205, "Runtime error 205 at 0001:0014.\r\n"},
    // End of input while waiting for a number.
    {{}, Answer::DepartureX, 106, "Runtime error 106 at 0001:0001.\r\n"},
    {{"", "  \t"}, Answer::DestinationY, 106, "Runtime error 106 at 0001:0004.\r\n"},
};

TEST(NumberInput, Failures) {
    for (const auto& c : kFailures) {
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
    test_support::StringLines in({"10", "-50.25", "1234.565", "1e-40"});
    EXPECT_EQ(ReadAnswer(in, Answer::DepartureX).Value(), 10.0L);
    EXPECT_EQ(ReadAnswer(in, Answer::DepartureY).Value(), -50.25L);
    EXPECT_EQ(ReadAnswer(in, Answer::DestinationX), Real::Store(1234.565L, kStore));
    EXPECT_TRUE(ReadAnswer(in, Answer::DestinationY).IsZero());
}

}  // namespace
}  // namespace waypoint
