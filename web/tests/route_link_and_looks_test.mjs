// The page's route link, its drawing's legend and marks, and its looks (light, dark, print, less
// motion, the text size), in Debian's Chromium from disk as the other page tests. The route
// link's runs are compared with the native waypoint on a real terminal, as typed runs are.
// Screenshots of the light and the printed page are saved beside the others.
//
// Environment: as page_test.mjs (STARWAKE_PAGE, STARWAKE_NATIVE_BUILD, STARWAKE_CHROMIUM,
// STARWAKE_SCREENSHOTS).

import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { chromium, launchOptions, pageTestEnvironment } from "./browser.mjs";
import { nativeTerminalRun } from "./native_terminal.mjs";
import {
    assertSettledScreen,
    collectProblems,
    eventually,
    typeKeys,
    waitForFirstPrompt,
    waitForScreen,
    waitForWaypoint,
    waypointEnded,
} from "./page_driver.mjs";

const { pageUrl, nativeBuild, screenshots } = pageTestEnvironment();
const waypoint = join(nativeBuild, "waypoint/waypoint");

const scratch = mkdtempSync(join(tmpdir(), "starwake-looks-"));
let context;
const requests = [];
const problems = [];

before(async () => {
    context = await chromium().launchPersistentContext(join(scratch, "profile"), {
        ...launchOptions(process.env.STARWAKE_CHROMIUM),
        viewport: { width: 1280, height: 860 },
        permissions: ["clipboard-read", "clipboard-write"],
    });
    context.on("request", (request) => requests.push(request.url()));
});

after(async () => {
    await context?.close();
    rmSync(scratch, { recursive: true, force: true });
});

async function openPage(address = pageUrl, media = {}) {
    const page = await context.newPage();
    collectProblems(page, problems);
    await page.emulateMedia({ colorScheme: "dark", reducedMotion: "no-preference", ...media });
    await page.goto(address);
    return page;
}

test("the route link 0,0,3,4 types the distance example", async () => {
    const native = await nativeTerminalRun(waypoint, "0\r0\r3\r4\r", {
        until: "Intermediate point",
    });
    const page = await openPage(`${pageUrl}#waypoint=0,0,3,4`);
    await waitForWaypoint(page, "Intermediate point", "the results");
    await assertSettledScreen(page, "waypoint-terminal", native.screen);
    await page.close();
});

// The link's answers are keys the program reads as typed, so a bad one is its own error; and
// a hostile fragment is only ever typed: no markup, no control key, no element of its own.
for (const [name, fragment, keys] of [
    ["abc", "abc", "abc\r"],
    // An escaped comma belongs to its answer.
    ["1%2C5,0,0,0", "1%2C5,0,0,0", "1,5\r"],
    [
        "markup and control characters",
        "%3Cimg%20src=x%20onerror=alert(1)%3E%1B%5B2J%0D,1",
        "<img src=x onerror=alert(1)>[2J\r",
    ],
]) {
    test(`the route link ${name} gives the error typing it gives`, async () => {
        const native = await nativeTerminalRun(waypoint, keys);
        const page = await openPage(`${pageUrl}#waypoint=${fragment}`);
        assert.equal(
            await waypointEnded(page),
            `waypoint ended with exit status ${native.status}.`,
        );
        assert.equal(native.status, 106);
        await assertSettledScreen(page, "waypoint-terminal", native.screen);
        assert.equal(await page.locator("img").count(), 0);
        assert.equal(await page.locator("#route-link").isHidden(), true);
        await page.close();
    });
}

// A link opened on the page already open, while a run waits at its final pause: a fresh run
// of the new route, which the run it replaced leaves alone as it ends (the terminal still
// takes keys, no status is shown).
test("a route link opened on an open page replaces the run going on", async () => {
    const native = await nativeTerminalRun(waypoint, "0\r0\r3\r4\r", {
        until: "Intermediate point",
    });
    const page = await openPage(`${pageUrl}#waypoint=1,1,1,1`);
    await waitForWaypoint(page, "Intermediate", "results");
    await page.evaluate(() => (location.hash = "#waypoint=0,0,3"));
    await waitForScreen(page, "waypoint-terminal", (s) => s.endsWith("(y):"), "the last prompt");
    await page.waitForTimeout(200);
    assert.equal(await page.locator("#waypoint-end").isHidden(), true);
    assert.equal(await page.locator("#waypoint-status").textContent(), "");
    await typeKeys(page, "4\r");
    await waitForWaypoint(page, "Intermediate", "results");
    await assertSettledScreen(page, "waypoint-terminal", native.screen);
    await page.close();
});

