#pragma once

namespace waypoint::console {

// Whether a terminal of type `term` (the TERM variable, null when it is not set) takes the
// screen clear "ESC [ H ESC [ 2 J". A terminal of no stated type, a dumb one, and the few types
// known to show escape sequences as text (the BSD console's cons25, an editor's shell buffer) do
// not, and get no escape sequences at all.
bool CanClearScreen(const char* term);

}  // namespace waypoint::console
