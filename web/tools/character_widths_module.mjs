// Writes the ES module of the columns each character takes on waypoint's screen, read from the
// line editor's own table, so that the page's terminal widget measures characters exactly as the
// editor lays its line out:
//
//   node character_widths_module.mjs character_width_table.hpp OUTPUT.js
//
// The module exports kUnicodeVersion (the table's) and kWidthRanges: the characters from U+00A0
// up that take no column or two (kRanges), as one flat list of first code point, last code point
// and width, sorted; every other character takes one column. The table's uncertain characters
// need nothing here: the editor shows each of them as U+FFFD, which takes one column.
import { readFileSync, writeFileSync } from "node:fs";

if (process.argv.length !== 4) {
    console.error("usage: character_widths_module.mjs character_width_table.hpp OUTPUT.js");
    process.exit(2);
}
const [table, output] = process.argv.slice(2);
const text = readFileSync(table, "utf8");

function fail(why) {
    console.error(`${table}: ${why}`);
    process.exit(1);
}

const version = /kUnicodeVersion\[\] = "([0-9.]+)";/.exec(text)?.[1] ?? fail("no kUnicodeVersion");
const opening = "kRanges[] = {\n";
const start = text.indexOf(opening);
if (start < 0) fail("no kRanges");
const body = text.slice(start + opening.length, text.indexOf("\n};", start));
const numbers = [];
let last = 0x9f;
for (const line of body.split("\n")) {
    if (line.trim() === "") continue;
    const range = /^ *\{0x([0-9a-f]+), 0x([0-9a-f]+), ([02])\},$/.exec(line);
    if (range === null) fail(`a line of kRanges not understood: ${line}`);
    const [first, end, width] = [parseInt(range[1], 16), parseInt(range[2], 16), Number(range[3])];
    if (first <= last || end < first) fail(`kRanges not sorted or overlapping at ${line.trim()}`);
    numbers.push(first, end, width);
    last = end;
}
if (numbers.length === 0) fail("kRanges is empty");

writeFileSync(
    output,
    "// Written by web/tools/character_widths_module.mjs from the line editor's\n" +
        "// character_width_table.hpp; do not edit.\n" +
        `export const kUnicodeVersion = ${JSON.stringify(version)};\n` +
        `export const kWidthRanges = [${numbers.join(",")}];\n`,
);
