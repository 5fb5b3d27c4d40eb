// The three rank ladders of the game and SetUser, which places the commander on each.
#include "standing.hpp"

const RankEntry Elite[kEliteRungs] = {
    {"Harmless", 0},  {"Mostly Harmless", 4}, {"Poor", 8},        {"Below Average", 16},
    {"Average", 32},  {"Above Average", 64},  {"Competent", 128}, {"Dangerous", 1000},
    {"Deadly", 3000}, {"Elite", 6000},
};

// The points column is no clean series (2, 82, 576, ... are the game's own numbers).
const RankEntry Federal[kFederalRungs] = {
    {"None", 0},        {"Private", 2},          {"Corporal", 16},
    {"Sergeant", 82},   {"Sergeant-Major", 256}, {"Major", 576},
    {"Colonel", 1296},  {"Lieutenant", 2402},    {"Lieutenant Commander", 4096},
    {"Captain", 6562},  {"Commodore", 10000},    {"Rear Admiral", 14642},
    {"Admiral", 20736},
};

// A table of its own, although its numbers agree with Federal rung for rung.
const RankEntry Imperial[kImperialRungs] = {
    {"Outsider", 0},    {"Serf", 2},     {"Master", 16},     {"Sir", 82},     {"Squire", 256},
    {"Lord", 576},      {"Baron", 1296}, {"Viscount", 2402}, {"Count", 4096}, {"Earl", 6562},
    {"Marquis", 10000}, {"Duke", 14642}, {"Prince", 20736},
};

std::int16_t iEliteIdx = 0;
std::int16_t iFederalIdx = 0;
std::int16_t iImperialIdx = 0;

// Three independent climbs from the current index (0, as SetUser runs once per process); all
// comparisons are signed 16-bit, so a negative count stays on rung 0.
void SetUser() {
    while (iEliteIdx < kEliteRungs - 1 && Elite[iEliteIdx + 1].points <= iEliteKills) {
        ++iEliteIdx;
    }
    while (iFederalIdx < kFederalRungs - 1 && Federal[iFederalIdx + 1].points <= iFederalPoints) {
        ++iFederalIdx;
    }
    while (iImperialIdx < kImperialRungs - 1 &&
           Imperial[iImperialIdx + 1].points <= iImperialPoints) {
        ++iImperialIdx;
    }
}
