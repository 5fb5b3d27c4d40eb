// SetUser: the rung each count reaches on its ladder.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "ladder_state.hpp"
#include "standing.hpp"

namespace {

struct PlacementCase {
    std::int16_t count;
    int elite;    // rung of Elite for this many kills
    int ladders;  // rung of Federal and Imperial for this many points
};

// Counts at and around the rungs' boundaries, the ends of the signed 16-bit range included.
constexpr PlacementCase kCases[] = {
    {0, 0, 0},      {1, 0, 0},      {2, 0, 1},      {3, 0, 1},      {4, 1, 1},      {7, 1, 1},
    {8, 2, 1},      {15, 2, 1},     {16, 3, 2},     {31, 3, 2},     {32, 4, 2},     {63, 4, 2},
    {64, 5, 2},     {81, 5, 2},     {82, 5, 3},     {127, 5, 3},    {128, 6, 3},    {255, 6, 3},
    {256, 6, 4},    {575, 6, 4},    {576, 6, 5},    {999, 6, 5},    {1000, 7, 5},   {1295, 7, 5},
    {1296, 7, 6},   {2401, 7, 6},   {2402, 7, 7},   {2999, 7, 7},   {3000, 8, 7},   {4095, 8, 7},
    {4096, 8, 8},   {5999, 8, 8},   {6000, 9, 8},   {6561, 9, 8},   {6562, 9, 9},   {9999, 9, 9},
    {10000, 9, 10}, {14641, 9, 10}, {14642, 9, 11}, {20735, 9, 11}, {20736, 9, 12}, {32767, 9, 12},
    {-1, 0, 0},     {-32768, 0, 0},
};

TEST(SetUser, EachLadderPlacesItsOwnCount) {
    for (const PlacementCase& c : kCases) {
        SCOPED_TRACE("count " + std::to_string(c.count));
        PlaceOnLadders(c.count, c.count, c.count);
        EXPECT_EQ(iEliteIdx, c.elite);
        EXPECT_EQ(iFederalIdx, c.ladders);
        EXPECT_EQ(iImperialIdx, c.ladders);
    }
}

TEST(SetUser, LaddersAreIndependent) {
    PlaceOnLadders(250, 300, 100);
    EXPECT_STREQ(Elite[iEliteIdx].title, "Competent");
    EXPECT_STREQ(Federal[iFederalIdx].title, "Sergeant-Major");
    EXPECT_STREQ(Imperial[iImperialIdx].title, "Sir");

    PlaceOnLadders(-32768, 20736, 575);
    EXPECT_STREQ(Elite[iEliteIdx].title, "Harmless");
    EXPECT_STREQ(Federal[iFederalIdx].title, "Admiral");
    EXPECT_STREQ(Imperial[iImperialIdx].title, "Squire");
}

}  // namespace
