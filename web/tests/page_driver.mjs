// What the browser tests of the page do on it as a player: read a terminal widget's screen as
// its rows show it, wait for a text on it, type keys on waypoint's terminal as they are
// pressed; and the savegames they hand it, made by the project's generator.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { isDeepStrictEqual } from "node:util";

// How long the tests wait for a state the page comes to: 400 looks, 25 ms apart, at the least.
const kLooks = 400;
const kLookInterval = 25;

// What `read()` gives once it is `expected` (deeply equal; a RegExp a text must match; or a
// function that says whether a value will do), looked at again and again for a bounded time:
// many of the page's states come a turn or a frame after what brings them about (the widget
// draws on its next frame, the clipboard answers with a promise, a new style applies). Fails
// with the last value read.
export async function eventually(page, read, expected, what = "") {
    const holds =
        typeof expected === "function"
            ? expected
            : expected instanceof RegExp
              ? (value) => expected.test(value)
              : (value) => isDeepStrictEqual(value, expected);
    let value;
    for (let looks = 0; looks < kLooks; ++looks) {
        value = await read();
        if (holds(value)) return value;
        failOnProblems(page);
        await page.waitForTimeout(kLookInterval);
    }
    if (expected instanceof RegExp) assert.match(value, expected, what);
    else if (typeof expected !== "function") assert.deepEqual(value, expected, what);
    assert.fail(`${what}: never came to be so; the last value read: ${JSON.stringify(value)}`);
}

// The screen as its rows show it, blanks at the ends of rows and empty rows at the bottom
// dropped (a screen cannot show them).
export async function screenText(page, terminal) {
    const rows = await page
        .locator(`#${terminal} .xterm-rows > div`)
        .evaluateAll((divs) => divs.map((div) => div.textContent));
    return trimScreen(rows.map((row) => row.replace(/\u00a0/g, " ")));
}

export function trimScreen(rows) {
    const lines = rows.map((row) => row.replace(/ +$/, ""));
    while (lines.length > 0 && lines[lines.length - 1] === "") lines.pop();
    return lines.join("\n");
}

export async function waitForScreen(page, terminal, predicate, what) {
    let text = "";
    for (let looks = 0; looks < kLooks; ++looks) {
        text = await screenText(page, terminal);
        if (predicate(text)) return text;
        failOnProblems(page);
        await page.waitForTimeout(kLookInterval);
    }
    assert.fail(`${what} never showed on the ${terminal} screen; it shows:\n${text}`);
}

export const waitForText = (page, terminal, text) =>
    waitForScreen(page, terminal, (s) => s.includes(text), text);

// The screen once it shows `expected`, or as it stands when it does not come to within `looks`
// looks: the widget draws what it is given a frame later, so the last output may follow the
// exit status shown.
export async function settledScreen(page, terminal, expected, looks = 100) {
    let text = "";
    for (let look = 0; look < looks; ++look) {
        text = await screenText(page, terminal);
        if (text === expected) break;
        await page.waitForTimeout(kLookInterval);
    }
    return text;
}

// waypoint's screen once it shows `text`; `what` names it in the failure.
export const waitForWaypoint = (page, text, what = text) =>
    waitForScreen(page, "waypoint-terminal", (s) => s.includes(text), what);

// A fresh dialogue, waiting for its first answer.
export const waitForFirstPrompt = (page) =>
    waitForWaypoint(page, "Departure point (x):", "the first prompt");

// The screen, once settled, is `expected`.
export async function assertSettledScreen(page, terminal, expected) {
    const text = await settledScreen(page, terminal, expected, kLooks);
    assert.equal(text, expected);
    return text;
}

// A page's script errors and console errors, added to `problems` as they come. The waits below
// fail at once on a page that has had one, rather than at the end of their bound.
const pageProblems = new WeakMap();
export function collectProblems(page, problems) {
    const own = [];
    pageProblems.set(page, own);
    const add = (problem) => {
        problems.push(problem);
        own.push(problem);
    };
    page.on("pageerror", (error) => add(`script error: ${error.message}`));
    page.on("console", (message) => {
        if (message.type() === "error") add(`console error: ${message.text()}`);
    });
}

function failOnProblems(page) {
    const problems = pageProblems.get(page) ?? [];
    if (problems.length > 0) assert.fail(`the page went wrong: ${problems.join("; ")}`);
}

// standing's panel shown and run on `files` (a path or a file's name, type and bytes), until
// it has ended well.
export async function runStanding(page, files) {
    await page.getByRole("tab", { name: "standing" }).click();
    await page.locator("#savegame-file").setInputFiles(files);
    await page.locator("#standing-status").filter({ hasText: "exit status 0" }).waitFor();
}

export async function waypointEnded(page) {
    await page.locator("#waypoint-end").waitFor({ state: "visible" });
    return page.locator("#waypoint-status").textContent();
}

// Key bytes as the keys that type them.
const controlKeys = new Map([
    ["\r", "Enter"],
    ["\x7f", "Backspace"],
    ["\x03", "Control+c"],
    ["\x04", "Control+d"],
    ["\x06", "Control+f"],
    ["\x1b", "Escape"],
]);

// Types key bytes as a user presses them: text as typed text, control bytes by `pressControl`
// (their keys on the keyboard, unless told otherwise).
export async function typeKeys(page, keys, pressControl = (key) => page.keyboard.press(key)) {
    for (const part of keys.split(/([\r\x7f\x03\x04\x06\x1b])/)) {
        if (part === "") continue;
        if (controlKeys.has(part)) await pressControl(controlKeys.get(part), part);
        else await page.keyboard.type(part);
    }
}

// A savegame maker: `savegame(file, name, counts)` writes FILE in `folder` by the project's
// generator `maker` and returns its bytes. The commander's name goes through the shell so that
// it can hold any bytes ($'...' escapes); `counts` are its KILLS, FEDERAL and IMPERIAL.
export const savegameMaker =
    (maker, folder) =>
    (file, name, counts = [250, 300, 100]) => {
        const made = spawnSync("bash", [
            "-c",
            `"$0" "$1" ${name} "$2" "$3" "$4"`,
            maker,
            join(folder, file),
            ...counts.map(String),
        ]);
        assert.equal(made.status, 0, made.stderr.toString());
        return readFileSync(join(folder, file));
    };
