// The page around the programs, in a real browser (Debian's Chromium, headless, driven by
// playwright-core) as players meet it: by keyboard alone, with a screen reader, copying and
// pasting, dropping what is not a savegame, on a phone's touch screen; and checked by axe-core
// at desktop and phone sizes in both colour schemes. Wherever a program's screen or report is
// involved it is compared with the native program's, as page_test.mjs compares them.
//
// Environment: as page_test.mjs (STARWAKE_PAGE, STARWAKE_NATIVE_BUILD, STARWAKE_CHROMIUM).

import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { npmFile } from "../tools/npm_packages.mjs";
import { chromium, launchOptions, pageTestEnvironment } from "./browser.mjs";
import { nativeTerminalRun } from "./native_terminal.mjs";
import {
    assertSettledScreen,
    collectProblems,
    eventually,
    savegameMaker,
    screenText,
    settledScreen,
    trimScreen,
    typeKeys,
    waitForFirstPrompt,
    waitForText,
    waypointEnded,
} from "./page_driver.mjs";

const { pageUrl, nativeBuild, screenshots } = pageTestEnvironment();
const waypoint = join(nativeBuild, "waypoint/waypoint");
const standing = join(nativeBuild, "standing/standing");
const maker = join(nativeBuild, "standing/make_savegame");

const scratch = mkdtempSync(join(tmpdir(), "starwake-page-access-"));
let browser;
const requests = [];
const problems = [];

const desktop = { viewport: { width: 1280, height: 860 } };
const phone = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };

before(async () => {
    browser = await chromium().launch(launchOptions(process.env.STARWAKE_CHROMIUM));
});

after(async () => {
    await browser?.close();
    rmSync(scratch, { recursive: true, force: true });
});

// A fresh page in a context of its own (`options`: its viewport, touch), its requests, script
// errors and policy reports collected.
async function openPage(options = desktop) {
    const context = await browser.newContext(options);
    context.on("request", (request) => requests.push(request.url()));
    const page = await context.newPage();
    collectProblems(page, problems);
    await page.goto(pageUrl);
    await waitForFirstPrompt(page);
    return page;
}

const closePage = (page) => page.context().close();

// Copy and paste: the page's origin may read and write the clipboard.
async function openClipboardPage(options = desktop) {
    const page = await openPage(options);
    await page.context().grantPermissions(["clipboard-read", "clipboard-write"]);
    return page;
}
const clipboard = (page) => page.evaluate(() => navigator.clipboard.readText());

const focusIn = (page, id) =>
    page.evaluate((id) => document.getElementById(id).contains(document.activeElement), id);
const focused = (page) => page.evaluate(() => document.activeElement.id);

// A savegame by the project's generator, in the scratch folder.
const savegame = savegameMaker(maker, scratch);

// The native standing's output on NAME in the scratch folder, as a UTF-8 terminal shows it.
function nativeReport(name) {
    const native = spawnSync(standing, [name], { cwd: scratch });
    const rows = native.stdout.toString("utf8").split("\n");
    return { bytes: native.stdout, status: native.status, screen: trimScreen(rows) };
}

async function showStanding(page) {
    await page.getByRole("tab", { name: "standing" }).click();
    await waitForText(page, "standing-terminal", "Choose a savegame file");
}

async function chooseSavegame(page, name, buffer) {
    await page.locator("#savegame-file").setInputFiles({
        name,
        mimeType: "application/octet-stream",
        buffer,
    });
    await page.locator("#standing-status").filter({ hasText: "exit status" }).waitFor();
}

async function standingEnded(page, status) {
    await page
        .locator("#standing-status")
        .filter({ hasText: `exit status ${status}` })
        .waitFor();
}

