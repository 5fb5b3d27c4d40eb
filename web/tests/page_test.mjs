// The offline page in a real browser: Debian's Chromium, headless, driven by playwright-core,
// with the page opened from disk. Each panel is compared with the native program as a user
// meets both: waypoint's screen in the page against the native waypoint's screen on a real
// terminal (tmux, the same 80 x 24), standing's report against the native standing's output on
// the same savegame files, made by the project's own generator. Every request the page makes
// is recorded and any beyond the page itself fails the run; so does any script error or
// Content-Security-Policy report. A screenshot of each panel is saved as a PNG.
//
// Environment: STARWAKE_PAGE (the page), STARWAKE_NATIVE_BUILD (the native build folder with
// standing/, standing/make_savegame and waypoint/), STARWAKE_CHROMIUM (the browser),
// STARWAKE_SCREENSHOTS (where the PNGs go).

import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";

import { npmFile } from "../tools/npm_packages.mjs";
import { chromium, launchOptions, pageTestEnvironment } from "./browser.mjs";
import { nativeTerminalRun } from "./native_terminal.mjs";
import {
    assertSettledScreen,
    collectProblems,
    eventually,
    runStanding,
    savegameMaker,
    trimScreen,
    typeKeys,
    waitForFirstPrompt,
    waitForScreen,
    waitForWaypoint,
    waypointEnded,
} from "./page_driver.mjs";

const { pagePath, pageUrl, nativeBuild, screenshots } = pageTestEnvironment();

const scratch = mkdtempSync(join(tmpdir(), "starwake-page-"));
// A page with nothing in it, whose names on the window the page's are compared with.
const blankPath = join(scratch, "blank.html");
const blankUrl = pathToFileURL(blankPath).href;
let context;
const requests = [];
const problems = [];

before(async () => {
    for (const program of ["waypoint/waypoint", "standing/standing", "standing/make_savegame"]) {
        assert.ok(
            existsSync(join(nativeBuild, program)),
            `no ${join(nativeBuild, program)}: build the native programs first ` +
                "(cmake --preset ci && cmake --build build)",
        );
    }
    assert.ok(existsSync(pagePath), `no ${pagePath}: cmake --build --preset web first`);
    context = await chromium().launchPersistentContext(join(scratch, "profile"), {
        ...launchOptions(process.env.STARWAKE_CHROMIUM),
        viewport: { width: 1280, height: 860 },
    });
    context.on("request", (request) => requests.push(request.url()));
});

after(async () => {
    await context?.close();
    rmSync(scratch, { recursive: true, force: true });
});

// A fresh page, with its script errors and policy reports collected.
async function openPage() {
    const page = await context.newPage();
    collectProblems(page, problems);
    await page.goto(pageUrl);
    return page;
}

