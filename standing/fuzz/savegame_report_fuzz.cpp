// Fuzzes the savegame reader and the report: GetRanks, SetUser, DisplayRanks and DisplayUser on
// a file made from the input. The input's first byte chooses the file's start: with its lowest
// bit clear the file is the rest of the input as it is (short files), with it set the rest
// follows 35100 zero bytes, so that the fields at 35117 to 35150 come from the input. Checked,
// from the file's bytes alone:
// - the output is "Reading NAME - Commander N.\n\n", the table and the two summary lines, with
//   the name and the counts as the file holds them (bytes missing at the end read as 0);
// - the table has its heading, its rule and 13 rows of 72 characters (46 for the last three),
//   every cell in its column, and on each ladder exactly one rung marked: the highest one whose
//   count the commander meets.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "standing.hpp"

namespace {

constexpr std::size_t kPadding = 35100;

[[noreturn]] void Violation() { __builtin_trap(); }

std::string g_path;

// A file of the process's own, rewritten for every input.
const std::string& SavegamePath() {
    if (g_path.empty()) {
        char name[] = "/tmp/savegame_report_fuzz.XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0) std::abort();
        close(fd);
        g_path = name;
        std::atexit([] { unlink(g_path.c_str()); });
    }
    return g_path;
}

std::int16_t Count(const std::vector<std::uint8_t>& file, std::size_t offset) {
    const unsigned low = offset < file.size() ? file[offset] : 0;
    const unsigned high = offset + 1 < file.size() ? file[offset + 1] : 0;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

// Up to 7 bytes, through a line feed, up to the end of the file; printed up to a zero byte.
std::string Name(const std::vector<std::uint8_t>& file) {
    std::string name;
    for (std::size_t i = kCommanderNameOffset;
         i < file.size() && name.size() < static_cast<std::size_t>(kCommanderNameBytes); ++i) {
        name += static_cast<char>(file[i]);
        if (file[i] == '\n') break;
    }
    return name.substr(0, name.find('\0'));
}

// The rung the count reaches: the highest whose points it meets (the ladders ascend).
int Rung(const RankEntry* ladder, int rungs, std::int16_t count) {
    int rung = 0;
    for (int i = 0; i < rungs; ++i) {
        if (ladder[i].points <= count) rung = i;
    }
    return rung;
}

// " title  " or "[title] ", filled with blanks to `width` + 3 characters.
std::string Cell(const RankEntry& rung, bool marked, std::size_t width) {
    std::string cell =
        marked ? "[" + std::string(rung.title) + "] " : " " + std::string(rung.title) + "  ";
    if (cell.size() < width + 3) cell.append(width + 3 - cell.size(), ' ');
    return cell;
}

std::string Printed(const char* format, int value) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string ExpectedReport(const std::vector<std::uint8_t>& file) {
    const std::string name = Name(file);
    const std::int16_t kills = Count(file, kEliteKillsOffset);
    const std::int16_t federal = Count(file, kFederalPointsOffset);
    const std::int16_t imperial = Count(file, kImperialPointsOffset);
    const int elite_rung = Rung(Elite, kEliteRungs, kills);
    const int federal_rung = Rung(Federal, kFederalRungs, federal);
    const int imperial_rung = Rung(Imperial, kImperialRungs, imperial);

    std::string out = "Reading " + g_path + " - Commander " + name + ".\n\n";
    out += " Imperial     Federal            Req. Pts      Elite Fed.     Req. Kills\n";
    out += std::string(72, '-') + "\n";
    for (int i = 0; i < kFederalRungs; ++i) {
        std::string row = Cell(Imperial[i], i == imperial_rung, 10);
        row += Cell(Federal[i], i == federal_rung, 20);
        row += Printed("%5d", Federal[i].points) + "     ";
        if (i < kEliteRungs) {
            row += Cell(Elite[i], i == elite_rung, 18);
            row += Printed("%5d", Elite[i].points);
        }
        if (row.size() != (i < kEliteRungs ? 72u : 46u)) Violation();
        out += row + "\n";
    }
    out += "\nCommander " + name + ", you have " + std::to_string(imperial) +
           " Imperial points and " + std::to_string(federal) + " Federal points.\n";
    out += "You have " + std::to_string(kills) + " confirmed kills.  Elite Fed rate you as " +
           Elite[elite_rung].title + ".\n";
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return -1;
    std::vector<std::uint8_t> file((data[0] & 1) != 0 ? kPadding : 0, 0);
    file.insert(file.end(), data + 1, data + size);

    std::FILE* out = std::fopen(SavegamePath().c_str(), "wb");
    if (out == nullptr) std::abort();
    if (!file.empty() && std::fwrite(file.data(), 1, file.size(), out) != file.size()) std::abort();
    if (std::fclose(out) != 0) std::abort();

    // The program's state as it is at the start of a run.
    std::memset(sCommanderName, 0, sizeof sCommanderName);
    iEliteKills = iFederalPoints = iImperialPoints = 0;
    iEliteIdx = iFederalIdx = iImperialIdx = 0;
    std::vector<char> file_name(g_path.begin(), g_path.end());
    file_name.push_back('\0');
    sFileName = file_name.data();

    char* text = nullptr;
    std::size_t length = 0;
    fOutput = open_memstream(&text, &length);
    if (fOutput == nullptr) std::abort();
    GetRanks();
    SetUser();
    DisplayRanks();
    DisplayUser();
    std::fclose(fOutput);
    fOutput = stdout;
    const std::string report(text, length);
    std::free(text);
    sFileName = nullptr;

    if (report != ExpectedReport(file)) Violation();
    return 0;
}
