// The route link: the page's address with a route's four answers in its fragment,
// `#waypoint=X1,Y1,X2,Y2`. Opening it types the answers into a fresh run as keys, each followed
// by Enter, so the program reads them exactly as if the player had typed them (a bad value gets
// the program's own error). A fragment never leaves the browser, so the route is sent nowhere.
//
// The fragment comes from whoever made the link: only characters a player could type become
// keys (no control characters, which are the line editor's commands), each answer no longer
// than a line the program takes, and nothing of it is ever put on the page but as key bytes.

import { kLineLength, kNumberLength, kPrompts } from "./copied_facts.js";

const kPrefix = "#waypoint=";
// The line editor's longest line (kLineLength): further keys are ignored, so nothing beyond it
// is typed.
// Four answers of a full line each, with separators and room for percent-escapes.
const kFragmentLength = 4 * 3 * kLineLength + 3;
const kEnter = 13;

// A character a player types as text: anything but the C0 and C1 control characters and DEL.
const typeable = (character) => {
    const code = character.codePointAt(0);
    return code >= 0x20 && code !== 0x7f && (code < 0x80 || code > 0x9f);
};

// An answer's percent-escapes decoded; with a stray "%", the text as it stands, as a player
// would have typed it.
function decoded(text) {
    try {
        return decodeURIComponent(text);
    } catch {
        return text;
    }
}

// The answers a fragment (location.hash) holds, at most four, or null when it holds no route.
export function linkedAnswers(hash) {
    if (typeof hash !== "string" || !hash.startsWith(kPrefix)) return null;
    const text = hash.slice(kPrefix.length, kPrefix.length + kFragmentLength);
    if (text === "") return null;
    // The link's commas part the answers; an escaped one ("%2C") is a comma within an answer.
    return text
        .split(",")
        .slice(0, kPrompts.length)
        .map((answer) =>
            Array.from(decoded(answer)).filter(typeable).slice(0, kLineLength).join(""),
        );
}

// The key bytes that type the answers: each one's UTF-8 bytes, then Enter.
export function answerKeys(answers) {
    const encoder = new TextEncoder();
    return answers.flatMap((answer) => [...encoder.encode(answer), kEnter]);
}

// A number as the program reads one (its characters only; the program itself judges it).
const kNumber = /^[+-]?[0-9.]+([eE][+-]?([0-9]+|\$[0-9a-fA-F]+))?$/;
// The program reads an answer's first kNumberLength characters above the blank and drops the
// rest.

// The four answers of a finished run, read off its screen (`lines`: the terminal's lines, each
// as long as it was written, wrapped rows joined): for each prompt, the first run of characters
// above the blank on the lines below it, as the program read them. Null when a prompt or an
// answer is missing, or an answer is not made of a number's characters.
export function answersOnScreen(lines) {
    const answers = [];
    let at = 0;
    for (const prompt of kPrompts) {
        while (at < lines.length && lines[at] !== prompt) ++at;
        if (at === lines.length) return null;
        let answer = null;
        for (++at; at < lines.length && answer === null; ++at) {
            const found = /[^\0- ]+/.exec(lines[at]);
            if (found) answer = found[0].slice(0, kNumberLength);
        }
        if (answer === null || !kNumber.test(answer)) return null;
        answers.push(answer);
    }
    return answers;
}

// The address of the page (without its own fragment) that holds `answers`.
export function routeLink(pageAddress, answers) {
    return `${pageAddress.replace(/#.*$/s, "")}${kPrefix}${answers.join(",")}`;
}

// The terminal's lines as written: a row the terminal wrapped into the next is joined to it.
export function terminalLines(terminal) {
    const buffer = terminal.buffer.active;
    const lines = [];
    for (let row = 0; row < buffer.length; ++row) {
        const line = buffer.getLine(row);
        // A row that goes on in the next keeps its blanks at the end: they stand mid-line.
        const text = line.translateToString(!buffer.getLine(row + 1)?.isWrapped);
        if (line.isWrapped && lines.length > 0) lines[lines.length - 1] += text;
        else lines.push(text);
    }
    return lines;
}
