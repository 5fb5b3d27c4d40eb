// WebAssembly form of route_report.hpp: the page that runs the program on its terminal widget
// draws the route from the values themselves, never from the text on the screen.
#include "platform/route_report.hpp"

#include <emscripten.h>

namespace waypoint::console {

namespace {

// clang-format off
// (The page's names are quoted, here and in the other files of this folder, so that a minifier that
// renames properties leaves them as the page gives them.)
EM_JS(int, HasRouteDrawing, (), {
    var terminal = Module["starwakeTerminal"];
    return typeof terminal === "object" && terminal !== null &&
           typeof terminal["route"] === "function";
});

// A page whose drawing fails keeps its dialogue: the run goes on to its pause either way.
EM_JS(void, SendRoute, (const char* departure_x, const char* departure_y,
                        const char* destination_x, const char* destination_y,
                        const char* point_x, const char* point_y,
                        const char* distance, const char* leg,
                        const char* printed_point_x, const char* printed_point_y), {
    try {
        Module["starwakeTerminal"]["route"]({
            "departureX": UTF8ToString(departure_x),
            "departureY": UTF8ToString(departure_y),
            "destinationX": UTF8ToString(destination_x),
            "destinationY": UTF8ToString(destination_y),
            "pointX": UTF8ToString(point_x),
            "pointY": UTF8ToString(point_y),
            "distance": UTF8ToString(distance),
            "leg": UTF8ToString(leg),
            "printedPointX": UTF8ToString(printed_point_x),
            "printedPointY": UTF8ToString(printed_point_y)
        });
    } catch (e) {
    }
});
// clang-format on

}  // namespace

void ReportRoute(const std::function<RouteTexts()>& describe) {
    if (HasRouteDrawing() == 0) return;
    const RouteTexts route = describe();
    SendRoute(route.departure_x.c_str(), route.departure_y.c_str(), route.destination_x.c_str(),
              route.destination_y.c_str(), route.point_x.c_str(), route.point_y.c_str(),
              route.distance.c_str(), route.leg.c_str(), route.printed_point_x.c_str(),
              route.printed_point_y.c_str());
}

}  // namespace waypoint::console
