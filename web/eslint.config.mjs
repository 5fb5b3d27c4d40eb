// ESLint for web/: the page's modules run in the browser; the tools, the tests and the
// benchmark's helpers under node; posix_files.js inside the programs' emscripten runtime.
import js from "@eslint/js";
import globals from "globals";

export default [
    { ignores: ["node_modules/"] },
    js.configs.recommended,
    {
        files: ["page/*.js"],
        languageOptions: { sourceType: "module", globals: globals.browser },
    },
    {
        files: ["**/*.mjs"],
        languageOptions: { sourceType: "module", globals: globals.node },
    },
    // The browser tests hand functions to the page, which run there.
    {
        files: ["tests/*.mjs"],
        languageOptions: { globals: { ...globals.node, ...globals.browser } },
    },
    {
        files: ["node/posix_files.js"],
        languageOptions: {
            sourceType: "script",
            globals: { ...globals.node, Module: "writable", FS: "readonly", addOnInit: "readonly" },
        },
    },
    {
        rules: {
            "no-unused-vars": ["error", { args: "after-used", caughtErrors: "none" }],
            eqeqeq: ["error", "always"],
            "prefer-const": "error",
            "no-var": "error",
            // Terminal screens and output are matched as they are: control bytes and runs of
            // blanks that are the columns of a line.
            "no-control-regex": "off",
            "no-regex-spaces": "off",
        },
    },
    // The runtime it joins is older JavaScript, written with var.
    { files: ["node/posix_files.js"], rules: { "no-var": "off", "prefer-const": "off" } },
];
