#pragma once

#include "editor/character_set.hpp"

namespace waypoint::console {

// What the bytes from 128 up are on the terminal the dialogue is shown on (call it once the
// terminal is in raw mode; the dialogue on standard streams asks it only when standard output is
// a terminal, and takes every byte as a character of its own otherwise, CharacterSet::kBytes).
// POSIX (posix/terminal_character_set.cpp): the character set of the user's locale (LC_ALL,
// LC_CTYPE or LANG): UTF-8 when it names UTF-8; UTF-8 too when it names no 8-bit set (ASCII: the C
// and POSIX locales) and the terminal's settings say that it sends UTF-8 (IUTF8); an 8-bit set
// otherwise. A locale that is not installed is known by its name's codeset, the part after the '.'
// and before any '@': "de_DE.ISO-8859-1" an 8-bit set, "xx_YY.UTF-8" UTF-8, a name without one
// ASCII. The locale is looked up and then set back to "C", so nothing else in the program depends
// on it. Windows (windows/terminal_character_set.cpp): the console's code page, a character for
// every byte. WebAssembly (web/terminal_character_set.cpp): UTF-8, which a web page's terminal
// widget sends and shows.
CharacterSet TerminalCharacterSet();

}  // namespace waypoint::console