describe("waypoint in the page", () => {
    // Each run is typed on the page and on the native program in a terminal; the screens and
    // the exit statuses must be the same. `until` is the text whose appearance ends a run that
    // has not ended by itself (the final pause).
    const runs = [
        { name: "the distance example", keys: "0\r0\r3\r4\r", until: "Intermediate point" },
        { name: "the route ended by Enter", keys: "10\r10\r-50\r-80\r\r" },
        {
            name: "Backspace, Esc and recall (Ctrl-D, Ctrl-F)",
            keys: "1234\x7f\r9\x06\r5\x04\x04\x7f\r77\x1b-1\x06\r\r",
        },
        // The echo of a character beyond ASCII: its UTF-8 bytes, as the program reads them.
        { name: "a UTF-8 character typed and echoed", keys: "é\r" },
        {
            name: "UTF-8 characters erased one at a time",
            keys: "é中€\x7f\x7f\x7f-1.5\r2\r2.5\r-1\r\r",
        },
        { name: "the 126-character limit", keys: `${"1".repeat(130)}\r` },
        { name: "an answer that is not a number (106)", keys: "0\r12abc\r" },
        { name: "a route too long for two legs (215)", keys: "0\r0\r4042.5\r0\r" },
        { name: "Ctrl-C, the break key (255)", keys: "0\r1\x03" },
    ];
    for (const run of runs) {
        test(run.name, async () => {
            const program = join(nativeBuild, "waypoint/waypoint");
            const native = await nativeTerminalRun(program, run.keys, { until: run.until });
            const page = await openPage();
            await waitForFirstPrompt(page);
            await typeKeys(page, run.keys);
            if (run.until) {
                await waitForWaypoint(page, run.until);
            } else {
                assert.equal(
                    await waypointEnded(page),
                    `waypoint ended with exit status ${native.status}.`,
                );
            }
            await assertSettledScreen(page, "waypoint-terminal", native.screen);
            await page.close();
        });
    }

    // The widget must give each character the columns the line editor counts for it, or the
    // cursor stands elsewhere than the editor thinks, and its erasures rub out what the line still
    // holds. Each character is typed after "5", erased and followed by "7"; then, after a run of
    // zeros, three times from column 77, where a wide one is cut by the row's end and starts the
    // next row, and erased again. After every key the screen must show the line as it is held,
    // each character drawn as the editor shows it in the columns it counts (the zeros are
    // looked at once, after the last); the answer, 57, is then checked against the native
    // program's screen on a terminal. A character whose width terminals disagree on is shown as
    // U+FFFD, in one column.
    const kColumns = 80;
    const widthCases = [
        { name: "an emoji, U+1F600", typed: "\u{1f600}", width: 2 },
        { name: "an emoji of Unicode 1.1, U+231A", typed: "\u231a", width: 2 },
        { name: "an emoji of Unicode 5.1, U+2B50", typed: "\u2b50", width: 2 },
        { name: "a CJK ideograph, U+4E2D", typed: "\u4e2d", width: 2 },
        { name: "a CJK ideograph of the second plane, U+20000", typed: "\u{20000}", width: 2 },
        { name: "a full-width letter, U+FF21", typed: "\uff21", width: 2 },
        { name: "a letter with an accent, U+00E9", typed: "\u00e9", width: 1 },
        {
            name: "an emoji of Unicode 14.0, U+1FAE0, shown as U+FFFD",
            typed: "\u{1fae0}",
            shown: "\ufffd",
            width: 1,
        },
        {
            name: "a circled number wide in the C library's table, U+3248, shown as U+FFFD",
            typed: "\u3248",
            shown: "\ufffd",
            width: 1,
        },
    ];
    // The rows the line takes, its characters laid out as a terminal wraps them.
    const lineRows = (line) => {
        const rows = [""];
        let column = 0;
        for (const { shown, width } of line) {
            if (column + width > kColumns) {
                rows.push("");
                column = 0;
            }
            rows[rows.length - 1] += shown;
            column += width;
        }
        return rows.join("\n");
    };
    for (const { name, typed, shown = typed, width } of widthCases) {
        test(`the screen follows the line after every key: ${name}`, async () => {
            const c = { shown, width };
            const zeros = `.${"0".repeat(74)}`;
            const steps = [
                ["5", ["5"]],
                [typed, ["5", c]],
                ["\x7f", ["5"]],
                ["7", ["5", "7"]],
                [zeros, ["5", "7", ...zeros]],
                [typed, ["5", "7", ...zeros, c]],
                [typed, ["5", "7", ...zeros, c, c]],
                [typed, ["5", "7", ...zeros, c, c, c]],
                ["\x7f", ["5", "7", ...zeros, c, c]],
                ["\x7f", ["5", "7", ...zeros, c]],
                ["\x7f", ["5", "7", ...zeros]],
            ];
            const page = await openPage();
            const before = await waitForFirstPrompt(page);
            for (const [keys, held] of steps) {
                await typeKeys(page, keys);
                const line = held.map((k) => (typeof k === "string" ? { shown: k, width: 1 } : k));
                const expected = `${before}\n${lineRows(line)}`;
                await waitForScreen(
                    page,
                    "waypoint-terminal",
                    (s) => s === expected,
                    `after ${keys === "\x7f" ? "Backspace" : JSON.stringify(keys)}, the line\n` +
                        `${expected}\n`,
                );
            }
            const allKeys = `${steps.map(([keys]) => keys).join("")}\r`;
            const until = "Departure point (y):";
            const program = join(nativeBuild, "waypoint/waypoint");
            const native = await nativeTerminalRun(program, allKeys, { until });
            assert.match(native.screen, /\n57\.0{74}\nDeparture point \(y\):$/);
            await typeKeys(page, "\r");
            await waitForWaypoint(page, until);
            await assertSettledScreen(page, "waypoint-terminal", native.screen);
            await page.close();
        });
    }

    test("the route drawing shows the printed results", async () => {
        const page = await openPage();
        await typeKeys(page, "0\r0\r3\r4\r");
        const screen = await waitForWaypoint(page, "Intermediate point", "the results");
        const [, px, py] = /Intermediate point is \[ *(-?\d+), *(-?\d+)\]/.exec(screen);
        const [, distance] = /Distance +(\S+) l\.y\./.exec(screen);
        await page.locator("#route").waitFor({ state: "visible" });

        const drawn = await page.locator("#route-drawing .place").evaluateAll((groups) =>
            groups.map((group) => {
                // The centre of the point's mark (a circle, a square or a diamond).
                const mark = group.querySelector(".point").getBBox();
                return {
                    name: group.dataset.point,
                    label: group.querySelector("text").textContent,
                    x: mark.x + mark.width / 2,
                    y: mark.y + mark.height / 2,
                };
            }),
        );
        const point = Object.fromEntries(drawn.map((p) => [p.name, p]));
        assert.equal(point.departure.label, "(0, 0)");
        assert.equal(point.destination.label, "(3, 4)");
        assert.equal(point.intermediate.label, `(${px}, ${py})`);
        // Two equal legs; the intermediate point right of the direction of travel (y grows
        // upwards on the map and downwards in SVG); east of the route's start, as printed.
        const length = (a, b) => Math.hypot(a.x - b.x, a.y - b.y);
        const legs = [
            length(point.departure, point.intermediate),
            length(point.intermediate, point.destination),
        ];
        assert.ok(Math.abs(legs[0] - legs[1]) < 0.01 * legs[0], `legs ${legs}`);
        const cross =
            (point.destination.x - point.departure.x) * (point.intermediate.y - point.departure.y) -
            (point.destination.y - point.departure.y) * (point.intermediate.x - point.departure.x);
        assert.ok(cross > 0, "the intermediate point lies right of the route");
        assert.equal(Number(px) > 0, point.intermediate.x > point.departure.x);
        // The legs measured against the distance: D / L on the drawing as in the results.
        const caption = await page.locator("#route-caption").textContent();
        assert.ok(
            caption.includes(`Distance ${Number(distance)} l.y.; two legs of 660 l.y.`),
            caption,
        );
        const straight = length(point.departure, point.destination);
        assert.ok(Math.abs(straight / legs[0] - 40 / 660) < 0.01, `${straight} / ${legs[0]}`);

        await page.screenshot({ path: join(screenshots, "waypoint-panel.png") });
        await page.keyboard.press("Enter");
        assert.equal(await waypointEnded(page), "waypoint ended with exit status 0.");
        // The drawing stays for the finished run; "Run again" starts afresh, with none.
        await page.getByRole("button", { name: "Run again" }).click();
        const again = await waitForWaypoint(
            page,
            "Departure point (x):",
            "the new run's first prompt",
        );
        assert.doesNotMatch(again, /Distance/);
        assert.equal(await page.locator("#route").isHidden(), true);
        assert.equal(await page.locator("#waypoint-end").isHidden(), true);
        // The new run reads the keys: a whole second route.
        await typeKeys(page, "-1000\r200\r1500\r-700\r");
        const second = await waitForWaypoint(
            page,
            "Intermediate point",
            "the second run's results",
        );
        assert.match(second, /Intermediate point is \[ -555,-2485\]/);
        const label = () => page.locator("#route .intermediate text").textContent();
        await eventually(page, label, "(-555, -2485)", "the second route's label");
        await page.close();
    });

    // The drawing fits any route: a short one, the longest that still has two legs (49 x 660
    // light years), one far from the map's origin, and ones whose labels are long; and it stays
    // the program's: the departure's and the destination's labels are the typed points as
    // stored (the typed numbers where they are held exactly), the intermediate point's label its
    // printed coordinates, also where those differ from its stored value (rounded to -0, digits
    // beyond the 18th printed as 0, the exponent form).
    const tiny = "0.000000000000000000000000000000999999999999882374";
    const routes = [
        { name: "a short route", keys: "0\r0\r3\r4\r" },
        { name: "the longest route", keys: "-2000\r0\r2042\r0\r" },
        { name: "a route far from the origin", keys: "1000000\r-1000000\r1000003\r-999996\r" },
        {
            name: "a route from a point between whole units",
            keys: "-0.4\r5\r-0.4\r5\r",
            departure: "(-0.400000000000090949, 5)",
            destination: "(-0.400000000000090949, 5)",
        },
        {
            name: "a route at 10^30",
            keys: "1e30\r0\r1e30\r0\r",
            departure: "(999999999999534742000000000000, 0)",
            destination: "(999999999999534742000000000000, 0)",
        },
        {
            name: "a route at 10^37",
            keys: "1e37\r-1e37\r1e37\r-1e37\r",
            departure: "(9.99999999999724758E+0036, -9.99999999999724758E+0036)",
            destination: "(9.99999999999724758E+0036, -9.99999999999724758E+0036)",
        },
        {
            name: "a route between points 10^-30 from the origin",
            keys: "1e-30\r0\r0\r1e-30\r",
            departure: `(${tiny}, 0)`,
            destination: `(0, ${tiny})`,
        },
    ];
    for (const route of routes) {
        test(`the drawing of ${route.name} fits`, async () => {
            const page = await openPage();
            await typeKeys(page, route.keys);
            const screen = await waitForWaypoint(page, "Intermediate point", "the results");
            const [, px, py] = /Intermediate point is \[ *([^,]+), *([^\]]+)\]/.exec(screen);
            await page.locator("#route").waitFor({ state: "visible" });
            const drawn = await page.locator("#route-drawing .place").evaluateAll((groups) =>
                Object.fromEntries(
                    groups.map((group) => {
                        const mark = group.querySelector(".point").getBBox();
                        const box = group.querySelector("text").getBBox();
                        return [
                            group.dataset.point,
                            {
                                label: group.querySelector("text").textContent,
                                x: mark.x + mark.width / 2,
                                y: mark.y + mark.height / 2,
                                box: [box.x, box.y, box.x + box.width, box.y + box.height],
                            },
                        ];
                    }),
                ),
            );
            const answers = route.keys.split("\r").map(Number);
            assert.equal(
                drawn.departure.label,
                route.departure ?? `(${answers[0]}, ${answers[1]})`,
            );
            assert.equal(
                drawn.destination.label,
                route.destination ?? `(${answers[2]}, ${answers[3]})`,
            );
            assert.equal(drawn.intermediate.label, `(${px}, ${py})`);
            for (const [name, point] of Object.entries(drawn)) {
                for (const at of [point.x, point.y, ...point.box]) {
                    assert.ok(at >= 0 && at <= 400, `${name} drawn at ${at}, outside the drawing`);
                }
            }
            const length = (a, b) => Math.hypot(a.x - b.x, a.y - b.y);
            const legs = [
                length(drawn.departure, drawn.intermediate),
                length(drawn.intermediate, drawn.destination),
            ];
            assert.ok(Math.abs(legs[0] - legs[1]) < 0.02 * legs[0] + 0.01, `legs ${legs}`);
            await page.close();
        });
    }

    // A key is awaited, not waited for in a loop: while waypoint waits, the other panel runs a
    // whole program, and the dialogue then goes on where it was.
    test("the page goes on while waypoint waits for a key", async () => {
        const page = await openPage();
        await typeKeys(page, "0\r0\r");
        await waitForWaypoint(page, "Destination point (x):", "the third prompt");
        await runStanding(page, join(nativeBuild, "standing/jameson.sav"));
        await page.getByRole("tab", { name: "waypoint" }).click();
        await typeKeys(page, "3\r4\r");
        const screen = await waitForWaypoint(page, "Intermediate point", "the results");
        assert.match(screen, /Intermediate point is \[   67,  -47\]/);
        await page.close();
    });

    test("a run that ends in an error draws nothing", async () => {
        const page = await openPage();
        await typeKeys(page, "0\r0\r4042.5\r0\r");
        assert.equal(await waypointEnded(page), "waypoint ended with exit status 215.");
        assert.equal(await page.locator("#route").isHidden(), true);
        assert.equal(await page.locator("#route-drawing *").count(), 0);
        await page.close();
    });
});