test("a finished run offers its link, which types the same run", async () => {
    const page = await openPage();
    await waitForFirstPrompt(page);
    // Edited answers: the link holds what the program read.
    await typeKeys(page, "-1000\r 200 light years\r\r1599");
    for (const key of ["Backspace", "Backspace", "Backspace"]) await page.keyboard.press(key);
    await typeKeys(page, "500\r-700\r");
    const screen = await waitForWaypoint(page, "Intermediate point", "results");
    assert.equal(await page.locator("#route-link").isHidden(), true);
    await page.keyboard.press("Enter");
    assert.equal(await waypointEnded(page), "waypoint ended with exit status 0.");
    await page.getByRole("button", { name: "Link to this route" }).click();
    const link = `${pageUrl}#waypoint=-1000,200,1500,-700`;
    await page.locator("#route-link-note").filter({ hasText: link }).waitFor();
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link);

    const native = await nativeTerminalRun(waypoint, "-1000\r200\r1500\r-700\r", {
        until: "Intermediate point",
    });
    const again = await openPage(link);
    await waitForWaypoint(again, "Intermediate point", "the link's results");
    const linked = await assertSettledScreen(again, "waypoint-terminal", native.screen);
    // The same route as the typed run: only the answers' echo differs.
    const results = (text) => text.split("\n").slice(-2);
    assert.deepEqual(results(linked), results(screen));
    // Run again starts a plain run, which offers no link until it has finished.
    await again.keyboard.press("Enter");
    assert.equal(await waypointEnded(again), "waypoint ended with exit status 0.");
    await again.getByRole("button", { name: "Run again" }).click();
    assert.equal(await again.locator("#route-link").isHidden(), true);
    await page.close();
    await again.close();
});

// Relative luminance and contrast ratio, as WCAG defines them, of CSS rgb() colours.
function luminance(colour) {
    const [r, g, b] = colour
        .match(/[\d.]+/g)
        .slice(0, 3)
        .map((c) => {
            const v = Number(c) / 255;
            return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
        });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}
const contrast = (a, b) => {
    const [high, low] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (high + 0.05) / (low + 0.05);
};

// What the drawing shows of each point: its mark's element and fill, against the drawing's
// background, and which element is on top at the mark's edge and centre and at its label.
async function drawing(page) {
    await page.locator("#route").waitFor({ state: "visible" });
    return page.locator("#route-drawing").evaluate((svg) => {
        const background = getComputedStyle(svg).backgroundColor;
        const on = (x, y) => {
            const box = svg.getBoundingClientRect();
            const scale = box.width / 400;
            return document.elementFromPoint(box.x + x * scale, box.y + y * scale);
        };
        return [...svg.querySelectorAll(".place")].map((group) => {
            const mark = group.querySelector(".point");
            const b = mark.getBBox();
            const [cx, cy] = [b.x + b.width / 2, b.y + b.height / 2];
            const label = group.querySelector("text");
            const l = label.getBBox();
            return {
                name: group.dataset.point,
                shape: mark.tagName,
                fill: getComputedStyle(mark).fill,
                background,
                // A point of the mark that a smaller mark on the same place leaves free: a
                // square's corner, a diamond's top, a circle's centre.
                edgeShows:
                    on(
                        mark.tagName === "rect" ? b.x + 1.5 : cx,
                        mark.tagName === "circle" ? cy : b.y + 1.5,
                    ) === mark,
                labelShows: on(l.x + l.width / 2, l.y + l.height / 2)?.closest("text") === label,
            };
        });
    });
}

