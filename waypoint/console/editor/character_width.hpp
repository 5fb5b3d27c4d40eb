#pragma once

namespace waypoint::console {

// The number of columns a character (U+00A0 and up) takes on a terminal's screen, from the
// Unicode Character Database (character_width_table.hpp, made by waypoint/tools/
// generate_character_widths.py):
//   2  the East Asian wide and full-width characters, and the emoji shown as emoji by default
//   0  no column that the line editor could erase: the combining and enclosing marks, the
//      variation selectors, the format characters (the zero-width joiner and spaces, direction
//      marks), the line and paragraph separators, the code points not yet assigned, the Hangul
//      vowel and final jamo that terminals join to the syllable before them, and the regional
//      indicators, which terminals draw one column or two wide
//   1  every other character
int ColumnWidth(char32_t character);

// Whether terminals disagree on the character's width, so that the columns it takes on a given
// screen cannot be known from the table: a terminal draws by the table of its own Unicode version
// or of its C library's, and those agree only on the characters assigned by Unicode 9.0 whose
// width has stayed the same. Uncertain are the characters assigned later (a terminal that does
// not know U+11F04 draws it in no column, one that does not know U+1FAE0 in one), the spacing
// combining marks (U+302E: no column on terminals that draw every mark over the character
// before it), those once of a category that takes no column (U+06DE, an enclosing mark in
// Unicode 3.2), and those that an older Unicode table or the C library's makes of another width
// (U+1D300.., wide in 16.0; U+3248..U+324F and U+4DC0..U+4DFF, wide in glibc 2.36). The table's
// header names the sources it compares.
bool WidthIsUncertain(char32_t character);

// The version of the Unicode Character Database the widths come from, as "15.0.0".
const char* UnicodeVersionOfWidths();

}  // namespace waypoint::console
