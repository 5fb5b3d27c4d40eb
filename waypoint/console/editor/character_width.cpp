#include "editor/character_width.hpp"

#include <cstddef>

namespace waypoint::console {

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

template <std::size_t N>
bool InRanges(char32_t c, const Range (&ranges)[N]) {
    for (const Range& range : ranges) {
        if (c >= range.first && c <= range.last) return true;
    }
    return false;
}

// Marks that combine with the character before them, and characters that show nothing.
constexpr Range kZeroWidth[] = {
    {0x0300, 0x036f},    // combining diacritical marks
    {0x1ab0, 0x1aff},    // combining diacritical marks extended
    {0x1dc0, 0x1dff},    // combining diacritical marks supplement
    {0x200b, 0x200f},    // zero-width space, non-joiner, joiner, direction marks
    {0x2028, 0x202e},    // line and paragraph separators, direction embeddings
    {0x2060, 0x2064},    // word joiner, invisible operators
    {0x20d0, 0x20ff},    // combining marks for symbols
    {0xfe00, 0xfe0f},    // variation selectors
    {0xfe20, 0xfe2f},    // combining half marks
    {0xfeff, 0xfeff},    // zero-width no-break space
    {0xe0100, 0xe01ef},  // variation selectors supplement
};

constexpr Range kWide[] = {
    {0x1100, 0x115f},    // Hangul initial consonants
    {0x2329, 0x232a},    // angle brackets
    {0x2e80, 0x303e},    // CJK radicals, punctuation
    {0x3041, 0x33ff},    // kana, bopomofo, CJK compatibility
    {0x3400, 0x4dbf},    // CJK ideographs extension A
    {0x4e00, 0x9fff},    // CJK ideographs
    {0xa000, 0xa4cf},    // Yi
    {0xa960, 0xa97f},    // Hangul Jamo extended A
    {0xac00, 0xd7a3},    // Hangul syllables
    {0xf900, 0xfaff},    // CJK compatibility ideographs
    {0xfe10, 0xfe19},    // vertical forms
    {0xfe30, 0xfe6f},    // CJK compatibility and small forms
    {0xff00, 0xff60},    // full-width forms
    {0xffe0, 0xffe6},    // full-width signs
    {0x1f300, 0x1f64f},  // pictographs, emoticons
    {0x1f680, 0x1f6ff},  // transport and map symbols
    {0x1f900, 0x1f9ff},  // supplemental pictographs
    {0x20000, 0x2fffd},  // CJK ideographs, planes 2
    {0x30000, 0x3fffd},  // and 3
};

}  // namespace

int ColumnWidth(char32_t character) {
    if (InRanges(character, kZeroWidth)) return 0;
    if (InRanges(character, kWide)) return 2;
    return 1;
}

}  // namespace waypoint::console
