#pragma once

#include "editor/character_set.hpp"

namespace waypoint::console {

// What the terminal the dialogue is shown on does with the bytes from 128 up.
struct TerminalCharacters {
    // What the keys and the line editor take those bytes for.
    CharacterSet characters = CharacterSet::kBytes;
    // The terminal's set is a multibyte one other than UTF-8 (EUC-JP, GB18030, Big5, Shift_JIS):
    // a byte from 128 up may be any part of a character of one column or of two, or of none, so
    // the screen shows each such byte as '?' (Screen::ShowBytesAboveAsciiAsQuestionMarks), and
    // the editor takes each as a character of one column (`characters` is kBytes). A Backspace
    // then erases one byte and its '?'; no number holds such a byte.
    bool bytes_above_ascii_as_question_marks = false;
};

// The terminal's character set (call it once the terminal is in raw mode; the dialogue on
// standard streams asks it only when standard output is a terminal, and takes every byte as a
// character of its own otherwise, CharacterSet::kBytes).
// POSIX (posix/terminal_character_set.cpp): the character set of the user's locale (LC_ALL,
// LC_CTYPE or LANG): UTF-8 when it names UTF-8; UTF-8 too when it names no 8-bit set (ASCII: the C
// and POSIX locales) and the terminal's settings say that it sends UTF-8 (IUTF8); a multibyte set
// when the locale's characters take more than one byte (MB_CUR_MAX); an 8-bit set otherwise. A
// locale that is not installed is known by its name's codeset, the part after the '.' and before
// any '@': "de_DE.ISO-8859-1" an 8-bit set, "xx_YY.UTF-8" UTF-8, "ja_JP.eucJP" and the other
// names of the multibyte sets in use a multibyte set, a name without one ASCII. The locale is
// looked up and then set back to "C", so nothing else in the program depends on it. Windows
// (windows/terminal_character_set.cpp): the console's code page, a character for every byte.
// WebAssembly (web/terminal_character_set.cpp): UTF-8, which a web page's terminal widget sends
// and shows.
TerminalCharacters TerminalCharacterSet();

}  // namespace waypoint::console
