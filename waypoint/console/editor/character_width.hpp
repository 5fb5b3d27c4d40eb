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
// screen cannot be known from the table: the wide characters new in the table's version of
// Unicode, which a terminal that knows only the versions before draws one column wide (U+1FA77,
// U+1FAE8, CJK Extension H), and those that older C libraries' tables make two columns wide where
// this one makes them one (U+3248..U+324F, U+4DC0..U+4DFF).
bool WidthIsUncertain(char32_t character);

// The version of the Unicode Character Database the widths come from, as "15.0.0".
const char* UnicodeVersionOfWidths();

}  // namespace waypoint::console
