// DisplayRanks and DisplayUser, and the two fixed screens, compared byte for byte.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "expected_texts.hpp"
#include "ladder_state.hpp"
#include "output_capture.hpp"
#include "standing.hpp"

namespace {

// Checks the printed report and the fixed screens against literal texts. Each report test first
// calls SetStanding, which fills the global name and hands the three counts to PlaceOnLadders,
// then Report, which runs DisplayRanks and DisplayUser under a capture and returns their text. The
// name is cut to 7 bytes, and clearing the 9-byte buffer first keeps it zero-terminated and free
// of an earlier test's letters.
void SetStanding(const char* name, std::int16_t kills, std::int16_t federal,
                 std::int16_t imperial) {
    std::memset(sCommanderName, 0, sizeof sCommanderName);
    std::memcpy(sCommanderName, name, std::min<std::size_t>(std::strlen(name), 7));
    PlaceOnLadders(kills, federal, imperial);
}

// The capture is created before the two display calls so that their output lands in it; the order
// of the calls matches main.
std::string Report() {
    OutputCapture capture;
    DisplayRanks();
    DisplayUser();
    return capture.Text();
}

// The counts fall between rungs: 250 kills pass 128 but not 1000 (Competent), 300 Federal points
// pass 256 but not 576 (Sergeant-Major), 100 Imperial points pass 82 but not 256 (Sir).
TEST(Display, WorkedExample) {
    SetStanding("JAMESON", 250, 300, 100);
    EXPECT_EQ(Report(), kJamesonReport);
}

// 6000 and 20736 equal the last thresholds, so meeting a count exactly is enough; 32767, the
// 16-bit maximum, stays on Prince.
TEST(Display, TopRungs) {
    SetStanding("ZED", 6000, 20736, 32767);
    EXPECT_EQ(Report(),
              " Imperial     Federal            Req. Pts      Elite Fed.     Req. Kills\n"
              "------------------------------------------------------------------------\n"
              " Outsider     None                      0      Harmless                0\n"
              " Serf         Private                   2      Mostly Harmless         4\n"
              " Master       Corporal                 16      Poor                    8\n"
              " Sir          Sergeant                 82      Below Average          16\n"
              " Squire       Sergeant-Major          256      Average                32\n"
              " Lord         Major                   576      Above Average          64\n"
              " Baron        Colonel                1296      Competent             128\n"
              " Viscount     Lieutenant             2402      Dangerous            1000\n"
              " Count        Lieutenant Commander   4096      Deadly               3000\n"
              " Earl         Captain                6562     [Elite]               6000\n"
              " Marquis      Commodore             10000     \n"
              " Duke         Rear Admiral          14642     \n"
              "[Prince]     [Admiral]              20736     \n"
              "\n"
              "Commander ZED, you have 32767 Imperial points and 20736 Federal points.\n"
              "You have 6000 confirmed kills.  Elite Fed rate you as Elite.\n");
}

TEST(Display, LongestTitlesMarked) {
    // "Lieutenant Commander" fills its column: no blanks follow its mark.
    SetStanding("AB", 3000, 4096, 14642);
    const std::string report = Report();
    // 4096 and 3000 both reach index 8, so two marks share this row.
    EXPECT_NE(
        report.find(" Count       [Lieutenant Commander]  4096     [Deadly]              3000\n"),
        std::string::npos)
        << report;
    // Only Duke is marked although Rear Admiral also needs 14642: each ladder follows its own
    // count.
    EXPECT_NE(report.find("[Duke]        Rear Admiral          14642     \n"), std::string::npos)
        << report;
}

// Counts below zero stay on rung 0 but are printed with their sign.
TEST(Display, EmptyNameAndNegativeCounts) {
    SetStanding("", -32768, -1, -300);
    const std::string report = Report();
    const std::string summary =
        "Commander , you have -300 Imperial points and -1 Federal points.\n"
        "You have -32768 confirmed kills.  Elite Fed rate you as Harmless.\n";
    // Must stop the test here: with a shorter report the unsigned subtraction below would wrap and
    // substr would throw.
    ASSERT_GE(report.size(), summary.size());
    EXPECT_EQ(report.substr(report.size() - summary.size()), summary);
    EXPECT_NE(
        report.find("[Outsider]   [None]                     0     [Harmless]               0\n"),
        std::string::npos)
        << report;
}

TEST(Screens, HeaderAndUsage) {
    OutputCapture capture;
    ShowHeader();
    ShowUsage();
    EXPECT_EQ(capture.Text(), kHeader + kUsage);
}

}  // namespace