describe("the keyboard", () => {
    test("Shift+Tab and F6 leave waypoint's terminal; Tab and Esc stay the program's", async () => {
        const page = await openPage();
        const help = await page.locator("#waypoint-help").textContent();
        for (const key of ["Shift+Tab", "F6", "Tab", "Esc", "Enter"]) {
            assert.ok(help.includes(key), `the help beside the terminal names no ${key}`);
        }
        assert.equal(await focusIn(page, "waypoint-terminal"), true);
        // Tab and Esc are the dialogue's: ignored by it (Tab) and erasing the line (Esc).
        await typeKeys(page, "12");
        await page.keyboard.press("Tab");
        await page.keyboard.press("Escape");
        assert.equal(await focusIn(page, "waypoint-terminal"), true);
        await typeKeys(page, "0\r");
        await waitForText(page, "waypoint-terminal", "Departure point (y):");
        // Shift+Tab: back to the tab row; Tab: the terminal's box; Enter: into the terminal.
        await page.keyboard.press("Shift+Tab");
        assert.equal(await focused(page), "tab-waypoint");
        await page.keyboard.press("Tab");
        assert.equal(await focused(page), "waypoint-terminal");
        await page.keyboard.press("Enter");
        assert.equal(await focusIn(page, "waypoint-terminal"), true);
        assert.notEqual(await focused(page), "waypoint-terminal");
        // F6: on to the page's next control, Stop while the run goes on.
        await page.keyboard.press("F6");
        assert.equal(await focused(page), "waypoint-stop");
        // A click goes back in, and the dialogue goes on where it was: the Enter on the box
        // typed nothing into it.
        await page.locator("#waypoint-terminal .xterm-screen").click();
        await typeKeys(page, "0\r3\r4\r\r");
        assert.equal(await waypointEnded(page), "waypoint ended with exit status 0.");
        const native = await nativeTerminalRun(waypoint, "12\t\x1b0\r0\r3\r4\r\r");
        await assertSettledScreen(page, "waypoint-terminal", native.screen);
        // The run over, Tab is no longer the program's: it reaches Run again, which runs.
        assert.equal(await focusIn(page, "waypoint-terminal"), true);
        await page.keyboard.press("Tab");
        assert.equal(await focused(page), "waypoint-again");
        await page.keyboard.press("Enter");
        await waitForFirstPrompt(page);
        assert.equal(await page.locator("#waypoint-end").isHidden(), true);
        await closePage(page);
    });

    // An input method or dictation inserts text with no key pressed for it: that text is
    // typed, also after a key that typed nothing of its own has come up.
    test("text inserted without a key is typed, after a key or not", async () => {
        const page = await openPage();
        await page.keyboard.press("ArrowLeft");
        await page.keyboard.insertText("5");
        await page.keyboard.press("Enter");
        await waitForText(page, "waypoint-terminal", "Departure point (y):");
        await page.keyboard.insertText("7");
        await page.keyboard.press("Enter");
        await waitForText(page, "waypoint-terminal", "Destination point (x):");
        const screen = await screenText(page, "waypoint-terminal");
        assert.match(screen, /\(x\):\n5\nDeparture point \(y\):\n7\nDestination/);
        await closePage(page);
    });

    // The report's box is a stop of the Tab order (to scroll it by keyboard); the widget in it
    // takes no keys and never the focus.
    test("standing's terminal takes no keys: the tab row leads to the file button, then the report", async () => {
        const page = await openPage();
        await showStanding(page);
        const widgetFocused = () =>
            page.evaluate(() =>
                document
                    .querySelector("#standing-terminal .xterm")
                    .contains(document.activeElement),
            );
        assert.equal(await focusIn(page, "standing-terminal"), false);
        await page.locator("#standing-terminal").click();
        assert.equal(await widgetFocused(), false);
        await page.locator("#tab-standing").focus();
        await page.keyboard.press("Tab");
        assert.equal(await focused(page), "savegame-file");
        await page.keyboard.press("Tab");
        assert.equal(await focused(page), "standing-terminal");
        assert.equal(await widgetFocused(), false);
        await closePage(page);
    });

    // 80 columns on a narrow screen: the report's box scrolls sideways, by the arrow keys too,
    // to its last column.
    for (const width of [640, 375, 320]) {
        test(`standing's report at ${width} px: the keyboard scrolls it to its last column`, async () => {
            savegame("narrow.sav", "JAMESON");
            const page = await openPage({ viewport: { width, height: 700 } });
            await showStanding(page);
            await chooseSavegame(page, "narrow.sav", readFileSync(join(scratch, "narrow.sav")));
            await waitForText(page, "standing-terminal", "Elite Fed rate");
            await page.locator("#savegame-file").focus();
            await page.keyboard.press("Tab");
            assert.equal(await focused(page), "standing-terminal");
            const edges = () =>
                page.evaluate(() => {
                    const box = document.getElementById("standing-terminal");
                    const heading = [...box.querySelectorAll(".xterm-rows span")].find((s) =>
                        s.textContent.includes("Kills"),
                    );
                    return {
                        kills: heading.getBoundingClientRect().right,
                        box: box.getBoundingClientRect().right,
                        page:
                            document.documentElement.scrollWidth -
                            document.documentElement.clientWidth,
                    };
                });
            for (let i = 0; i < 30; ++i) await page.keyboard.press("ArrowRight");
            const shown = (at) => at.kills <= at.box + 0.5;
            const at = await eventually(page, edges, shown, "the last column in view");
            assert.equal(at.page, 0, JSON.stringify(at));
            await closePage(page);
        });
    }
});