// The page's other tests show the light theme, the browser's default; this one keeps the dark.
for (const [scheme, shot] of [
    ["dark", "waypoint-panel-dark.png"],
    ["light", null],
]) {
    test(`the drawing's marks in the ${scheme} theme: three shapes, each seen and legible`, async () => {
        const page = await openPage(`${pageUrl}#waypoint=0,0,3,4`, { colorScheme: scheme });
        const points = await drawing(page);
        assert.deepEqual(points.map((p) => [p.name, p.shape]).sort(), [
            ["departure", "circle"],
            ["destination", "rect"],
            ["intermediate", "polygon"],
        ]);
        for (const point of points) {
            const ratio = contrast(point.fill, point.background);
            assert.ok(ratio >= 3, `the ${point.name} mark's contrast is ${ratio.toFixed(2)}`);
            assert.ok(point.edgeShows && point.labelShows, JSON.stringify(point));
        }
        const legend = await page.locator("#route-legend li").allTextContents();
        assert.deepEqual(legend, [
            "departure",
            "destination",
            "intermediate point",
            "straight route (the distance)",
            "the two equal legs",
        ]);
        // The legend's marks are the drawing's own.
        const samples = await page
            .locator("#route-legend li svg > *")
            .evaluateAll((marks) => marks.map((m) => `${m.tagName} ${m.getAttribute("class")}`));
        assert.deepEqual(samples, [
            "circle point departure",
            "rect point destination",
            "polygon point intermediate",
            "line straight",
            "line leg",
        ]);
        if (shot) await page.screenshot({ path: join(screenshots, shot) });
        await page.close();
    });
}

// Points that coincide on the drawing: each mark still shows, and no label lies under a mark.
for (const [name, keys] of [
    ["(-0.4, 1e30) to (0.1, 1e30)", "-0.4\r1e30\r0.1\r1e30\r"],
    ["a route from a point to itself", "5\r5\r5\r5\r"],
]) {
    test(`the drawing of ${name}: every mark and label shows`, async () => {
        const page = await openPage();
        await waitForFirstPrompt(page);
        await typeKeys(page, keys);
        for (const point of await drawing(page)) {
            assert.ok(point.edgeShows, `the ${point.name} mark is covered`);
            assert.ok(point.labelShows, `the ${point.name} label is covered`);
        }
        await page.close();
    });
}

const colours = (page) =>
    page.evaluate(() => {
        const style = (selector, property) =>
            getComputedStyle(document.querySelector(selector))[property];
        return {
            page: style("html", "backgroundColor"),
            text: style("html", "color"),
            terminal: style("#waypoint-terminal .xterm-scrollable-element", "backgroundColor"),
            terminalText: style("#waypoint-terminal .xterm-rows", "color"),
        };
    });

test("the light and the dark theme follow the system's scheme, terminals included", async () => {
    const page = await openPage();
    await waitForFirstPrompt(page);
    const dark = await colours(page);
    assert.ok(luminance(dark.page) < 0.05 && luminance(dark.terminal) < 0.05, dark);
    assert.ok(contrast(dark.terminal, dark.terminalText) >= 7, dark);
    // A change of the system's scheme reaches the open terminal too.
    await page.emulateMedia({ colorScheme: "light" });
    const lightened = (at) => luminance(at.page) > 0.8 && luminance(at.terminal) > 0.8;
    const light = await eventually(page, () => colours(page), lightened, "the light scheme");
    assert.ok(luminance(light.page) > 0.8 && luminance(light.terminal) > 0.8, light);
    assert.ok(contrast(light.terminal, light.terminalText) >= 7, light);
    assert.ok(contrast(light.page, light.text) >= 7, light);
    await page.close();
});

