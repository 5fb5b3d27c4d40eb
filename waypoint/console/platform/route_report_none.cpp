// The form of route_report.hpp for the platforms whose console draws no route (posix/,
// windows/; see CMakeLists.txt): a terminal, a Windows console or plain standard output shows the
// route as the dialogue's text only.
#include "platform/route_report.hpp"

namespace waypoint::console {

void ReportRoute(const std::function<RouteTexts()>& /*describe*/) {}

}  // namespace waypoint::console
