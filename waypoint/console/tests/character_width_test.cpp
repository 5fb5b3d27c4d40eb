/*
 * Pins down how many columns a character takes on the screen and which of those widths cannot be
 * relied on. Two tests run hand-picked code points through ColumnWidth and WidthIsUncertain,
 * comparing each answer with the one written in a table row. The third walks kRanges itself and
 * checks its order, the widths it stores and the Unicode version it was made from. The tests share
 * no state and can run in any order.
 */
#include "editor/character_width.hpp"

#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "editor/character_width_table.hpp"

namespace waypoint::console {
namespace {

// The three Hangul jamo rows add up as one syllable: 0x1100 gives 2, 0x1160 and 0x11a8 give 0, so
// the sequence takes 2 columns, the same as the ready-made syllable 0xac00.
TEST(CharacterWidth, Classes) {
    const struct {
        char32_t c;
        int width;
        const char* what;
    } cases[] = {
        {0xa0, 1, "no-break space"},
        {0xe9, 1, "e acute"},
        {0x20ac, 1, "euro sign"},
        {0x0301, 0, "combining acute accent"},
        {0x0941, 0, "Devanagari vowel sign u"},
        {0x0e34, 0, "Thai vowel sign i"},
        {0x3099, 0, "combining kana voiced mark, a mark although East Asian wide"},
        {0x20dd, 0, "combining enclosing circle (Me)"},
        {0x00ad, 0, "soft hyphen (Cf)"},
        {0x200b, 0, "zero-width space"},
        {0x200d, 0, "zero-width joiner"},
        {0x2028, 0, "line separator"},
        {0xfe0f, 0, "variation selector 16"},
        {0xe0100, 0, "variation selector 17"},
        {0xfeff, 0, "zero-width no-break space"},
        {0x0378, 0, "unassigned"},
        {0x10ffff, 0, "a noncharacter"},
        {0x1160, 0, "Hangul vowel jamo, joined to the syllable before it"},
        {0x11a8, 0, "Hangul final jamo"},
        {0xd7cb, 0, "Hangul final jamo, extended"},
        {0x1100, 2, "Hangul initial consonant"},
        {0x4e2d, 2, "CJK ideograph"},
        {0xac00, 2, "Hangul syllable"},
        {0xff11, 2, "fullwidth digit one (F)"},
        {0x3000, 2, "ideographic space"},
        {0x2b50, 2, "white medium star (Emoji_Presentation)"},
        {0x231a, 2, "watch"},
        {0x26a1, 2, "high voltage"},
        {0x1f004, 2, "mahjong tile red dragon"},
        {0x1f7e0, 2, "large orange circle"},
        {0x1fae0, 2, "melting face"},
        {0x1f600, 2, "grinning face"},
        {0x2764, 1, "heavy black heart: text presentation by default"},
        {0x263a, 1, "white smiling face: text presentation by default"},
        {0x1f1e6, 0, "regional indicator A, one column or two by the terminal"},
        {0x1f1ff, 0, "regional indicator Z"},
        {0x10fffd, 1, "private use"},
        {0x20000, 2, "CJK extension B"},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports every
    // wrong row, each named by its text.
    for (const auto& c : cases)
        EXPECT_EQ(ColumnWidth(c.c), c.width) << c.what;
}

// Uncertainty is separate from the width: 0x1fae0 has width 2 in the test above and is still
// uncertain here. Neighbouring rows fix the exact edges, such as 0x1f6f6 false and 0x1f6f7 true,
// or 0x3247 false and 0x3248 true. The last two rows, 0x0301 and 0x0378, have width 0 above and
// must not be reported as uncertain.
TEST(CharacterWidth, UncertainWidths) {
    const struct {
        char32_t c;
        bool uncertain;
        const char* what;
    } cases[] = {
        {0x1fa77, true, "pink heart, new in 15.0: one column where 14.0 is known"},
        {0x1fae8, true, "shaking face, new in 15.0"},
        {0x31350, true, "CJK extension H, its first"},
        {0x323af, true, "CJK extension H, its last"},
        {0x11f04, true, "Kawi, new in 15.0 and one column: no column where it is not known"},
        {0x0cf3, true, "Kannada sign combining anusvara above right, 15.0"},
        {0x1f7d9, true, "nine pointed white star, 15.0"},
        {0x1fae0, true, "melting face, 14.0"},
        {0x1f7e0, true, "large orange circle, 12.0"},
        {0x2ceb0, true, "CJK extension F, 10.0"},
        {0x3248, true, "circled number ten on black square: wide in older tables"},
        {0x4dff, true, "the last hexagram symbol"},
        {0x302e, true, "Hangul single dot tone mark, a spacing mark (Mc)"},
        {0x0903, true, "Devanagari sign visarga (Mc)"},
        {0x1734, true, "Hanunoo sign pamudpod, a nonspacing mark once, Mc now"},
        {0x06de, true, "Arabic start of rub el hizb, an enclosing mark in 3.2"},
        {0x1f600, false, "grinning face, 6.1"},
        {0x1f6f6, false, "canoe, 9.0: the last version every table in use knows"},
        {0x1f6f7, true, "sled, 10.0"},
        {0x2b50, false, "white medium star"},
        {0x231a, false, "watch"},
        {0x00a7, false, "section sign: another category in 3.2 (So), one that takes a column"},
        {0x13a0, false, "Cherokee letter a: Lo in 3.2, Lu now"},
        {0x4e00, false, "CJK ideograph"},
        {0x20000, false, "CJK extension B"},
        {0x00e9, false, "e acute"},
        {0x3247, false, "circled ideograph koto"},
        {0x0301, false, "a combining mark: not taken at all"},
        {0x0378, false, "unassigned: not taken at all"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WidthIsUncertain(c.c), c.uncertain) << c.what;
}

TEST(CharacterWidth, TableIsSortedAndNamesItsVersion) {
    using character_widths::kRanges;
    // The lowest code point the next range may start at. Beginning at 0xa0 means that no entry may
    // cover anything below it.
    char32_t next = 0xa0;
    for (const auto& range : kRanges) {
        // Fails on ranges that are out of order or overlap. Ranges that touch pass: after one
        // ending at 0x036f, next is 0x0370 and a range may start right there.
        EXPECT_GE(range.first, next);
        EXPECT_LE(range.first, range.last);
        // Width 1 is never stored, so a one-column character must not appear in the table.
        EXPECT_TRUE(range.width == 0 || range.width == 2);
        next = range.last + 1;
    }
    // After the loop next is one past the last range, so this holds the table to 0x10ffff, the
    // highest code point.
    EXPECT_LE(next, 0x110000u);
    EXPECT_EQ(std::string(UnicodeVersionOfWidths()), "15.0.0");
}

}  // namespace
}  // namespace waypoint::console
