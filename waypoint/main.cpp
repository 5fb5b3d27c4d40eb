// waypoint: asks for a departure and a destination point of the galaxy map, prints their distance
// and the intermediate point that splits the trip into two legs of equal length, and waits for
// Enter.
//
// The dialogue runs on the console that Console::Open finds: the controlling terminal (or a
// terminal on standard input) in raw mode on POSIX systems, the console window on Windows, so
// redirecting standard input or output changes nothing; only a run-time error report goes to
// standard output. Without a terminal or console the same dialogue runs on standard input and
// output, with no screen control sequences. In a web page (WebAssembly) it runs on the page's
// terminal widget, and the page, which draws the route, is handed its values once they are
// computed. The exit statuses and the signals' effects are listed in the manual page.

#include <cstddef>
#include <cstdlib>
#include <string>

#include "core/answers.hpp"
#include "core/distance.hpp"
#include "core/eighteen_digit_text.hpp"
#include "core/long_jump.hpp"
#include "core/run_error.hpp"
#include "editor/key_reader.hpp"
#include "editor/line_editor.hpp"
#include "platform/console.hpp"
#include "platform/route_report.hpp"
#include "platform/screen.hpp"
#include "platform/signals.hpp"
#include "platform/terminal_character_set.hpp"
#include "platform/terminal_size.hpp"

namespace {

using namespace waypoint;
using namespace waypoint::console;

constexpr const char kBanner[] =
    "Starwake long-jump navigation utility by Orrin Vale <vale@example.net>";

void BeforeRunErrorReport() { Console::Open().BeforeRunErrorReport(); }

// The break key: the editor has echoed "^C" and a line end.
void EndOnBreak() {
    Console::Open().screen().Flush();
    std::exit(kBreakStatus);
}

Real Ask(Screen& screen, LineEditor& editor, const char* prompt, Answer which) {
    screen.Write(prompt);
    screen.LineEnd();
    return ReadAnswer(editor, which);
}

// A printed field without the blanks that right-align it.
std::string Trimmed(const std::string& field) {
    const std::size_t first = field.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : field.substr(first);
}

// The route as stored, for a console that draws it: the legs are those the intermediate point
// was computed with, its printed coordinates those of the dialogue's line.
RouteTexts DescribeRoute(const MapPoint& departure, const MapPoint& destination,
                         const MapPoint& intermediate, const Distance& distance, const Legs& legs) {
    return {.departure_x = EighteenDigitText(departure.x),
            .departure_y = EighteenDigitText(departure.y),
            .destination_x = EighteenDigitText(destination.x),
            .destination_y = EighteenDigitText(destination.y),
            .point_x = EighteenDigitText(intermediate.x),
            .point_y = EighteenDigitText(intermediate.y),
            .distance = EighteenDigitText(distance.length),
            .leg = std::to_string(legs.length),
            .printed_point_x = Trimmed(PointCoordinateText(intermediate.x)),
            .printed_point_y = Trimmed(PointCoordinateText(intermediate.y))};
}

}  // namespace

int main() {
    Console& console = Console::Open();
    SetRunErrorHook(BeforeRunErrorReport);

    Screen& screen = console.screen();
    const bool terminal = console.is_terminal();
    // What is echoed to a terminal follows the terminal's character set, wherever the keys come
    // from, so that no byte of them reaches it as a control character.
    const TerminalCharacters shown =
        console.shown_on_terminal() ? TerminalCharacterSet() : TerminalCharacters{};
    if (shown.bytes_above_ascii_as_question_marks) screen.ShowBytesAboveAsciiAsQuestionMarks();
    const CharacterSet characters = shown.characters;
    KeyReader keys(console.keyboard(), console.interrupt_char(),
                   {.utf8 = characters == CharacterSet::kUtf8, .text = !terminal});
    LineEditor editor(keys, screen, EndOnBreak,
                      {.characters = characters,
                       .columns = terminal && screen.MovesCursor() ? ScreenColumns : nullptr,
                       .rows_rewrapped = terminal && ScreenRewrapsRows(),
                       .rows_kept = terminal && ScreenKeepsRows()});

    screen.Clear();
    screen.Write(kBanner);
    screen.LineEnd();
    const Real x1 = Ask(screen, editor, "Departure point (x):", Answer::kDepartureX);
    const Real y1 = Ask(screen, editor, "Departure point (y):", Answer::kDepartureY);
    const Real x2 = Ask(screen, editor, "Destination point (x):", Answer::kDestinationX);
    const Real y2 = Ask(screen, editor, "Destination point (y):", Answer::kDestinationY);
    const MapPoint departure{x1, y1};
    const MapPoint destination{x2, y2};

    const Distance distance = MeasureDistance(departure, destination);
    screen.LineEnd();
    screen.Write(DistanceText(distance));
    screen.LineEnd();
    const LongJump jump = PlanLongJump(departure, destination, distance);
    const MapPoint& intermediate = jump.point;
    screen.Write(IntermediatePointText(intermediate));
    screen.LineEnd();
    ReportRoute(
        [&] { return DescribeRoute(departure, destination, intermediate, distance, jump.legs); });

    std::string pause;
    editor.ReadLine(pause);
    screen.Flush();
    return 0;
}