describe("standing in the page", () => {
    const maker = join(nativeBuild, "standing/make_savegame");
    const standing = join(nativeBuild, "standing/standing");
    const savegame = savegameMaker(maker, scratch);
    const cases = [
        { file: "jameson.sav", make: () => savegame("jameson.sav", "JAMESON", [250, 300, 100]) },
        // Markup characters and bytes above 0x7F in the commander's name.
        {
            file: "markup.sav",
            make: () => savegame("markup.sav", "$'<b>&#\\xc9\\xfe'", [6000, -1, 20736]),
            glyphs: "<b>&#╔■",
        },
        // DEL, the one byte below 0x80 that is not printable ASCII, has a glyph too.
        {
            file: "delete.sav",
            make: () => savegame("delete.sav", "$'A\\x7f'", [1, 2, 3]),
            glyphs: "A⌂",
        },
        // Control bytes in the name: shown as glyphs, never acted on by the terminal.
        {
            file: "control.sav",
            make: () => savegame("control.sav", "$'\\x1b[2J\\x07\\x01'", [1, 2, 3]),
        },
        { file: "empty.sav", make: () => Buffer.alloc(0) },
        // Larger than what the page hands the program: the same report all the same.
        {
            file: "large.sav",
            make: () =>
                Buffer.concat([
                    savegame("large.sav", "LARGE", [9, 9, 9]),
                    Buffer.alloc(3 << 20, 0xa5),
                ]),
        },
    ];

    for (const savegameCase of cases) {
        test(`the report of ${savegameCase.file}`, async () => {
            const bytes = savegameCase.make();
            writeFileSync(join(scratch, savegameCase.file), bytes);
            const native = spawnSync(standing, [savegameCase.file], { cwd: scratch });
            const page = await openPage();
            await page.getByRole("tab", { name: "standing" }).click();
            await page.locator("#savegame-file").setInputFiles({
                name: savegameCase.file,
                mimeType: "application/octet-stream",
                buffer: bytes,
            });
            await page.locator("#standing-status").filter({ hasText: "exit status" }).waitFor();
            assert.equal(
                await page.locator("#standing-status").textContent(),
                `standing ended with exit status ${native.status}.`,
            );
            const expected = trimScreen(codePage437Lines(native.stdout));
            const screen = await assertSettledScreen(page, "standing-terminal", expected);
            if (savegameCase.glyphs) {
                assert.ok(screen.includes(`Commander ${savegameCase.glyphs}.`), screen);
                assert.equal(await page.locator("#standing-terminal b").count(), 0);
            }
            if (savegameCase.file === "jameson.sav") {
                await page.screenshot({ path: join(screenshots, "standing-panel.png") });
            }
            await page.close();
        });
    }

    test("a savegame dropped on the panel", async () => {
        const bytes = savegame("dropped.sav", "DROPPED", [33, 44, 55]);
        const native = spawnSync(standing, ["dropped.sav"], { cwd: scratch });
        const page = await openPage();
        await page.getByRole("tab", { name: "standing" }).click();
        const drop = await page.evaluateHandle(
            (content) => {
                const transfer = new DataTransfer();
                transfer.items.add(new File([new Uint8Array(content)], "dropped.sav"));
                return transfer;
            },
            [...bytes],
        );
        await page.dispatchEvent("#standing-terminal", "drop", { dataTransfer: drop });
        await page.locator("#standing-status").filter({ hasText: "exit status 0" }).waitFor();
        const expected = trimScreen(codePage437Lines(native.stdout));
        await assertSettledScreen(page, "standing-terminal", expected);
        await page.close();
    });
});

