// WebAssembly form of signals.hpp. A module in a page or under node gets no signals: the page's
// break key comes as its byte (Ctrl-C) among the keys, and a terminal widget that has gone ends
// the run as a hang-up does.
#include "platform/signals.hpp"

#include <csignal>
#include <cstdlib>

namespace waypoint::console {

void InstallSignalHandlers() {}

bool BreakRequested() { return false; }

void ActOnSignals() {}

// No stops in a browser or under node; the page's widget lays its rows out again itself.
Redraw TakeRedraw() { return Redraw::kNone; }

void EndAsHungUp() { std::exit(128 + SIGHUP); }

}  // namespace waypoint::console
