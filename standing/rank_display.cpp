// The rank report: the three ladders side by side, the commander's rungs marked, and two
// summary lines.
#include <cstring>

#include "standing.hpp"

namespace {

// A rung's title, marked "[title] " when it is the commander's, otherwise " title  "; both forms
// are three characters wider than the title.
void PrintCell(const RankEntry& rung, bool bMarked) {
    if (bMarked) {
        std::fprintf(fOutput, "[%s] ", rung.title);
    } else {
        std::fprintf(fOutput, " %s  ", rung.title);
    }
}

// One blank for each unit by which iWidth exceeds the title's length, printed one at a time.
void PrintFill(const RankEntry& rung, int iWidth) {
    const int iLength = static_cast<int>(std::strlen(rung.title));
    for (int i = iLength; i < iWidth; ++i) {
        std::fputc(' ', fOutput);
    }
}

}  // namespace

void DisplayRanks() {
    std::fprintf(fOutput,
                 " Imperial     Federal            Req. Pts      Elite Fed.     Req. Kills\n");
    std::fprintf(fOutput,
                 "------------------------------------------------------------------------\n");
    for (int i = 0; i < kFederalRungs; ++i) {
        PrintCell(Imperial[i], i == iImperialIdx);
        PrintFill(Imperial[i], 10);
        PrintCell(Federal[i], i == iFederalIdx);
        PrintFill(Federal[i], 20);
        // One column of points for both the Federal and the Imperial ladder.
        std::fprintf(fOutput, "%5d     ", Federal[i].points);
        if (i < kEliteRungs) {
            PrintCell(Elite[i], i == iEliteIdx);
            PrintFill(Elite[i], 18);
            std::fprintf(fOutput, "%5d", Elite[i].points);
        }
        std::fprintf(fOutput, "\n");
    }
    std::fprintf(fOutput, "\n");
}

void DisplayUser() {
    std::fprintf(fOutput, "Commander ");
    PrintCommanderName();
    std::fprintf(fOutput, ", you have %d Imperial points and %d Federal points.\n", iImperialPoints,
                 iFederalPoints);
    std::fprintf(fOutput, "You have %d confirmed kills.  Elite Fed rate you as %s.\n", iEliteKills,
                 Elite[iEliteIdx].title);
}