// What the terminal shows for output bytes, as the game's DOS screen shows them: the test's own
// table of the glyphs its savegames use, every other byte printable ASCII.
const kGlyphs = new Map([
    [0x1b, "←"],
    [0x07, "•"],
    [0x01, "☺"],
    [0xc9, "╔"],
    [0xfe, "■"],
    [0x7f, "⌂"],
]);
function codePage437Lines(bytes) {
    return Array.from(bytes, (byte) => {
        if (byte === 0x0a) return "\n";
        if (byte >= 0x20 && byte < 0x7f) return String.fromCharCode(byte);
        assert.ok(kGlyphs.has(byte), `no glyph in the test's table for byte ${byte}`);
        return kGlyphs.get(byte);
    })
        .join("")
        .split("\n");
}

test("on a phone-sized screen both panels fit its width", async () => {
    const page = await openPage();
    await page.setViewportSize({ width: 390, height: 844 });
    await page.reload();
    const overflow = () =>
        page.evaluate(
            () => document.documentElement.scrollWidth - document.documentElement.clientWidth,
        );
    await typeKeys(page, "10\r10\r-50\r-80\r");
    const screen = await waitForWaypoint(page, "Intermediate point", "the results");
    assert.match(screen, /Intermediate point is \[ -149,   51\]/);
    assert.equal(await overflow(), 0);
    const terminalWidth = await page.locator("#waypoint-terminal").evaluate((e) => e.scrollWidth);
    assert.ok(terminalWidth <= 390, `the waypoint terminal is ${terminalWidth} px wide`);
    await page.screenshot({ path: join(screenshots, "waypoint-panel-phone.png"), fullPage: true });
    await runStanding(page, {
        name: "jameson.sav",
        mimeType: "application/octet-stream",
        buffer: readFileSync(join(nativeBuild, "standing/jameson.sav")),
    });
    assert.equal(await overflow(), 0);
    await page.screenshot({ path: join(screenshots, "standing-panel-phone.png"), fullPage: true });
    await page.close();
});

