// waypoint: asks for a departure and a destination point of the galaxy map, prints their distance
// and the intermediate point that splits the trip into two legs of equal length, and waits for
// Enter.
//
// The dialogue runs on the controlling terminal in raw mode, so redirecting standard input or
// output changes nothing; only a run-time error report goes to standard output. Without a
// controlling terminal the same dialogue runs on standard input and output, with no screen
// control sequences.
//
// Exit status: 0 after a completed run, the error number after a run-time error report, 255 after
// the break key, 128 + the signal's number after a hang-up (129), quit (131) or termination (143)
// signal; a terminal that hangs up ends it with 129 too. The terminal's settings are put back on
// every one of these ways out.

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "break_signal.hpp"
#include "character_set.hpp"
#include "fd_input.hpp"
#include "key_reader.hpp"
#include "line_editor.hpp"
#include "navigator.hpp"
#include "run_error.hpp"
#include "screen.hpp"
#include "terminal.hpp"

namespace {

using namespace waypoint;
using namespace waypoint::console;

constexpr const char kBanner[] =
    "Starwake long-jump navigation utility by Orrin Vale <vale@example.net>";

Screen* g_screen = nullptr;

// Before a run-time error report: the pending screen output goes out first, then the terminal is
// put back so that the report lands on a terminal in the state the user left it.
void BeforeRunErrorReport() {
    g_screen->Flush();
    LeaveRawMode();
}

// The break key: the editor has echoed "^C" and a line end.
void EndOnBreak() {
    g_screen->Flush();
    std::exit(255);
}

Real Ask(Screen& screen, LineEditor& editor, const char* prompt, Answer which) {
    screen.Write(prompt);
    screen.LineEnd();
    return ReadAnswer(editor, which);
}

}  // namespace

int main() {
    InstallSignalHandlers();

    int fd = OpenTerminal();
    if (fd >= 0 && !EnterRawMode(fd)) {
        close(fd);
        fd = -1;
    }
    const bool terminal = fd >= 0;

    Screen screen(terminal ? fd : STDOUT_FILENO,
                  terminal ? Screen::Kind::kTerminal : Screen::Kind::kPlain);
    g_screen = &screen;
    SetRunErrorHook(BeforeRunErrorReport);

    FdByteSource bytes(terminal ? fd : STDIN_FILENO, screen,
                       terminal ? FdByteSource::AtEnd::kHangUp : FdByteSource::AtEnd::kEndOfInput);
    KeyReader keys(bytes, terminal ? InterruptCharacter() : -1,
                   {.utf8 = terminal && TerminalUsesUtf8(), .text = !terminal});
    LineEditor editor(keys, screen, EndOnBreak);

    screen.Clear();
    screen.Write(kBanner);
    screen.LineEnd();
    const Real x1 = Ask(screen, editor, "Departure point (x):", Answer::DepartureX);
    const Real y1 = Ask(screen, editor, "Departure point (y):", Answer::DepartureY);
    const Real x2 = Ask(screen, editor, "Destination point (x):", Answer::DestinationX);
    const Real y2 = Ask(screen, editor, "Destination point (y):", Answer::DestinationY);
    const MapPoint departure{x1, y1};
    const MapPoint destination{x2, y2};

    const Distance distance = MeasureDistance(departure, destination);
    screen.LineEnd();
    screen.Write(DistanceText(distance));
    screen.LineEnd();
    const MapPoint waypoint = IntermediatePoint(departure, destination, distance);
    screen.Write(IntermediatePointText(waypoint));
    screen.LineEnd();

    std::string pause;
    editor.ReadLine(pause);
    screen.Flush();
    return 0;
}