test("printed: the terminal and the drawing in black on white, no controls", async () => {
    const page = await openPage(`${pageUrl}#waypoint=0,0,3,4`);
    await drawing(page);
    await page.emulateMedia({ media: "print" });
    const printed = await page.evaluate(() => {
        const colour = (element, property) => getComputedStyle(element)[property];
        const visible = (element) => element.getClientRects().length > 0;
        const rows = document.querySelector("#waypoint-terminal .xterm-rows");
        return {
            controls: [...document.querySelectorAll("button, select, input")].filter(visible)
                .length,
            text: [...rows.querySelectorAll("span")].map((s) => colour(s, "color")),
            rows: colour(rows, "color"),
            terminal: colour(document.querySelector("#waypoint-terminal"), "backgroundColor"),
            drawing: colour(document.querySelector("#route-drawing"), "backgroundColor"),
            marks: [...document.querySelectorAll("#route-drawing .point")].map((m) =>
                colour(m, "fill"),
            ),
            legs: [
                ...document.querySelectorAll("#route-drawing .leg, #route-drawing .straight"),
            ].map((m) => colour(m, "stroke")),
            labels: [...document.querySelectorAll("#route-drawing text")].map((m) =>
                colour(m, "fill"),
            ),
        };
    });
    assert.equal(printed.controls, 0);
    const black = "rgb(0, 0, 0)";
    const white = "rgb(255, 255, 255)";
    for (const text of [printed.rows, ...printed.text]) assert.equal(text, black);
    assert.equal(printed.terminal, white);
    assert.equal(printed.drawing, white);
    for (const ink of [...printed.marks, ...printed.legs, ...printed.labels]) {
        assert.equal(ink, black);
    }
    await page.screenshot({ path: join(screenshots, "waypoint-panel-print.png"), fullPage: true });
    await page.close();
});

// On paper a terminal is one frame holding one copy of each line (none from the text kept for
// screen readers), all of it: standing's 80 columns are not cut at the box's edge.
test("printed: each terminal's lines once, in one frame, nothing cut off", async () => {
    const page = await openPage(`${pageUrl}#waypoint=0,0,3,4`);
    await drawing(page);
    await page.getByRole("tab", { name: "standing" }).click();
    await page.locator("#savegame-file").setInputFiles(join(nativeBuild, "standing/jameson.sav"));
    await page.locator("#standing-status").filter({ hasText: "exit status 0" }).waitFor();
    const printed = (id, line) =>
        page.evaluate(
            ([id, line]) => {
                const box = document.getElementById(id);
                const shown = (element) =>
                    element.getClientRects().length > 0 &&
                    !/rgba\(.*, 0\)|transparent/.test(getComputedStyle(element).color);
                const inside = [box, ...box.querySelectorAll("*")];
                const framed = (style) =>
                    parseFloat(style.borderTopWidth) > 0 ||
                    style.outlineStyle !== "none" ||
                    style.boxShadow !== "none";
                const frames = inside.filter(
                    (element) =>
                        element.getClientRects().length > 0 &&
                        !element.matches("textarea") &&
                        framed(getComputedStyle(element)),
                ).length;
                const copies = inside.filter(
                    (element) =>
                        [...element.childNodes].some(
                            (node) =>
                                node.nodeType === 3 &&
                                node.textContent.replace(/\u00a0/g, " ").includes(line),
                        ) && shown(element),
                ).length;
                const rows = box.querySelector(".xterm-rows").getBoundingClientRect();
                const frame = box.getBoundingClientRect();
                return { frames, copies, cut: rows.right > frame.right + 0.5 };
            },
            [id, line],
        );
    const ofEach = { frames: 1, copies: 1, cut: false };
    // Each tab printed, in either scheme (the tab row is not printed: it is chosen on screen).
    const printTab = async (name, colorScheme) => {
        await page.emulateMedia({ media: "screen", colorScheme });
        await page.getByRole("tab", { name }).click();
        await page.emulateMedia({ media: "print", colorScheme });
    };
    for (const colorScheme of ["dark", "light"]) {
        await printTab("standing", colorScheme);
        assert.deepEqual(await printed("standing-terminal", "Req. Kills"), ofEach, colorScheme);
        if (colorScheme === "light") {
            const path = join(screenshots, "standing-panel-print.png");
            await page.screenshot({ path, fullPage: true });
        }
        await printTab("waypoint", colorScheme);
        const line = "Departure point (x):";
        assert.deepEqual(await printed("waypoint-terminal", line), ofEach, colorScheme);
    }
    await page.close();
});