// At 320 CSS px (a small phone, or 1280 at 400 % zoom) neither panel scrolls the page sideways.
test("at 320 px wide the page does not scroll sideways", async () => {
    const page = await openPage();
    await page.setViewportSize({ width: 320, height: 640 });
    await page.reload();
    await waitForFirstPrompt(page);
    const overflow = () =>
        page.evaluate(() => ({
            page: document.documentElement.scrollWidth - document.documentElement.clientWidth,
            wider: [...document.querySelectorAll("body *")]
                .filter((e) => e.getClientRects().length > 0)
                .filter((e) => e.getBoundingClientRect().right > 320.5)
                .map((e) => e.id || e.tagName),
        }));
    assert.deepEqual(await overflow(), { page: 0, wider: [] }, "waypoint's panel");
    await runStanding(page, join(nativeBuild, "standing/jameson.sav"));
    const standing = await overflow();
    assert.equal(standing.page, 0, JSON.stringify(standing));
    assert.ok(!standing.wider.includes("savegame-file"), JSON.stringify(standing));
    await page.screenshot({ path: join(screenshots, "standing-panel-320.png"), fullPage: true });
    await page.close();
});

// A route link opened or changed while standing's panel is shown is waypoint's: its tab shows,
// with the link's run.
test("a route link opened on standing's tab shows waypoint's", async () => {
    const page = await openPage();
    await waitForFirstPrompt(page);
    await page.getByRole("tab", { name: "standing" }).click();
    await page.evaluate(() => (location.hash = "#waypoint=0,0,3,4"));
    await page.locator("#panel-waypoint").waitFor({ state: "visible" });
    assert.equal(await page.locator("#panel-standing").isHidden(), true);
    assert.equal(await page.locator("#tab-waypoint").getAttribute("aria-selected"), "true");
    const screen = await waitForWaypoint(page, "Intermediate point", "the link's results");
    assert.match(screen, /Intermediate point is \[   67,  -47\]/);
    await page.close();
});

