// Windows form of terminal_size.hpp. The console's output mode (native_console.cpp) handles CR,
// LF and BS and wraps at the right edge but takes no control sequences, so the line editor has
// no way across rows there and takes every line to fit in its row.
#include "platform/terminal_size.hpp"

namespace waypoint::console {

int ScreenColumns() { return 0; }

}  // namespace waypoint::console