// The accessibility tree of `selector` once it holds all of `texts` (the widget fills its
// rows there a moment after it draws them).
async function accessibilityTree(page, selector, texts) {
    let tree = "";
    for (let tries = 0; tries < 400; ++tries) {
        tree = await page.locator(selector).ariaSnapshot();
        if (texts.every((text) => tree.includes(text))) return tree;
        await page.waitForTimeout(25);
    }
    const missing = texts.filter((text) => !tree.includes(text));
    assert.fail(`the accessibility tree has no ${missing.join(", ")}:\n${tree}`);
}

describe("screen readers", () => {
    // The accessibility tree holds what the terminal shows, and the log region each line.
    test("the prompts, the answers, a run-time error report and the status are told", async () => {
        const page = await openPage();
        await typeKeys(page, "0\r12abc\r");
        assert.equal(await waypointEnded(page), "waypoint ended with exit status 106.");
        const log = page.getByRole("log", { name: "waypoint's output, line by line" });
        await log.filter({ hasText: "Runtime error 106" }).waitFor({ state: "attached" });
        const told = await log.locator("p").allTextContents();
        assert.deepEqual(told.slice(1), [
            "Departure point (x):",
            "0",
            "Departure point (y):",
            "12abc",
            told.at(-1),
        ]);
        assert.match(told.at(-1), /^Runtime error 106 at [0-9A-F]{4}:[0-9A-F]{4}\.$/);
        await accessibilityTree(page, "#panel-waypoint", [
            "Departure point (y):",
            "12abc",
            told.at(-1),
        ]);
        // The status line is a live region, and holds the status.
        const status = page.getByRole("status").filter({ hasText: "exit status 106" });
        assert.equal(await status.count(), 1);
        await closePage(page);
    });

    // One region speaks each line: the page's log. The widget's own live region is silent,
    // and the status regions hold no line of the dialogue.
    test("each line is told once, by the log region", async () => {
        const page = await openPage();
        await typeKeys(page, "0\r0\r3\r");
        await waitForText(page, "waypoint-terminal", "Destination point (y):");
        const log = page.getByRole("log", { name: "waypoint's output, line by line" });
        await log.filter({ hasText: "Destination point (x):" }).waitFor({ state: "attached" });
        await page.locator("#waypoint-terminal .live-region").waitFor({ state: "attached" });
        const speaking = () =>
            page.evaluate(() => {
                const live = '[aria-live]:not([aria-live="off"]), [role="log"], [role="status"]';
                return [...document.querySelectorAll(live)]
                    .filter((region) => region.textContent.includes("Departure point (y):"))
                    .map((region) => region.id || region.className);
            });
        await eventually(page, speaking, ["waypoint-log"], "the regions that tell a line");
        const widgetRegion = page.locator("#waypoint-terminal .live-region");
        assert.equal(await widgetRegion.getAttribute("aria-live"), "off");
        await closePage(page);
    });

    // Empty answers are line ends the program echoes: 1100 of them fill the widget's
    // scrollback (1000 rows), which drops its oldest; the lines after are told all the same.
    test("lines written after the scrollback is full are told", async () => {
        const page = await openClipboardPage();
        await page.evaluate(() => navigator.clipboard.writeText(`${"\n".repeat(1100)}7\n`));
        await page.keyboard.press("Control+v");
        await waitForText(page, "waypoint-terminal", "Departure point (y):");
        await typeKeys(page, "8\r");
        await waitForText(page, "waypoint-terminal", "Destination point (x):");
        const log = page.getByRole("log", { name: "waypoint's output, line by line" });
        await log.filter({ hasText: "Destination point (x):" }).waitFor({ state: "attached" });
        const told = await log.locator("p").allTextContents();
        assert.deepEqual(told.slice(-5), [
            "Departure point (x):",
            "7",
            "Departure point (y):",
            "8",
            "Destination point (x):",
        ]);
        await closePage(page);
    });

    test("standing's report is told, its summary lines included", async () => {
        savegame("told.sav", "JAMESON");
        const native = nativeReport("told.sav");
        const page = await openPage();
        await showStanding(page);
        await chooseSavegame(page, "told.sav", readFileSync(join(scratch, "told.sav")));
        const log = page.getByRole("log", { name: "standing's report, line by line" });
        await log.filter({ hasText: "Elite Fed rate you" }).waitFor({ state: "attached" });
        const told = await log.locator("p").allTextContents();
        const lines = native.screen.split("\n").filter((line) => line.trim() !== "");
        assert.deepEqual(
            told.map((line) => line.trimEnd()),
            lines,
        );
        // The widget's own rows, and the status line, as the snapshot spaces them.
        const summary = lines.slice(-2).map((line) => line.replace(/ +/g, " "));
        const tree = await accessibilityTree(page, "#panel-standing", summary);
        assert.ok(tree.includes("standing ended with exit status 0."), tree);
        await closePage(page);
    });
});