// An arrow key on the tab row shows the next panel and leaves the focus on the row, so that the
// next arrow key goes on along the tabs; a click on a tab hands the focus to its terminal.
test("the tabs: arrow keys keep the focus on the tab row, a click gives it to waypoint's terminal", async () => {
    const page = await openPage();
    await waitForFirstPrompt(page);
    const shown = () =>
        page.evaluate(() =>
            [...document.querySelectorAll('[role="tabpanel"]')]
                .filter((p) => !p.hidden)
                .map((p) => p.id),
        );
    const holdsFocus = (id) =>
        page.evaluate((id) => document.getElementById(id).contains(document.activeElement), id);
    await page.locator("#tab-waypoint").focus();
    for (const [key, panel, tab] of [
        ["ArrowRight", "panel-standing", "tab-standing"],
        ["ArrowRight", "panel-waypoint", "tab-waypoint"],
        ["ArrowLeft", "panel-standing", "tab-standing"],
        ["ArrowLeft", "panel-waypoint", "tab-waypoint"],
        // Home and End: the first tab and the last.
        ["End", "panel-standing", "tab-standing"],
        ["End", "panel-standing", "tab-standing"],
        ["Home", "panel-waypoint", "tab-waypoint"],
    ]) {
        await page.keyboard.press(key);
        assert.deepEqual(await shown(), [panel], key);
        assert.equal(await holdsFocus(tab), true, `${key}: the focus left ${tab}`);
    }
    // standing's terminal is a report to read: the focus stays on the tab.
    await page.getByRole("tab", { name: "standing" }).click();
    assert.equal(await holdsFocus("standing-terminal"), false);
    assert.equal(await holdsFocus("tab-standing"), true);
    // Back on waypoint by a click, a key typed goes to its dialogue, which has had none.
    await page.getByRole("tab", { name: "waypoint" }).click();
    assert.equal(await holdsFocus("waypoint-terminal"), true);
    await typeKeys(page, "7");
    await waitForScreen(
        page,
        "waypoint-terminal",
        (s) => /\(x\):\n7$/.test(s),
        "the typed 7 alone after the first prompt",
    );
    await page.close();
});

