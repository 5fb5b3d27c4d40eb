#!/usr/bin/env python3
"""Writes character_width_table.hpp, the columns each character takes on a terminal's screen,
from the Unicode Character Database (Debian's unicode-data package by default):

    generate_character_widths.py [UCD folder] > character_width_table.hpp

The classes, in this order of precedence:
  0  no column the line editor can rely on, so the character is not taken: nonspacing and
     enclosing marks (Mn, Me: combining marks, variation selectors), format characters (Cf:
     the zero-width joiner and spaces, direction marks, the soft hyphen), the line and
     paragraph separators (Zl, Zp), surrogates, code points that name no character yet (Cn),
     whose width a terminal cannot know either, the Hangul vowel and final jamo
     (Hangul_Syllable_Type V and T), which terminals join to the syllable before them and draw
     in no column of their own, and the regional indicators, which make flags in pairs and which
     terminals draw one column or two wide, by their C library's widths or by their emoji
     presentation
  2  East Asian Wide (W) and Fullwidth (F), and every emoji shown as an emoji by default
     (Emoji_Presentation)
  1  everything else (no entry in the table)
The control characters below U+00A0 are the editor's own business and are not listed.

Apart from the widths, the characters whose width terminals disagree on, which the line editor
shows in a form of certain width: the wide characters new in the database's own version, which
terminals that know only the versions before draw one column wide, and those that the C
libraries' tables before Unicode 15.0 make wide where this one does not (UNCERTAIN_NARROW).
"""

import os
import re
import sys

FIRST = 0xA0
LAST = 0x10FFFF
ZERO_CATEGORIES = {"Mn", "Me", "Cf", "Zl", "Zp", "Cs"}
# Circled numbers on black squares, the Yijing hexagram symbols.
UNCERTAIN_NARROW = [(0x3248, 0x324F), (0x4DC0, 0x4DFF)]


def ranges_of(path, field_test):
    """Yields (first, last) for the lines 'XXXX[..YYYY] ; value' whose value passes."""
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            code, value = (part.strip() for part in line.split(";")[:2])
            if not field_test(value):
                continue
            first, _, last = code.partition("..")
            yield int(first, 16), int(last or first, 16)


def version_of(path):
    with open(path, encoding="utf-8") as lines:
        match = re.search(r"-(\d+\.\d+\.\d+)\.txt", lines.readline())
    if not match:
        sys.exit(f"{path}: no version in its first line")
    return match.group(1)


def categories(path):
    """The general category of every assigned code point, the ranges given as First/Last pairs."""
    category = {}
    start = None
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            fields = line.split(";")
            code, name, cat = int(fields[0], 16), fields[1], fields[2]
            if name.endswith(", First>"):
                start = code
                continue
            if name.endswith(", Last>"):
                for c in range(start, code + 1):
                    category[c] = cat
                continue
            category[code] = cat
    return category


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode"
    east_asian = os.path.join(folder, "EastAsianWidth.txt")
    emoji = os.path.join(folder, "emoji", "emoji-data.txt")
    if not os.path.exists(emoji):
        emoji = os.path.join(folder, "emoji-data.txt")
    version = version_of(east_asian)

    category = categories(os.path.join(folder, "UnicodeData.txt"))
    joined = set()
    for first, last in ranges_of(os.path.join(folder, "HangulSyllableType.txt"),
                                 lambda v: v in ("V", "T")):
        joined.update(range(first, last + 1))
    for first, last in ranges_of(os.path.join(folder, "PropList.txt"),
                                 lambda v: v == "Regional_Indicator"):
        joined.update(range(first, last + 1))
    wide = set()
    for first, last in ranges_of(east_asian, lambda v: v in ("W", "F")):
        wide.update(range(first, last + 1))
    for first, last in ranges_of(emoji, lambda v: v == "Emoji_Presentation"):
        wide.update(range(first, last + 1))

    newest = ".".join(version.split(".")[:2])
    new = set()
    for first, last in ranges_of(os.path.join(folder, "DerivedAge.txt"), lambda v: v == newest):
        new.update(range(first, last + 1))

    def width(c):
        cat = category.get(c, "Cn")
        if cat in ZERO_CATEGORIES or cat == "Cn" or c in joined:
            return 0
        return 2 if c in wide else 1

    ranges = []  # [first, last, width] for the widths other than 1
    for c in range(FIRST, LAST + 1):
        w = width(c)
        if w == 1:
            continue
        if ranges and ranges[-1][1] == c - 1 and ranges[-1][2] == w:
            ranges[-1][1] = c
        else:
            ranges.append([c, c, w])

    uncertain = []
    for c in range(FIRST, LAST + 1):
        if not ((c in new and width(c) == 2) or any(f <= c <= l for f, l in UNCERTAIN_NARROW)):
            continue
        if uncertain and uncertain[-1][1] == c - 1:
            uncertain[-1][1] = c
        else:
            uncertain.append([c, c])

    out = sys.stdout
    out.write("#pragma once\n\n")
    out.write("// Generated by generate_character_widths.py from the Unicode Character Database\n")
    out.write(f"// {version}; do not edit. Every character from U+00A0 up that does not take one\n")
    out.write("// column: 0 (not taken: marks, format characters, unassigned, joined jamo,\n")
    out.write("// regional indicators) or 2 (wide).\n\n")
    out.write("namespace waypoint::console::character_widths {\n\n")
    out.write(f'inline constexpr char kUnicodeVersion[] = "{version}";\n\n')
    out.write("struct Range {\n    char32_t first;\n    char32_t last;\n    int width;\n};\n\n")
    out.write("// Sorted, not overlapping; one range a line.\n")
    out.write("// clang-format off\n")
    out.write("inline constexpr Range kRanges[] = {\n")
    for first, last, w in ranges:
        out.write(f"    {{0x{first:04x}, 0x{last:04x}, {w}}},\n")
    out.write("};\n\n")
    out.write(f"// The characters whose width terminals disagree on: wide and new in {newest}, or\n")
    out.write("// wide in the tables of C libraries before 15.0 but not here. Sorted, not overlapping.\n")
    out.write("inline constexpr Range kUncertainRanges[] = {\n")
    for first, last in uncertain:
        out.write(f"    {{0x{first:04x}, 0x{last:04x}, {width(first)}}},\n")
    out.write("};\n// clang-format on\n\n}  // namespace waypoint::console::character_widths\n")


if __name__ == "__main__":
    main()