// The files the file control names.
const chosenFiles = (page) =>
    page.evaluate(() => [...document.getElementById("savegame-file").files].map((f) => f.name));

describe("files that are not one savegame", () => {
    // A real drop, of a real folder, through the browser's own drag and drop.
    async function dropPaths(page, paths, beforeDrop = () => {}) {
        const box = await page.locator("#standing-terminal").boundingBox();
        const at = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
        const cdp = await page.context().newCDPSession(page);
        const data = { items: [], files: paths, dragOperationsMask: 1 };
        for (const type of ["dragEnter", "dragOver", "drop"]) {
            if (type === "drop") beforeDrop();
            await cdp.send("Input.dispatchDragEvent", { type, ...at, data });
        }
    }

    // Dropped after a good report: a folder, and a file removed while it was dragged (which
    // the browser takes for an empty file until it is read).
    const unreadable = [
        { name: "Saves", make: (path) => mkdirSync(path) },
        {
            name: "gone.sav",
            make: () => savegame("gone.sav", "GONE"),
            beforeDrop: (path) => rmSync(path),
        },
    ];
    for (const drop of unreadable) {
        test(`${drop.name} dropped: the report of a file that cannot be opened`, async () => {
            const path = join(scratch, drop.name);
            rmSync(path, { recursive: true, force: true });
            const native = nativeReport(drop.name);
            assert.equal(native.status, 254);
            assert.ok(native.screen.endsWith(`${drop.name} could not be opened.`), native.screen);
            savegame("good.sav", "GOOD");
            drop.make(path);
            const page = await openPage();
            await showStanding(page);
            await chooseSavegame(page, "good.sav", readFileSync(join(scratch, "good.sav")));
            await waitForText(page, "standing-terminal", "Commander GOOD.");
            await dropPaths(page, [path], () => drop.beforeDrop?.(path));
            await standingEnded(page, 254);
            await assertSettledScreen(page, "standing-terminal", native.screen);
            assert.deepEqual(await chosenFiles(page), [drop.name]);
            assert.match(await page.locator("#standing-meaning").textContent(), /not be opened/);
            await closePage(page);
        });
    }

    // A name the program's own file system cannot hold ("..", its parent folder) fails the run
    // before it starts: the terminal says so too, and holds no report of an earlier file.
    test("a run that fails leaves no earlier report behind", async () => {
        savegame("good.sav", "GOOD");
        const page = await openClipboardPage();
        await showStanding(page);
        await chooseSavegame(page, "good.sav", readFileSync(join(scratch, "good.sav")));
        await waitForText(page, "standing-terminal", "Commander GOOD.");
        await page.locator("#savegame-file").setInputFiles({
            name: "..",
            mimeType: "application/octet-stream",
            buffer: readFileSync(join(scratch, "good.sav")),
        });
        const failure = "standing could not be run on that file.";
        await page.locator("#standing-status").filter({ hasText: failure }).waitFor();
        await assertSettledScreen(page, "standing-terminal", failure);
        await page.locator("#panel-standing").getByRole("button", { name: "Copy" }).click();
        await eventually(page, () => clipboard(page), `${failure}\n`, "the copied terminal");
        assert.equal(await page.getByRole("link", { name: "Download report" }).count(), 0);
        await closePage(page);
    });

    test("two files dropped: one is read, and the page says which", async () => {
        savegame("first.sav", "FIRST");
        savegame("second.sav", "SECOND");
        const native = nativeReport("first.sav");
        const page = await openPage();
        await showStanding(page);
        await dropPaths(page, [join(scratch, "first.sav"), join(scratch, "second.sav")]);
        await standingEnded(page, 0);
        assert.deepEqual(await chosenFiles(page), ["first.sav"]);
        assert.equal(
            await page.locator("#standing-note").textContent(),
            "Only one savegame is read at a time: first.sav was taken.",
        );
        await assertSettledScreen(page, "standing-terminal", native.screen);
        // One file the next time: the note goes.
        await chooseSavegame(page, "second.sav", readFileSync(join(scratch, "second.sav")));
        const note = page.locator("#standing-note");
        await eventually(page, () => note.textContent(), "", "the note after one file");
        await closePage(page);
    });

    // The file's name as the system names it (the native program on a UTF-8 terminal); the
    // commander's name from the savegame's bytes as code page 437 (0xE9 is Θ).
    test("a file name in UTF-8 is shown as named, the savegame's bytes as code page 437", async () => {
        for (const [file, commander, shown] of [
            ["Sauvegarde-été.sav", "JAMESON", "JAMESON"],
            ["日誌.sav", "$'\\xe9T\\xe9'", "ΘTΘ"],
        ]) {
            const bytes = savegame(file, commander);
            const native = nativeReport(file);
            const page = await openPage();
            await showStanding(page);
            await chooseSavegame(page, file, bytes);
            const screen = await waitForText(page, "standing-terminal", "Elite Fed rate");
            assert.ok(screen.includes(`Reading ${file} - Commander ${shown}.`), screen);
            if (commander === shown) assert.equal(screen, native.screen);
            await closePage(page);
        }
    });

    // A bidirectional control in the name would reorder the line it stands on: it is shown by
    // its code point, and none reaches the page.
    test("a file name's bidirectional controls are shown, not obeyed", async () => {
        const controls = ["\u202e", "\u2067", "\u061c"];
        const file = `bidi${controls.join("x")}evas.sav`;
        const bytes = savegame("bidi.sav", "JAMESON");
        const page = await openPage();
        await showStanding(page);
        await chooseSavegame(page, file, bytes);
        const screen = await waitForText(page, "standing-terminal", "Elite Fed rate");
        const shown = "bidi<U+202E>x<U+2067>x<U+61C>evas.sav";
        assert.ok(screen.includes(`Reading ${shown} - Commander JAMESON.`), screen);
        const text = await page.locator("#panel-standing").textContent();
        assert.doesNotMatch(text, /[\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]/);
        await closePage(page);
    });
});

