// Writes the offline page: one HTML file that holds everything it runs. The template's
// placeholders are replaced by the terminal widget's style and script, the page's own scripts,
// the two programs' module factories and their WebAssembly, the last as base64 text in
// non-executed script blocks that the page decodes itself (so loading a module fetches
// nothing, not even a data: URL). The Content-Security-Policy allows exactly the inline scripts
// written here, by their SHA-256 hashes, and the compiling of WebAssembly; nothing is loaded from
// anywhere. The terminal widget's licence (XTERM_LICENSE, the LICENSE file of its package, whose
// package.json stands beside it and names its version) goes into the page twice: as a comment
// at the head of its script and as the page's "About / licences" note.
//
//   node assemble_page.mjs OUTPUT TEMPLATE XTERM_CSS PAGE_CSS XTERM_MJS XTERM_LICENSE
//                          WAYPOINT_JS WAYPOINT_WASM STANDING_JS STANDING_WASM EARLY_SCRIPT
//                          PAGE_SCRIPT...
//
// EARLY_SCRIPT runs before all others (it starts the compiling of the WebAssembly); the
// PAGE_SCRIPTs run last, joined into one script in one function scope.

import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";

import { inlineBody, xtermAsClassicScript } from "./inline_scripts.mjs";
import { licenceComment, licenceNote } from "./licence_notice.mjs";

const [output, template, xtermCss, pageCss, xtermModule, xtermLicence, waypointJs, waypointWasm,
    standingJs, standingWasm, earlyScript, ...pageScripts] = process.argv.slice(2);
if (pageScripts.length === 0) {
    console.error("usage: assemble_page.mjs OUTPUT TEMPLATE XTERM_CSS PAGE_CSS XTERM_MJS " +
        "XTERM_LICENSE WAYPOINT_JS WAYPOINT_WASM STANDING_JS STANDING_WASM EARLY_SCRIPT " +
        "PAGE_SCRIPT...");
    process.exit(2);
}

const text = (path) => readFileSync(path, "utf8");

const xtermPackage = JSON.parse(text(join(dirname(xtermLicence), "package.json")));
const xterm = {
    name: `${xtermPackage.name} ${xtermPackage.version} (${xtermPackage.license})`,
    licence: text(xtermLicence),
};

const scripts = [
    text(earlyScript),
    licenceComment(xterm.name, xterm.licence) + xtermAsClassicScript(text(xtermModule), xtermModule),
    text(waypointJs),
    `(function () {\n"use strict";\n${pageScripts.map(text).join("\n")}\n})();\n`,
].map(inlineBody);
// Run only when the page first needs it, from a block that is not run at load.
const laterScripts = { "standing-factory": inlineBody(text(standingJs)) };

const hash = (body) => `'sha256-${createHash("sha256").update(body, "utf8").digest("base64")}'`;

// Styles: the terminal widget makes <style> elements of its own at run time (its theme and
// cell sizes), which no hash can name, so inline styles are allowed; scripts are not.
const policy = [
    "default-src 'none'",
    `script-src ${[...scripts, ...Object.values(laterScripts)].map(hash).join(" ")} ` +
        "'wasm-unsafe-eval'",
    "style-src 'unsafe-inline'",
    "img-src 'none'",
    "base-uri 'none'",
    "form-action 'none'",
].join("; ");

const wasmBlock = (id, path) =>
    `<script type="application/octet-stream" id="${id}">` +
    `${readFileSync(path).toString("base64")}</script>`;

const pieces = {
    "@CONTENT_SECURITY_POLICY@": policy,
    "@STYLE@": `<style>\n${inlineBody(text(xtermCss))}\n${inlineBody(text(pageCss))}</style>`,
    "@SCRIPTS@": scripts.map((body) => `<script>${body}</script>`).join("\n"),
    // waypoint's before the scripts, which start on it at once; standing's after them, so that
    // reading them does not hold up waypoint's start.
    "@LICENCES@": licenceNote([xterm]),
    "@WAYPOINT_WASM@": wasmBlock("waypoint-wasm", waypointWasm),
    "@STANDING@": [
        wasmBlock("standing-wasm", standingWasm),
        ...Object.entries(laterScripts).map(
            ([id, body]) => `<script type="text/plain" id="${id}">${body}</script>`),
    ].join("\n"),
};

let page = text(template);
for (const [placeholder, value] of Object.entries(pieces)) {
    if (!page.includes(placeholder)) {
        throw new Error(`${template}: no ${placeholder}`);
    }
    // A function as the replacement: the value's own "$" characters stay as they are.
    page = page.replace(placeholder, () => value);
}
writeFileSync(output, page);
