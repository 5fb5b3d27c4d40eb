// Terminals and Windows consoles show the route as the dialogue's text only.
#include "platform/route_report.hpp"

namespace waypoint::console {

void ReportRoute(const std::function<RouteTexts()>& /*describe*/) {}

}  // namespace waypoint::console
