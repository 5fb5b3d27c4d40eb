// The measuring half of bench/web-startup.sh: node web_startup.mjs PAGE LOADS
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { launchOptions } from "../web/tests/browser.mjs";
import { bundleModule } from "../web/tools/bundle_module.mjs";
import { inlineBody } from "../web/tools/inline_scripts.mjs";

const require = createRequire(new URL("../web/package.json", import.meta.url));
const { chromium } = require("playwright-core");

const [pagePath, loadsText = "20"] = process.argv.slice(2);
const loads = Number(loadsText);
const xterm = new URL("../web/node_modules/@xterm/xterm/", import.meta.url);
const scratch = mkdtempSync(join(tmpdir(), "starwake-startup-"));

// The baseline: an empty terminal widget and nothing else, built as the offline page builds
// its own.
const baseline = join(scratch, "empty-terminal.html");
const { script: bundled } = await bundleModule({
    contents:
        'import { Terminal } from "@xterm/xterm";\n' +
        'new Terminal({ cols: 80, rows: 24 }).open(document.getElementById("terminal"));\n',
    resolveDir: new URL("../web/", import.meta.url).pathname,
});
const script = inlineBody(bundled);
writeFileSync(
    baseline,
    `<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>Empty terminal</title>` +
        `<style>${inlineBody(readFileSync(new URL("css/xterm.css", xterm), "utf8"))}</style>` +
        `</head><body><div id="terminal"></div><script>${script}</script></body></html>`,
);

// Each load's time from navigation (performance's time origin) to the first moment the
// terminal's rows show what is waited for (for the empty terminal: its first drawing, the
// cursor's cell), seen by a mutation observer set up before any of the page's scripts run.
const observer = () => {
    const wanted = window.__startupWanted;
    const rowsShow = () => {
        const rows = document.querySelector(".xterm-rows");
        if (!rows) return false;
        return wanted ? rows.textContent.includes(wanted) : rows.querySelector("span") !== null;
    };
    new MutationObserver((_, watching) => {
        if (window.__startupAt === undefined && rowsShow()) {
            window.__startupAt = performance.now();
            watching.disconnect();
        }
    }).observe(document, { childList: true, subtree: true, characterData: true, attributes: true });
};

const context = await chromium.launchPersistentContext(join(scratch, "profile"), {
    ...launchOptions(),
    viewport: { width: 1280, height: 860 },
});
async function loadTime(url, wanted) {
    const page = await context.newPage();
    await page.addInitScript(`window.__startupWanted = ${JSON.stringify(wanted)};`);
    await page.addInitScript(observer);
    await page.goto(url);
    await page.waitForFunction(() => window.__startupAt !== undefined);
    const time = await page.evaluate(() => window.__startupAt);
    await page.close();
    return time;
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const pageTimes = [];
const baselineTimes = [];
try {
    // Alternating, so that a slower stretch of the machine falls on both alike.
    for (let i = 0; i < loads; ++i) {
        const pageUrl = pathToFileURL(resolve(pagePath)).href;
        pageTimes.push(await loadTime(pageUrl, "Departure point (x):"));
        baselineTimes.push(await loadTime(pathToFileURL(baseline).href, ""));
    }
} finally {
    await context.close();
    rmSync(scratch, { recursive: true, force: true });
}

const pageMedian = median(pageTimes);
const baselineMedian = median(baselineTimes);
const size = statSync(pagePath).size;
console.log(`waypoint's first prompt:  ${pageMedian.toFixed(1)} ms (median of ${loads} loads)`);
console.log(`empty terminal page:      ${baselineMedian.toFixed(1)} ms (median of ${loads} loads)`);
const ratio = (pageMedian / baselineMedian).toFixed(2);
const mebibytes = (size / 1048576).toFixed(2);
console.log(`ratio:                    ${ratio} (goal: at most 1.3)`);
console.log(`starwake-tools.html:      ${size} bytes, ${mebibytes} MiB (goal: at most 1 MiB)`);
