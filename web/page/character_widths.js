// The terminal widget measures characters as waypoint's line editor does: the columns it gives
// each one come from the editor's own table (the module "character-widths", which the build
// writes from it), so that the cursor stands where the editor counts it and an erasure rubs out
// exactly the character erased. The widget's own table, of Unicode 6, draws many emoji (U+1F600,
// U+231A) in one column, where the editor counts two.
import { kUnicodeVersion, kWidthRanges } from "character-widths";

// The columns a code point takes: the controls none, as in the widget's own table; from U+00A0
// up, 0 or 2 in the ranges of the table and 1 elsewhere.
function columnWidth(code) {
    if (code < 0x20) return 0;
    if (code < 0x7f) return 1;
    if (code < 0xa0) return 0;
    // The first range that does not end below the code point.
    let low = 0;
    let high = kWidthRanges.length / 3;
    while (low < high) {
        const middle = (low + high) >> 1;
        if (kWidthRanges[3 * middle + 1] < code) low = middle + 1;
        else high = middle;
    }
    const range = 3 * low;
    return range < kWidthRanges.length && kWidthRanges[range] <= code ? kWidthRanges[range + 2] : 1;
}

// The widget's character properties: the width in bits 1 and 2, and in bit 0 whether the
// character joins the cell of the one before it, which one of no column does (a combining
// mark; the editor takes none, but the programs' output might hold one), as with the widget's
// own table.
function characterProperties(code, preceding) {
    const width = columnWidth(code);
    const precedingWidth = (preceding >> 1) & 3;
    if (width === 0 && precedingWidth !== 0) return (precedingWidth << 1) | 1;
    return width << 1;
}

const provider = {
    version: `line-editor-${kUnicodeVersion}`,
    wcwidth: columnWidth,
    charProperties: characterProperties,
};

export function useEditorWidths(terminal) {
    terminal.unicode.register(provider);
    terminal.unicode.activeVersion = provider.version;
}
