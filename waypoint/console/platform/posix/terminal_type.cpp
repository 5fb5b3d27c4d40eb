/*
 * Judges a terminal by its exact TERM name: "emacs" is refused, "emacs-256color" or an unknown
 * name passes.
 */
#include "platform/posix/terminal_type.hpp"

#include <string_view>

namespace waypoint::console {

bool TakesControlSequences(const char* term) {
    if (term == nullptr) return false;
    const std::string_view type = term;
    return !(type.empty() || type == "dumb" || type == "cons25" || type == "emacs");
}

}  // namespace waypoint::console
