#pragma once

#include <functional>
#include <string>

namespace waypoint::console {

// The route of a completed run as decimal texts of the values the program stored: the two points
// typed and the intermediate point, in map units, the distance and the length of each leg, in
// light years; and the intermediate point's coordinates as the dialogue printed them, without
// the blanks of their field, for a label that reads as the screen does.
struct RouteTexts {
    std::string departure_x;
    std::string departure_y;
    std::string destination_x;
    std::string destination_y;
    std::string point_x;
    std::string point_y;
    std::string distance;
    std::string leg;
    std::string printed_point_x;
    std::string printed_point_y;
};

// Hands the route that `describe` writes to a console that draws it: the page's terminal
// (web/route_report.cpp) gets it as an object of strings through Module.starwakeTerminal.route.
// A terminal, a Windows console or plain standard output (route_report_none.cpp, built into the
// posix/ and windows/ libraries) draws nothing and never calls `describe`.
void ReportRoute(const std::function<RouteTexts()>& describe);

}  // namespace waypoint::console
