// standing's output as its terminal shows it. The program's bytes are the game's DOS screen's
// (code page 437), the commander's name from the savegame included; but the file's name, which
// the page hands to the program as UTF-8, is shown as the player's system names it. Each
// place in the output where the name's bytes stand is shown as the name, its control
// characters as code page 437's glyphs, so that nothing reaches the widget as a control, and
// its bidirectional controls (which would reorder the rest of the line) by their code point,
// "<U+202E>".
import { codePage437Screen } from "./code_page_437.js";

const encoder = new TextEncoder();

function startsAt(bytes, at, part) {
    for (let i = 0; i < part.length; ++i) {
        if (bytes[at + i] !== part[i]) return false;
    }
    return true;
}

const kBidiControl = /^[\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]$/;

export function shownName(name) {
    return Array.from(name, (character) => {
        const code = character.codePointAt(0);
        if (kBidiControl.test(character)) return `<U+${code.toString(16).toUpperCase()}>`;
        if (code === 0x0a) return "◙";
        if (code < 0x20 || code === 0x7f) return codePage437Screen([code]);
        if (code >= 0x80 && code < 0xa0) return "\ufffd";
        return character;
    }).join("");
}

export function standingScreen(bytes, fileName) {
    const name = encoder.encode(fileName);
    // An ASCII name shows the same either way.
    if (name.every((byte) => byte >= 0x20 && byte < 0x7f) || name.length === 0) {
        return codePage437Screen(bytes);
    }
    let screen = "";
    let from = 0;
    for (let at = 0; at + name.length <= bytes.length;) {
        if (startsAt(bytes, at, name)) {
            screen += codePage437Screen(bytes.slice(from, at)) + shownName(fileName);
            at += name.length;
            from = at;
        } else {
            ++at;
        }
    }
    return screen + codePage437Screen(bytes.slice(from));
}