describe("copy and paste", () => {
    // xterm.js selects a word on a double click.
    const selectWord = async (page, text) => {
        const row = page.locator("#waypoint-terminal .xterm-rows > div", { hasText: text });
        const box = await row.first().boundingBox();
        await page.mouse.dblclick(box.x + 10, box.y + box.height / 2);
    };

    test("Ctrl+C with a selection copies it and the run goes on; Ctrl+Shift+C copies", async () => {
        const page = await openClipboardPage();
        await typeKeys(page, "0\r0\r");
        await waitForText(page, "waypoint-terminal", "Destination point (x):");
        for (const [key, word] of [
            ["Control+c", "Departure"],
            ["Control+Shift+c", "Destination"],
        ]) {
            await selectWord(page, word);
            await page.keyboard.press(key);
            await eventually(page, () => clipboard(page), word, key);
            assert.equal(await page.locator("#waypoint-end").isHidden(), true, key);
        }
        await typeKeys(page, "3\r4\r\r");
        assert.equal(await waypointEnded(page), "waypoint ended with exit status 0.");
        const native = await nativeTerminalRun(waypoint, "0\r0\r3\r4\r\r");
        await assertSettledScreen(page, "waypoint-terminal", native.screen);
        await closePage(page);
    });

    // Pasted text is typed, its line ends as Enter: the two answers of a pasted "3\n4\n".
    test("Ctrl+V pastes as typed keys, never a Ctrl+V byte", async () => {
        const page = await openClipboardPage();
        await typeKeys(page, "0\r0\r");
        await page.evaluate(() => navigator.clipboard.writeText("3\n4\n"));
        await page.keyboard.press("Control+v");
        const native = await nativeTerminalRun(waypoint, "0\r0\r3\r4\r", {
            until: "Intermediate point",
        });
        await waitForText(page, "waypoint-terminal", "Intermediate point");
        await assertSettledScreen(page, "waypoint-terminal", native.screen);
        await closePage(page);
    });

    test("Copy takes a terminal's text; Download report saves standing's bytes", async () => {
        const bytes = savegame("copied.sav", "$'COPY\\xe9'");
        const native = nativeReport("copied.sav");
        const page = await openClipboardPage();
        await typeKeys(page, "0\r0\r3\r4\r");
        const screen = await waitForText(page, "waypoint-terminal", "Intermediate point");
        await page.getByRole("button", { name: "Copy" }).click();
        await eventually(page, () => clipboard(page), `${screen}\n`, "the copied screen");
        const copyNote = page.locator("#waypoint-copy-note");
        await eventually(page, () => copyNote.textContent(), "Copied.", "the copy note");

        await showStanding(page);
        await chooseSavegame(page, "copied.sav", bytes);
        const report = await waitForText(page, "standing-terminal", "Elite Fed rate");
        await page.locator("#panel-standing").getByRole("button", { name: "Copy" }).click();
        await eventually(page, () => clipboard(page), `${report}\n`, "the copied report");
        const [download] = await Promise.all([
            page.waitForEvent("download"),
            page.getByRole("link", { name: "Download report" }).click(),
        ]);
        assert.equal(download.suggestedFilename(), "copied-standing.txt");
        const saved = join(scratch, "downloaded.txt");
        await download.saveAs(saved);
        assert.deepEqual(readFileSync(saved), native.bytes);
        await closePage(page);
    });
});

