// WebAssembly form of terminal_character_set.hpp: the page's terminal widget sends the characters
// typed as UTF-8 and shows UTF-8.
#include "platform/terminal_character_set.hpp"

namespace waypoint::console {

TerminalCharacters TerminalCharacterSet() { return {.characters = CharacterSet::kUtf8}; }

}  // namespace waypoint::console
