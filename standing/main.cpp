// The standing program's entry: the calling order of the whole run.
#include "standing.hpp"

int main(int argc, char** argv) {
#ifdef _WIN32
    HoldConsoleWindow();
#endif
    ShowHeader();
    ParseCmdLine(argc, argv);
    if (iShowUsage != 0) {
        ShowUsage();
    }
    if (iValidCmdLine != 0) {
        GetRanks();
        SetUser();
        DisplayRanks();
        DisplayUser();
    }
    // A report that could not be written (a full disk, for one) is not a success. The failure
    // statuses 255, 254 and 252 end the run before this point.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "standing: could not write the report to standard output\n");
        return 1;
    }
    return 0;
}