describe("the width", () => {
    const widths = (page) =>
        page.evaluate(() => {
            const box = document.getElementById("waypoint-terminal");
            const screen = box.querySelector(".xterm-screen");
            return {
                box: box.clientWidth,
                screen: screen.getBoundingClientRect().width,
                widget: box.querySelector(".xterm").clientWidth,
                widgetContent: box.querySelector(".xterm").scrollWidth,
                scrolls: getComputedStyle(box.querySelector(".xterm")).overflowX,
                page: document.documentElement.scrollWidth - document.documentElement.clientWidth,
            };
        });

    test("a run keeps its columns, set smaller to fit a narrowed box; Run again fits anew", async () => {
        const page = await openPage();
        const wide = await widths(page);
        assert.ok(wide.screen <= wide.box, JSON.stringify(wide));
        await page.setViewportSize({ width: 390, height: 844 });
        // The run goes on at its 80 columns, set smaller to fit the box: every column in view,
        // the cursor of a long answer too, and the page does not scroll sideways.
        const fits = (at) => at.screen <= at.box && at.widgetContent === at.widget;
        const during = await eventually(page, () => widths(page), fits, "the narrowed run");
        assert.equal(during.page, 0, JSON.stringify(during));
        assert.ok(during.box <= 390, JSON.stringify(during));
        const banner = await screenText(page, "waypoint-terminal");
        assert.match(banner.split("\n")[0], /^Starwake long-jump navigation utility by .*>$/);
        await typeKeys(page, "1".repeat(60));
        const cursorShown = () =>
            page.evaluate(() => {
                const box = document.getElementById("waypoint-terminal").getBoundingClientRect();
                const cursor = document.querySelector("#waypoint-terminal .xterm-cursor");
                return cursor.getBoundingClientRect().right <= box.right;
            });
        await eventually(page, cursorShown, true, "the cursor after 60 characters");
        await typeKeys(page, "\x1b0\r0\r3\r4\r\r");
        assert.equal(await waypointEnded(page), "waypoint ended with exit status 0.");
        await page.getByRole("button", { name: "Run again" }).click();
        await waitForFirstPrompt(page);
        // The widget sizes its screen to the new width when it next draws.
        const after = await eventually(page, () => widths(page), fits, "the new run's width");
        assert.ok(after.screen <= after.box, JSON.stringify(after));
        assert.equal(after.widgetContent, after.widget, JSON.stringify(after));
        assert.equal(after.page, 0, JSON.stringify(after));
        // Back to a wide window, the next run is 80 columns again: as wide as at first.
        await typeKeys(page, "\x03");
        await waypointEnded(page);
        await page.setViewportSize({ width: 1280, height: 860 });
        await page.getByRole("button", { name: "Run again" }).click();
        await waitForFirstPrompt(page);
        const screenWidth = async () => (await widths(page)).screen;
        await eventually(page, screenWidth, wide.screen, "the wide run's width");
        await closePage(page);
    });
});

