// Savegame field reader. GetRanks takes the four values of SavegameStanding from their
// fixed byte positions; nothing else of the file is read, so its size does not matter.
#include <sys/stat.h>

#include <cstdlib>

#include "standing.hpp"

char sCommanderName[9] = {};
std::int16_t iEliteKills = 0;
std::int16_t iFederalPoints = 0;
std::int16_t iImperialPoints = 0;

namespace {

[[noreturn]] void CannotOpen() {
    PrintFileName();
    std::fprintf(fOutput, " could not be opened.\n\n");
    std::exit(254);
}

// Reads up to two bytes into iValue, the first byte of the file going to the low-order byte.
// Where the file ends early, the bytes that could not be read keep their earlier value.
void ReadCount(std::FILE* pFile, std::int16_t& iValue) {
    unsigned char bytes[2];
    const std::size_t iRead = std::fread(bytes, 1, sizeof bytes, pFile);
    auto uValue = static_cast<std::uint16_t>(iValue);
    if (iRead >= 1) {
        uValue = static_cast<std::uint16_t>((uValue & 0xFF00u) | bytes[0]);
    }
    if (iRead >= 2) {
        uValue = static_cast<std::uint16_t>((uValue & 0x00FFu) | (bytes[1] << 8));
    }
    iValue = static_cast<std::int16_t>(uValue);
}

}  // namespace

void CheckSeek(int iSeekResult) {
    if (iSeekResult != 0) {
        std::fprintf(fOutput, "Seek error - have you descrambled the savegame using QDX?\n");
        std::exit(252);
    }
}

void GetRanks() {
    std::FILE* pFile = std::fopen(sFileName, "rb");
    if (pFile == nullptr) {
        CannotOpen();
    }
    // On POSIX systems a directory opens for reading; it is no savegame, so it counts as a file
    // that cannot be opened.
    struct stat info {};
    if (fstat(fileno(pFile), &info) != 0 || S_ISDIR(info.st_mode)) {
        std::fclose(pFile);
        CannotOpen();
    }

    std::fprintf(fOutput, "Reading ");
    PrintFileName();
    std::fprintf(fOutput, " - ");

    CheckSeek(std::fseek(pFile, kCommanderNameOffset, SEEK_SET));
    // fgets semantics: at most 7 bytes, stopping after a line feed (which stays in the name) or
    // at the end of the file, then a terminating zero; nothing read leaves the buffer as it was.
    std::fgets(sCommanderName, kCommanderNameBytes + 1, pFile);
    std::fprintf(fOutput, "Commander ");
    PrintCommanderName();
    std::fprintf(fOutput, ".\n\n");

    CheckSeek(std::fseek(pFile, kEliteKillsOffset, SEEK_SET));
    ReadCount(pFile, iEliteKills);
    CheckSeek(std::fseek(pFile, kFederalPointsOffset, SEEK_SET));
    ReadCount(pFile, iFederalPoints);
    CheckSeek(std::fseek(pFile, kImperialPointsOffset, SEEK_SET));
    ReadCount(pFile, iImperialPoints);

    std::fclose(pFile);
}
