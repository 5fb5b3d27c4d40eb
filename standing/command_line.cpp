// The title block, the command-line parser and the usage screen. main() itself is in main.cpp, so
// that the rest links into the unit tests.
#include <cstdlib>
#include <cstring>

#include "standing.hpp"

// Prints the two fixed screens and turns the arguments into the state that steers the run. main
// calls ShowHeader, then ParseCmdLine, and only then tests the two flags: iShowUsage leads to
// ShowUsage, iValidCmdLine to reading and reporting the savegame. The flags are independent, so
// one run can do both. Text goes to whatever stream fOutput holds at the time of the call.
std::FILE* fOutput = stdout;

std::int16_t iShowUsage = 0;
std::int16_t iValidCmdLine = 1;
// Null until ParseCmdLine has copied an argument, so GetRanks, which passes it to fopen, may run
// only while iValidCmdLine is nonzero.
char* sFileName = nullptr;

namespace {

// The texts of the title block.
constexpr const char* kTitle = "Starwake savegame rank tellerererer";
constexpr const char* kVersion = "v1.0 on 04.05.1998";
constexpr const char* kAuthorCredit = "Written by Corwin Ashdale";
constexpr const char* kOwnership = "(c) 1998 Ashdale Software";
constexpr const char* kRightsReserved = "All rights reserved.";

// Usage screen addresses and the QDX author's first name, also ours.
constexpr const char* kQdxWebAddress = "http://www.example.com/qdx/";
constexpr const char* kQdxAuthorMail = "qdx@example.org";
constexpr const char* kQdxAuthorFirstName = "Torvin";
constexpr const char* kAuthorMail = "standing@example.net";

}  // namespace

void ShowHeader() {
    std::fprintf(fOutput, "\n%s %s\n%s - %s\n%s\n\n", kTitle, kVersion, kAuthorCredit, kOwnership,
                 kRightsReserved);
}

// Relies on the flags' starting values 0 and 1 and changes them only where needed: no argument
// gives usage 1 and valid 0, one argument leaves 0 and 1, two or more give 1 and 1.
void ParseCmdLine(int iArgCount, char** sArgs) {
    if (iArgCount <= 1) {
        iShowUsage = 1;
        iValidCmdLine = 0;
        return;
    }
    // The added 1 is for the terminating zero, which the memcpy below copies along: "A.SAV" takes
    // 6 bytes.
    const std::size_t iBytes = std::strlen(sArgs[1]) + 1;
    sFileName = static_cast<char*>(std::malloc(iBytes));
    if (sFileName == nullptr) {
        std::fprintf(fOutput, "Could not mallocate %d bytes (!)\n", static_cast<int>(iBytes));
        std::exit(255);
    }
    std::memcpy(sFileName, sArgs[1], iBytes);
    // Any second argument, whatever its text, brings up the usage screen; iValidCmdLine stays 1,
    // so the report still follows.
    if (iArgCount >= 3) {
        iShowUsage = 1;
    }
}

// The display test compares this text byte for byte with kUsage, so a change here needs the same
// change there.
void ShowUsage() {
    std::fprintf(
        fOutput,
        "This program interrogates your decompressed/descrambled savegame and tells you\n");
    std::fprintf(
        fOutput,
        "your Federal, Imperial and Elite ranking, the number of rank points and combat\n");
    std::fprintf(fOutput,
                 "rating points you have and how many more you require to be promoted in each\n");
    std::fprintf(fOutput,
                 "field.  Your savegame must be descrambled by QDX first - this utility isn't\n");
    std::fprintf(fOutput, "too hard to find, try: %s, or\n", kQdxWebAddress);
    std::fprintf(fOutput, "contact it's author on %s - he's called %s.  On\n", kQdxAuthorMail,
                 kQdxAuthorFirstName);
    std::fprintf(fOutput,
                 "the odd chance that I've included QDX with my little util, you should run the\n");
    std::fprintf(
        fOutput,
        "batch file to reduce the amount of keystrokes required, etc.,  it shouldn't be\n");
    std::fprintf(fOutput, "too hard to figure out how that works.\n\n");
    std::fprintf(fOutput, "Usage:  standing <filename.ext> [options]\n");
    std::fprintf(fOutput, "    <filename.ext>  Filename of the descrambled savegame.\n");
    std::fprintf(fOutput, "    [options]       /? - Show this screen.\n\n");
    std::fprintf(fOutput,
                 "This utility may be distributed freely, for more information contact me at\n");
    std::fprintf(fOutput, "%s - Thanks..\n", kAuthorMail);
}
