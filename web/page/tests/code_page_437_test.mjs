// The page's code page 437 under node: each byte's glyph, the edges of the ranges included, and
// a savegame's name bytes shown in standing's report as the game's screen shows them.
import assert from "node:assert/strict";
import { test } from "node:test";

import { codePage437Screen } from "../code_page_437.js";
import { standingScreen } from "../standing_screen.js";

test("each byte as the DOS screen shows it", () => {
    const glyphs = [
        [0x00, " "],
        [0x01, "☺"],
        [0x0a, "\r\n"],
        [0x0d, "♪"],
        [0x1b, "←"],
        [0x1f, "▼"],
        [0x20, " "],
        [0x41, "A"],
        [0x7e, "~"],
        [0x7f, "⌂"],
        [0x80, "Ç"],
        [0x9b, "¢"],
        [0xe9, "Θ"],
        [0xfe, "■"],
        [0xff, "\u00a0"],
    ];
    for (const [byte, glyph] of glyphs) {
        assert.equal(codePage437Screen([byte]), glyph, `byte 0x${byte.toString(16)}`);
    }
});

test("a commander's name of control bytes, in the report", () => {
    const bytes = [...Buffer.from("Commander A"), 0x1f, 0x42, 0x2e];
    assert.equal(standingScreen(bytes, "a.sav"), "Commander A▼B.");
});
