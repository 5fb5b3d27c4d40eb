#include "editor/character_width.hpp"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "editor/character_width_table.hpp"

namespace waypoint::console {

namespace {

using character_widths::Range;

// The range of `ranges` that holds the character, or null.
template <std::size_t N>
const Range* Find(const Range (&ranges)[N], char32_t character) {
    // The first range that does not end below the character.
    const Range* range = std::lower_bound(std::begin(ranges), std::end(ranges), character,
                                          [](const Range& r, char32_t c) { return r.last < c; });
    if (range != std::end(ranges) && range->first <= character) return range;
    return nullptr;
}

}  // namespace

int ColumnWidth(char32_t character) {
    const Range* range = Find(character_widths::kRanges, character);
    return range != nullptr ? range->width : 1;
}

bool WidthIsUncertain(char32_t character) {
    return Find(character_widths::kUncertainRanges, character) != nullptr;
}

const char* UnicodeVersionOfWidths() { return character_widths::kUnicodeVersion; }

}  // namespace waypoint::console