describe("guidance", () => {
    test("the final pause is pointed out; a finished run's terminal takes no keys", async () => {
        const page = await openPage();
        const guidance = page.locator("#waypoint-guidance");
        assert.equal(await guidance.textContent(), "");
        await typeKeys(page, "0\r0\r3\r4\r");
        await waitForText(page, "waypoint-terminal", "Intermediate point");
        await guidance.filter({ hasText: "Press Enter to finish" }).waitFor();
        await page.keyboard.press("Enter");
        await waypointEnded(page);
        assert.doesNotMatch(await guidance.textContent(), /Press Enter/);
        // The widget takes the blinking cursor away when it next draws.
        const ended = () =>
            page.evaluate(() => {
                const box = document.getElementById("waypoint-terminal");
                return {
                    ended: box.classList.contains("ended"),
                    readOnly: box.querySelector("textarea").readOnly,
                    blinking: box.querySelector(".xterm-cursor-blink") !== null,
                };
            });
        await eventually(page, ended, { ended: true, readOnly: true, blinking: false }, "ended");
        const before = await screenText(page, "waypoint-terminal");
        await typeKeys(page, "5\r");
        await page.waitForTimeout(100);
        assert.equal(await screenText(page, "waypoint-terminal"), before);
        await closePage(page);
    });

    // Each status in words; an error's words quote the program's report as printed.
    const statuses = [
        { keys: "0\r0\r3\r4\r\r", status: 0, words: /^The run finished\.$/ },
        { keys: "0\r12abc\r", status: 106, words: /^An answer was not a number\./ },
        { keys: "1e39\r", status: 205, words: /^A number was too large to store\./ },
        { keys: "0\r0\r6000000\r0\r", status: 201, words: /^The route is far beyond/ },
        { keys: "0\r0\r4042.5\r0\r", status: 215, words: /^The route is too long for two legs/ },
        { keys: "0\r\x03", status: 255, words: /^Stopped by Ctrl-C\.$/ },
    ];
    test("the status line says what each exit status means", async () => {
        const page = await openPage();
        for (const run of statuses) {
            await typeKeys(page, run.keys);
            const status = await waypointEnded(page);
            assert.equal(status, `waypoint ended with exit status ${run.status}.`);
            const words = await page.locator("#waypoint-meaning").textContent();
            assert.match(words, run.words);
            if (run.status !== 0 && run.status !== 255) {
                const report = `Runtime error ${run.status} at `;
                const screen = await waitForText(page, "waypoint-terminal", report);
                const printed = screen.split("\n").find((line) => line.startsWith(report));
                assert.ok(words.endsWith(`The program reported: ${printed}`), words);
            }
            await page.getByRole("button", { name: "Run again" }).click();
            await waitForFirstPrompt(page);
            await page.locator("#waypoint-terminal .xterm-screen").click();
        }
        await closePage(page);
    });
});

// The page's controls and headings as a reader goes through them.
test("the run's buttons stand in one row; headings go down one level at a time", async () => {
    const page = await openPage();
    await typeKeys(page, "0\r0\r3\r4\r\r");
    await waypointEnded(page);
    await page.getByRole("button", { name: "Link to this route" }).waitFor();
    const tops = await page.evaluate(() =>
        ["waypoint-again", "route-link", "waypoint-copy"].map(
            (id) => document.getElementById(id).getBoundingClientRect().top,
        ),
    );
    assert.ok(Math.max(...tops) - Math.min(...tops) < 0.5, `their tops: ${tops.join(", ")}`);
    await page.locator("#licences summary").click();
    const levels = await page.evaluate(() =>
        [...document.querySelectorAll("h1, h2, h3, h4, h5, h6")].map((h) => Number(h.tagName[1])),
    );
    assert.equal(levels[0], 1);
    levels.reduce((above, level) => {
        assert.ok(level <= above + 1, `h${level} after h${above}: ${levels.join(" ")}`);
        return level;
    });
    await closePage(page);
});