// No line of the drawing, the dashed straight route or a leg, runs through a label, on routes
// whose lines once did: nearly equal points far out, routes along an axis.
for (const fragment of [
    "12345.678,-98765.4321,12345.679,-98765.43",
    "0,0,0,0",
    "0,0,3,0",
    "0,0,3,4",
]) {
    test(`the drawing of ${fragment}: no line through a label`, async () => {
        const page = await openPage(`${pageUrl}#waypoint=${fragment}`);
        await drawing(page);
        const struck = await page.locator("#route-drawing").evaluate((svg) => {
            const lines = [...svg.querySelectorAll(".leg, .straight")];
            const struck = [];
            for (const label of svg.querySelectorAll(".place text")) {
                const box = label.getBBox();
                for (const line of lines) {
                    const [x1, y1, x2, y2] = ["x1", "y1", "x2", "y2"].map((a) =>
                        Number(line.getAttribute(a)),
                    );
                    for (let i = 0; i <= 1000; ++i) {
                        const x = x1 + ((x2 - x1) * i) / 1000;
                        const y = y1 + ((y2 - y1) * i) / 1000;
                        const inside =
                            x > box.x &&
                            x < box.x + box.width &&
                            y > box.y &&
                            y < box.y + box.height;
                        if (inside) {
                            struck.push(
                                `${line.getAttribute("class")} through ${label.textContent}`,
                            );
                            break;
                        }
                    }
                }
            }
            return struck;
        });
        assert.deepEqual(struck, []);
        await page.close();
    });
}

test("with less motion asked for, the cursor does not blink", async () => {
    const blinking = (page) =>
        page.locator("#waypoint-terminal .xterm-cursor-blink, #waypoint-terminal .xterm-cursor");
    const still = await openPage(pageUrl, { reducedMotion: "reduce" });
    await waitForFirstPrompt(still);
    await still.locator("#waypoint-terminal .xterm-cursor").waitFor();
    assert.equal(await still.locator("#waypoint-terminal .xterm-cursor-blink").count(), 0);
    await still.close();
    const moving = await openPage();
    await waitForFirstPrompt(moving);
    await blinking(moving).first().waitFor();
    assert.equal(await moving.locator("#waypoint-terminal .xterm-cursor-blink").count(), 1);
    // Asked for while the page is open: the cursor stops.
    await moving.emulateMedia({ reducedMotion: "reduce" });
    const blinks = () => moving.locator("#waypoint-terminal .xterm-cursor-blink").count();
    await eventually(moving, blinks, 0, "a blinking cursor under reduced motion");
    await moving.close();
});

test("the text size control sizes both terminals, for the page's life only", async () => {
    const page = await openPage();
    await waitForFirstPrompt(page);
    const rowHeight = (terminal) =>
        page
            .locator(`#${terminal} .xterm-rows > div`)
            .first()
            .evaluate((row) => row.offsetHeight);
    const before = await rowHeight("waypoint-terminal");
    await page.getByLabel("Terminal text size").selectOption("24");
    const taller = (height) => height > before * 1.4;
    const after = await eventually(page, () => rowHeight("waypoint-terminal"), taller, "rows");
    assert.ok(after > before * 1.4, `rows ${before} px, then ${after} px`);
    // The dialogue goes on, the same.
    await page.locator("#waypoint-terminal").click();
    await typeKeys(page, "0\r0\r3\r4\r");
    const screen = await waitForWaypoint(page, "Intermediate", "results");
    assert.match(screen, /Intermediate point is \[ {3}67, {2}-47\]/);
    // standing's terminal, opened later, takes the chosen size.
    await page.getByRole("tab", { name: "standing" }).click();
    await page.locator("#standing-terminal .xterm-rows > div").first().waitFor();
    await eventually(page, () => rowHeight("standing-terminal"), after, "standing's rows");
    assert.deepEqual(
        await page.evaluate(() => [localStorage.length, sessionStorage.length, document.cookie]),
        [0, 0, ""],
    );
    await page.reload();
    assert.equal(await page.getByLabel("Terminal text size").inputValue(), "15");
    await page.close();
});

test("these pages asked for nothing but the page, and broke no rule of its policy", () => {
    assert.ok(requests.length > 0);
    assert.deepEqual(
        requests.filter((url) => url.replace(/#.*$/, "") !== pageUrl),
        [],
    );
    assert.deepEqual(problems, []);
});