// The terminal widget's MIT notice travels with it: at the head of its inlined script, and as
// the page's licence note, shown as text after the project's own licence.
test("the page carries the project's licence and the terminal widget's notice", async () => {
    const licence = readFileSync(npmFile("@xterm/xterm", "LICENSE"), "utf8").trimEnd();
    const ownLicence = readFileSync(new URL("../../LICENSE", import.meta.url), "utf8").trimEnd();
    assert.match(licence, /^Copyright/);
    assert.match(licence, /Permission is hereby granted/);
    assert.match(ownLicence, /Copyright \(c\) 2026 the Starwake tools authors/);
    const page = await openPage();
    await page.locator("#licences summary").click();
    const notes = page.locator("#licences pre");
    assert.equal(await notes.count(), 4);
    assert.equal(await notes.nth(0).isVisible(), true);
    assert.equal(await notes.nth(0).textContent(), ownLicence);
    assert.equal(await notes.nth(1).textContent(), licence);
    const names = page.locator("#licences h2");
    assert.match(await names.nth(0).textContent(), /^Starwake tools \d+\.\d+ \(MIT\)$/);
    assert.match(await names.nth(1).textContent(), /^@xterm\/xterm \d/);
    // The compiler's runtime and libraries, with the licence texts from the building system.
    const runtime = await notes.nth(2).textContent();
    for (const part of ["Emscripten", "musl", "libc++", "LLVM Exceptions", "Apache License"]) {
        assert.ok(runtime.includes(part), `the runtime notice names no ${part}`);
    }
    // The release's notes: its entry of CHANGELOG.md.
    assert.match(await notes.nth(3).textContent(), /^## \[\d+\.\d+\] - \d{4}-\d\d-\d\d\n/);
    const scripts = await page.evaluate(() => [...document.scripts].map((script) => script.text));
    // The script that holds the widget's code: the one that makes its hidden input textarea.
    const widget = scripts.filter((text) => text.includes("xterm-helper-textarea"));
    assert.equal(widget.length, 1);
    const comment = /^\/\*!([\s\S]*?)\*\//.exec(widget[0]);
    assert.ok(comment, "the widget's script does not start with a kept comment");
    const commented = comment[1].split("\n").map((line) => line.replace(/^ \*( |$)/, ""));
    assert.ok(commented.join("\n").includes(licence), comment[1]);
    await page.close();
});

// The page's code keeps its names to itself: after both programs have run, the window holds
// only what a blank page's does, the programs' two module factories and the compiled
// WebAssembly that the first script hands to the page's.
test("the page puts nothing on the window but the programs' loaders need", async () => {
    const names = (page) => page.evaluate(() => Object.getOwnPropertyNames(window));
    // A blank page from disk, as the page is, so that the browser offers it the same names.
    writeFileSync(blankPath, "<!DOCTYPE html><title>Blank</title>");
    const blank = await context.newPage();
    await blank.goto(blankUrl);
    const standard = new Set(await names(blank));
    await blank.close();
    const page = await openPage();
    await waitForFirstPrompt(page);
    await runStanding(page, join(nativeBuild, "standing/jameson.sav"));
    const added = (await names(page)).filter((name) => !standard.has(name)).sort();
    assert.deepEqual(added, ["createStanding", "createWaypoint", "starwakeCompiledWasm"]);
    await page.close();
});

test("the page asks for nothing but itself, and breaks no rule of its policy", () => {
    assert.ok(requests.length > 0);
    assert.deepEqual(
        requests.filter((url) => url !== pageUrl && url !== blankUrl),
        [],
    );
    assert.deepEqual(problems, []);
});