describe("a phone's keys", () => {
    // Text comes from the phone's own keyboard; Enter and the editing keys from the row of
    // on-screen keys under the terminal, tapped.
    const onScreenKeys = new Map([
        ["\r", "Enter"],
        ["\x7f", "Backspace"],
        ["\x1b", "Esc"],
        ["\x04", "Ctrl-D"],
        ["\x06", "Ctrl-F"],
        ["\x03", "Ctrl-C"],
    ]);
    const tapKey = (page) => (key, byte) =>
        page
            .locator("#panel-waypoint .touch-keys")
            .getByRole("button", { name: onScreenKeys.get(byte), exact: true })
            .tap();

    test("the on-screen keys drive whole dialogues; Stop is the break", async () => {
        const page = await openPage(phone);
        const keys = page.locator("#panel-waypoint .touch-keys");
        assert.equal(await keys.isVisible(), true);
        await page.locator("#waypoint-terminal .xterm-screen").tap();
        for (const run of [
            { keys: "0\r0\r3\r4\r\r" },
            { keys: "1234\x7f\r9\x06\r5\x04\x04\x7f\r77\x1b-1\x06\r\r" },
            { keys: "0\r\x03" },
        ]) {
            await typeKeys(page, run.keys, tapKey(page));
            const native = await nativeTerminalRun(waypoint, run.keys);
            assert.equal(
                await waypointEnded(page),
                `waypoint ended with exit status ${native.status}.`,
            );
            // On a phone's fewer columns the banner takes two rows; the dialogue below it is
            // the native one's.
            const dialogue = (screen) => screen.slice(screen.indexOf("Departure point (x):"));
            const screen = await settledScreen(page, "waypoint-terminal", native.screen);
            assert.equal(dialogue(screen), dialogue(native.screen));
            await page.getByRole("button", { name: "Run again" }).tap();
            await waitForFirstPrompt(page);
        }
        await typeKeys(page, "0\r1");
        await page.getByRole("button", { name: "Stop" }).tap();
        assert.equal(await waypointEnded(page), "waypoint ended with exit status 255.");
        assert.equal(await page.getByRole("button", { name: "Stop" }).isVisible(), false);
        assert.equal(await keys.isVisible(), false, "on-screen keys for a run that has ended");
        await closePage(page);
    });

    // Held either way, the keys and the prompt's row both in view, the row above the keys.
    for (const viewport of [
        { width: 390, height: 844 },
        { width: 667, height: 375 },
        { width: 568, height: 320 },
    ]) {
        test(`at ${viewport.width}x${viewport.height} the keys show with the prompt`, async () => {
            const page = await openPage({ ...phone, viewport });
            await page.locator("#waypoint-terminal .xterm-screen").tap();
            const inView = () =>
                page.evaluate(() => {
                    const keys = document.querySelector("#panel-waypoint .touch-keys");
                    const rows = document.querySelectorAll("#waypoint-terminal .xterm-rows > div");
                    const cursor = [...rows].findIndex((row) => row.querySelector(".xterm-cursor"));
                    const row = rows[cursor].getBoundingClientRect();
                    const at = keys.getBoundingClientRect();
                    return (
                        at.top >= 0 &&
                        at.bottom <= innerHeight + 0.5 &&
                        row.top >= 0 &&
                        row.bottom <= at.top + 0.5
                    );
                });
            for (const answer of ["0", "0", "3", "4"]) {
                await page.keyboard.type(answer);
                await tapKey(page)("Enter", "\r");
                await eventually(page, inView, true, `after ${answer}`);
            }
            if (viewport.width === 667) {
                const path = join(screenshots, "waypoint-panel-landscape.png");
                await page.screenshot({ path });
            }
            await closePage(page);
        });
    }

    test("a desktop page shows no on-screen keys", async () => {
        const page = await openPage();
        assert.equal(await page.locator("#panel-waypoint .touch-keys").isVisible(), false);
        await closePage(page);
    });
});

describe("axe-core", () => {
    const axeSource = readFileSync(npmFile("axe-core", "axe.min.js"), "utf8");
    // Every rule axe runs by default, best practices included; no violation of any impact.
    // 200 % zoom of a 1280 px window: 640 CSS px.
    for (const [size, options] of [
        ["desktop", desktop],
        ["phone", phone],
        ["phone landscape", { ...phone, viewport: { width: 667, height: 375 } }],
        ["200 % zoom", { viewport: { width: 640, height: 430 } }],
    ]) {
        for (const colorScheme of ["dark", "light"]) {
            test(`both tabs at ${size} size, ${colorScheme}: no violation`, async () => {
                const page = await openPage({ ...options, colorScheme });
                const check = async (what) => {
                    const violations = await page.evaluate(async (source) => {
                        if (!globalThis.axe) new Function(source)();
                        const results = await globalThis.axe.run(document);
                        return results.violations.map(
                            (v) =>
                                `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target).join(" ")}`,
                        );
                    }, axeSource);
                    assert.deepEqual(violations, [], what);
                };
                await typeKeys(page, "0\r0\r3\r4\r");
                await waitForText(page, "waypoint-terminal", "Intermediate point");
                await check("waypoint, at the final pause");
                await page.keyboard.press("Enter");
                await waypointEnded(page);
                await check("waypoint, the run over");
                await showStanding(page);
                savegame("axe.sav", "JAMESON");
                await chooseSavegame(page, "axe.sav", readFileSync(join(scratch, "axe.sav")));
                await check("standing, with a report");
                await page.locator("#licences summary").click();
                await check("standing, About / licences open");
                await closePage(page);
            });
        }
    }
});

test("the page asks for nothing but itself and the report it makes, and breaks no rule", () => {
    assert.ok(requests.length > 0);
    assert.deepEqual(
        requests.filter((url) => url !== pageUrl && !url.startsWith("blob:null/")),
        [],
    );
    assert.deepEqual(problems, []);
});
