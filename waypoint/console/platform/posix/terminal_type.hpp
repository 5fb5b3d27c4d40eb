#pragma once

namespace waypoint::console {

// Whether a terminal of type `term` (the TERM variable, null when it is not set) takes the
// control sequences that clear the screen, move the cursor and erase (ESC [ H ESC [ 2 J,
// ESC [ n A, ESC [ K, ...). A terminal of no stated type, a dumb one, and the few types known to
// show escape sequences as text (the BSD console's cons25, an editor's shell buffer) do not, and
// get no escape sequences at all.
bool TakesControlSequences(const char* term);

}  // namespace waypoint::console
