// Writes the offline page: one HTML file that holds everything it runs, as its manifest (a JSON
// file) says:
//
//   node assemble_page.mjs MANIFEST
//
//   {
//     "output": the page to write,
//     "project": { "name", "licence": the file of the programs' and the page's own licence,
//                  "runtime_notice": the notice of the compiler's runtime and libraries built
//                  into the programs (THIRD-PARTY-NOTICES), or "" for none,
//                  "version", "changelog": CHANGELOG.md, whose entry for the version the
//                  note shows },
//     "template": the page's HTML with the placeholders below,
//     "styles": [the style sheets, in order],
//     "scripts": [the scripts run at load, in order, each
//                 { "module": an ES module, bundled with what it imports } or
//                 { "file": a classic script, as it is };
//                 a script may name "packages": the folders of the npm packages bundled in it,
//                 whose licences head it and go into the licence note; a module may name
//                 "aliases": { a name its modules import: the file the build wrote for it }],
//     "early_data": [blocks the scripts need at once, before them],
//     "late_data": [blocks read after the page's start, after the scripts; each block
//                   { "id", "wasm": WebAssembly as base64 } or { "id", "script": a classic
//                   script, not run at load }],
//     "sources": [every file of the page's own modules, the written ones included, which the
//                 build watches: a module bundled from outside node_modules and not listed here
//                 is an error]
//   }
//
// The template's placeholders: @CONTENT_SECURITY_POLICY@, @STYLE@, @LICENCES@, @EARLY_DATA@,
// @SCRIPTS@, @LATE_DATA@. The WebAssembly stands as base64 text in non-executed script blocks
// that the page decodes itself (so loading a module fetches nothing, not even a data: URL). The
// Content-Security-Policy allows exactly the inline scripts written here, the later ones
// included, by their SHA-256 hashes, and the compiling of WebAssembly; nothing is loaded from
// anywhere.

import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";
import { join, relative, resolve } from "node:path";

import { bundleModule } from "./bundle_module.mjs";
import { inlineBody } from "./inline_scripts.mjs";
import { licenceComment, licenceNote, releaseEntry } from "./licence_notice.mjs";

if (process.argv.length !== 3) {
    console.error("usage: assemble_page.mjs MANIFEST");
    process.exit(2);
}
const manifest = JSON.parse(readFileSync(process.argv[2], "utf8"));
const text = (path) => readFileSync(path, "utf8");

// A package's name and licence: the LICENSE file beside its package.json, which names its
// version and its licence's name.
function packageNotice(folder) {
    const about = JSON.parse(text(join(folder, "package.json")));
    return {
        name: `${about.name} ${about.version} (${about.license})`,
        licence: text(join(folder, "LICENSE")),
    };
}

const watched = new Set(manifest.sources.map((path) => resolve(path)));
async function scriptText(script) {
    if (script.file !== undefined) return text(script.file);
    const { script: bundled, inputs } = await bundleModule(script.module, {
        aliases: script.aliases,
    });
    for (const input of inputs) {
        const path = resolve(input);
        if (!path.split(/[\\/]/).includes("node_modules") && !watched.has(path)) {
            throw new Error(
                `the bundle of ${script.module} takes ${relative(".", path)}, not among the sources`,
            );
        }
    }
    return bundled;
}

const notices = [];
const scripts = [];
for (const script of manifest.scripts) {
    const packages = (script.packages ?? []).map(packageNotice);
    notices.push(...packages);
    const heading = packages.map(({ name, licence }) => licenceComment(name, licence)).join("");
    scripts.push(inlineBody(heading + (await scriptText(script))));
}

const block = (entry) => {
    if (entry.wasm !== undefined) {
        const body = readFileSync(entry.wasm).toString("base64");
        return {
            html: `<script type="application/octet-stream" id="${entry.id}">${body}</script>`,
        };
    }
    // Run only when the page first needs it, from a block that is not run at load; the policy
    // allows it by its hash.
    const body = inlineBody(text(entry.script));
    return { html: `<script type="text/plain" id="${entry.id}">${body}</script>`, script: body };
};
const earlyData = manifest.early_data.map(block);
const lateData = manifest.late_data.map(block);
const laterScripts = [...earlyData, ...lateData].flatMap((entry) => entry.script ?? []);

const hash = (body) => `'sha256-${createHash("sha256").update(body, "utf8").digest("base64")}'`;

// Styles: the terminal widget makes <style> elements of its own at run time (its theme and
// cell sizes), which no hash can name, so inline styles are allowed; scripts are not.
const policy = [
    "default-src 'none'",
    `script-src ${[...scripts, ...laterScripts].map(hash).join(" ")} 'wasm-unsafe-eval'`,
    "style-src 'unsafe-inline'",
    "img-src 'none'",
    "base-uri 'none'",
    "form-action 'none'",
].join("; ");

const styles = manifest.styles.map((path) => inlineBody(text(path)));
const pieces = {
    "@CONTENT_SECURITY_POLICY@": policy,
    "@STYLE@": `<style>\n${styles.join("\n")}</style>`,
    "@LICENCES@": licenceNote(
        { name: manifest.project.name, licence: text(manifest.project.licence) },
        notices,
        manifest.project.runtime_notice ? text(manifest.project.runtime_notice) : "",
        releaseEntry(text(manifest.project.changelog), manifest.project.version),
    ),
    "@EARLY_DATA@": earlyData.map((entry) => entry.html).join("\n"),
    "@SCRIPTS@": scripts.map((body) => `<script>${body}</script>`).join("\n"),
    "@LATE_DATA@": lateData.map((entry) => entry.html).join("\n"),
};

let page = text(manifest.template);
for (const [placeholder, value] of Object.entries(pieces)) {
    if (!page.includes(placeholder)) {
        throw new Error(`${manifest.template}: no ${placeholder}`);
    }
    // A function as the replacement: the value's own "$" characters stay as they are.
    page = page.replace(placeholder, () => value);
}
writeFileSync(manifest.output, page);
