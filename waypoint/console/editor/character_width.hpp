#pragma once

namespace waypoint::console {

// The number of columns a character (U+00A0 and up) takes on a terminal's screen: 2 for the wide
// characters of the East Asian scripts, the full-width forms and the emoji pictographs, 0 for
// the combining marks, the zero-width and the invisible formatting characters, 1 for the rest.
int ColumnWidth(char32_t character);

}  // namespace waypoint::console
