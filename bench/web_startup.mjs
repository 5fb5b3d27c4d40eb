// The measuring half of bench/web-startup.sh: node web_startup.mjs PAGE LOADS
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { bundleModule } from "../web/tools/bundle_module.mjs";
import { chromium, launchOptions } from "../web/tools/chromium_launch.mjs";
import { inlineBody } from "../web/tools/inline_scripts.mjs";
import { npmFile } from "../web/tools/npm_packages.mjs";

const [pagePath, loadsText = "20"] = process.argv.slice(2);
const loads = Number(loadsText);
const xterm = pathToFileURL(npmFile("@xterm/xterm/"));
const scratch = mkdtempSync(join(tmpdir(), "starwake-startup-"));

// The baselines: an empty terminal widget and nothing else, inlined as the offline page inlines
// its own scripts, twice: with the widget's characters beyond ASCII as its package has them
// (as a page that includes the package's file shows it), and escaped to ASCII as the page's
// own bundle has them (which the browser reads faster).
const emptyTerminal = async (name, charset) => {
    const { script: bundled } = await bundleModule(
        {
            contents:
                'import { Terminal } from "@xterm/xterm";\n' +
                'new Terminal({ cols: 80, rows: 24 }).open(document.getElementById("terminal"));\n',
            resolveDir: new URL("../web/", import.meta.url).pathname,
        },
        { charset },
    );
    const path = join(scratch, name);
    writeFileSync(
        path,
        `<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>Empty terminal</title>` +
            `<style>${inlineBody(readFileSync(new URL("css/xterm.css", xterm), "utf8"))}</style>` +
            `</head><body><div id="terminal"></div><script>${inlineBody(bundled)}</script>` +
            `</body></html>`,
    );
    return path;
};
const baseline = await emptyTerminal("empty-terminal.html", "utf8");
const asciiBaseline = await emptyTerminal("empty-terminal-ascii.html", "ascii");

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

const context = await chromium().launchPersistentContext(join(scratch, "profile"), {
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
const asciiBaselineTimes = [];
try {
    // Alternating, so that a slower stretch of the machine falls on all alike.
    for (let i = 0; i < loads; ++i) {
        const pageUrl = pathToFileURL(resolve(pagePath)).href;
        pageTimes.push(await loadTime(pageUrl, "Departure point (x):"));
        baselineTimes.push(await loadTime(pathToFileURL(baseline).href, ""));
        asciiBaselineTimes.push(await loadTime(pathToFileURL(asciiBaseline).href, ""));
    }
} finally {
    await context.close();
    rmSync(scratch, { recursive: true, force: true });
}

const pageMedian = median(pageTimes);
const size = statSync(pagePath).size;
const line = (what, text) => console.log(`${what.padEnd(44)}${text}`);
line("waypoint's first prompt:", `${pageMedian.toFixed(1)} ms (median of ${loads} loads)`);
for (const [what, times] of [
    ["empty terminal page:", baselineTimes],
    ["empty terminal page, its script in ASCII:", asciiBaselineTimes],
]) {
    const baselineMedian = median(times);
    const ratio = (pageMedian / baselineMedian).toFixed(2);
    line(what, `${baselineMedian.toFixed(1)} ms, ratio ${ratio} (goal: at most 1.3)`);
}
const mebibytes = (size / 1048576).toFixed(2);
line("starwake-tools.html:", `${size} bytes, ${mebibytes} MiB (goal: at most 1 MiB)`);
