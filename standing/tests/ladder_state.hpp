#pragma once

// Sets the three counts as a savegame would and places the commander on the ladders, from the
// bottom rung as at the start of a run.

#include <cstdint>

#include "standing.hpp"

inline void PlaceOnLadders(std::int16_t kills, std::int16_t federal, std::int16_t imperial) {
    iEliteKills = kills;
    iFederalPoints = federal;
    iImperialPoints = imperial;
    iEliteIdx = 0;
    iFederalIdx = 0;
    iImperialIdx = 0;
    SetUser();
}
