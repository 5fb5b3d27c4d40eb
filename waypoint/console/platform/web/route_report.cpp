// WebAssembly form of route_report.hpp: the page that runs the program on its terminal widget
// draws the route from the values themselves, never from the text on the screen.
#include "platform/route_report.hpp"

#include <emscripten.h>

#include <iterator>

namespace waypoint::console {

namespace {

// One field of the route's record: the name the page reads it by, and its text.
struct RouteField {
    const char* name;
    const char* text;
};

// clang-format off
// (The page's names are quoted, here and in the other files of this folder, so that a minifier that
// renames properties leaves them as the page gives them.)
EM_JS(int, HasRouteDrawing, (), {
    var terminal = Module["starwakeTerminal"];
    return typeof terminal === "object" && terminal !== null &&
           typeof terminal["route"] === "function";
});

// The route as `count` fields of a record, each its name and its text (UTF-8), handed to the page
// as one object. A page whose drawing fails keeps its dialogue: the run goes on to its pause
// either way.
EM_JS(void, SendRoute, (const RouteField* fields, int count), {
    var route = {};
    for (var i = 0; i < count; i++) {
        var field = (fields >> 2) + 2 * i;
        route[UTF8ToString(HEAPU32[field])] = UTF8ToString(HEAPU32[field + 1]);
    }
    try {
        Module["starwakeTerminal"]["route"](route);
    } catch (e) {
    }
});
// clang-format on

}  // namespace

void ReportRoute(const std::function<RouteTexts()>& describe) {
    if (HasRouteDrawing() == 0) return;
    const RouteTexts route = describe();
    const RouteField fields[] = {
        {"departureX", route.departure_x.c_str()},
        {"departureY", route.departure_y.c_str()},
        {"destinationX", route.destination_x.c_str()},
        {"destinationY", route.destination_y.c_str()},
        {"pointX", route.point_x.c_str()},
        {"pointY", route.point_y.c_str()},
        {"distance", route.distance.c_str()},
        {"leg", route.leg.c_str()},
        {"printedPointX", route.printed_point_x.c_str()},
        {"printedPointY", route.printed_point_y.c_str()},
    };
    SendRoute(fields, static_cast<int>(std::size(fields)));
}

}  // namespace waypoint::console
