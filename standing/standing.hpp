#pragma once

// standing: the rank report of a descrambled Starwake savegame.
//
// The program is procedural: the state lives in module-level variables, each source file owns
// its own, and the functions take no arguments and return nothing (but for ParseCmdLine,
// CheckSeek and the name display's OutputDisplay, LocaleCharacterLength and PrintName). This
// header gathers what the source files share.

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Where every text of the program is printed. It is standard output in the program; the unit
// tests point it at a temporary file to compare the output byte for byte.
extern std::FILE* fOutput;

// Program flow and command line (command_line.cpp).
extern std::int16_t iShowUsage;     // nonzero: print the usage screen
extern std::int16_t iValidCmdLine;  // nonzero: a file name was given; read and report it
extern char* sFileName;             // copy of the first argument, owned for the whole run

void ShowHeader();
void ParseCmdLine(int iArgCount, char** sArgs);
void ShowUsage();

// Savegame field reader (savegame_reader.cpp): the values read from the savegame.
inline constexpr long kEliteKillsOffset = 35117;      // 0x892D, signed 16-bit little-endian
inline constexpr long kFederalPointsOffset = 35120;   // 0x8930, signed 16-bit little-endian
inline constexpr long kImperialPointsOffset = 35122;  // 0x8932, signed 16-bit little-endian
inline constexpr long kCommanderNameOffset = 35144;   // 0x8948, up to 7 bytes
inline constexpr int kCommanderNameBytes = 7;

extern char sCommanderName[9];
extern std::int16_t iEliteKills;
extern std::int16_t iFederalPoints;
extern std::int16_t iImperialPoints;

void GetRanks();
void CheckSeek(int iSeekResult);

// Rank ladders and placement (rank_ladders.cpp).
struct RankEntry {
    const char* title;
    std::int16_t points;
};

inline constexpr int kEliteRungs = 10;
inline constexpr int kFederalRungs = 13;
inline constexpr int kImperialRungs = 13;

extern const RankEntry Elite[kEliteRungs];
extern const RankEntry Federal[kFederalRungs];
extern const RankEntry Imperial[kImperialRungs];

extern std::int16_t iEliteIdx;
extern std::int16_t iFederalIdx;
extern std::int16_t iImperialIdx;

void SetUser();

// Rank report display (rank_display.cpp).
void DisplayRanks();
void DisplayUser();

// Windows (console_window_windows.cpp): where the console window was made for this program
// alone, the program waits for a key at its end, so that the window stays open to be read.
void HoldConsoleWindow();

// Name display (name_display.cpp; output_display.cpp and locale_characters.cpp, or their
// _windows.cpp forms). The commander's name and the file name are printed as they are to a file or
// a pipe; on a terminal the bytes that it would take as controls are shown in caret notation
// instead (^[ for ESC), so that neither a savegame nor a file name can send the terminal a
// sequence. The display forms:
inline constexpr std::int16_t kNameAsRead = 0;      // a file or a pipe: every byte as read
inline constexpr std::int16_t kNameOnTerminal = 1;  // 0x00-0x1F (not the line feed), 0x7F shown
inline constexpr std::int16_t kNameOnEightBitTerminal = 2;  // 0x80-0x9F shown too (C1 controls)
inline constexpr std::int16_t kNameOnUtf8Terminal = 3;      // C1 characters U+0080-U+009F and
                                                            // loose bytes 0x80-0x9F shown too
// Another multibyte character set (EUC-JP, GB18030, ...), its locale loaded for LC_CTYPE: the
// characters that the C library has as printable and one or two columns wide go out whole,
// every other byte but the line feed is shown (0xA4 as M-$).
inline constexpr std::int16_t kNameOnMultibyteTerminal = 4;

// The form for fOutput: kNameAsRead unless it is a terminal, then by its character set.
std::int16_t OutputDisplay();
// The length of the character at s (iLeft bytes to the text's end) that kNameOnMultibyteTerminal
// shows whole, in the locale OutputDisplay loaded; 0 where s starts no such character.
int LocaleCharacterLength(const char* s, std::size_t iLeft);
// Prints sName to fOutput in the display form iDisplay.
void PrintName(const char* sName, std::int16_t iDisplay);
// Prints sCommanderName, or sFileName, to fOutput in the form for fOutput.
void PrintCommanderName();
void PrintFileName();
