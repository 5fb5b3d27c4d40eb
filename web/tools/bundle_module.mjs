// An ES module and everything it imports (the page's own modules, the terminal widget's
// package) made into one classic script, in strict mode, that puts nothing on the window: the
// page's scripts stand inline, where a module could import nothing. esbuild, as locked in
// web/package-lock.json and installed in the build folder, does the bundling. It writes the code
// without the blanks and line breaks that only a reader needs (names and syntax as they are):
// its own printing of the terminal widget's minified package would otherwise make that a third
// larger.
import { npmPackages, npmRequire } from "./npm_packages.mjs";

// The script, and the files it was made of (relative to the working directory, as esbuild
// names them). `entry` is the module's file, or { contents, resolveDir } for a module's text
// whose imports are found from resolveDir.
//
// Every character beyond ASCII is written as an escape (`charset` "ascii"): a script with even
// one such character is held by the browser as two-byte text, which its HTML parser and
// JavaScript compiler then read more slowly; with the terminal widget's few box-drawing and
// symbol characters left as they were, the page took about a sixth longer to its first prompt.
// `charset` "utf8" keeps the characters as the packages have them. `aliases` maps the names of
// modules the build writes, imported by name, to their files.
export async function bundleModule(entry, { charset = "ascii", aliases = {} } = {}) {
    const result = await npmRequire("esbuild").build({
        ...(typeof entry === "string" ? { entryPoints: [entry] } : { stdin: entry }),
        bundle: true,
        alias: aliases,
        // The packages' imports are found in the build's node_modules.
        nodePaths: [npmPackages()],
        format: "iife",
        charset,
        legalComments: "eof",
        minifyWhitespace: true,
        write: false,
        metafile: true,
        logLevel: "warning",
    });
    return {
        script: `"use strict";\n${result.outputFiles[0].text}`,
        inputs: Object.keys(result.metafile.inputs),
    };
}
