#pragma once

namespace waypoint::console {

// Whether the terminal's keys and screen use UTF-8, as the user's locale says (LC_ALL, LC_CTYPE
// or LANG). The locale is looked up and then set back to "C", so nothing else in the program
// depends on it.
bool TerminalUsesUtf8();

}  // namespace waypoint::console
