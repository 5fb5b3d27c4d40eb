// Windows form of terminal_character_set.hpp. The console's key events carry one byte of the
// console's code page each, and the screen shows a byte as one character, so there a byte is a
// character.
#include "platform/terminal_character_set.hpp"

namespace waypoint::console {

TerminalCharacters TerminalCharacterSet() { return {.characters = CharacterSet::kBytes}; }

}  // namespace waypoint::console
