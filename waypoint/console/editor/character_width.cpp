#include "editor/character_width.hpp"

#include <algorithm>
#include <iterator>

#include "editor/character_width_table.hpp"

namespace waypoint::console {

int ColumnWidth(char32_t character) {
    using character_widths::kRanges;
    using character_widths::Range;
    // The first range that does not end below the character.
    const Range* range = std::lower_bound(std::begin(kRanges), std::end(kRanges), character,
                                          [](const Range& r, char32_t c) { return r.last < c; });
    if (range != std::end(kRanges) && range->first <= character) return range->width;
    return 1;
}

const char* UnicodeVersionOfWidths() { return character_widths::kUnicodeVersion; }

}  // namespace waypoint::console
