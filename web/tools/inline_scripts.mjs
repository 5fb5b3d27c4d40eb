// Scripts and styles made fit to stand inline in an HTML page: the offline page's assembler
// and the start-up benchmark's page of an empty terminal use them alike.

// Text that goes between <script> and </script> (or <style> tags) must not close the element:
// "</" only ever stands inside strings, regular expressions or comments there, where "<\/" means
// the same. "<!--" would change how the HTML parser reads the rest of the element, and has no
// such stand-in, so a source holding it is refused. A source map comment is dropped: nothing
// may ask for a file.
export function inlineBody(source) {
    if (source.includes("<!--")) {
        throw new Error('a script or style to inline holds "<!--"');
    }
    return source.replace(/\n?\/\/# sourceMappingURL=\S*\s*$/, "\n").replace(/<\//g, "<\\/");
}

// The widget ships as an ES module whose last statement exports its Terminal class. The page's
// scripts are classic ones, so the module body runs inside a function and hands the class out.
export function xtermAsClassicScript(source, name) {
    const exportStatement = /export\s*\{\s*([\w$]+)\s+as\s+Terminal\s*\}\s*;?/;
    const found = source.match(exportStatement);
    if (!found) {
        throw new Error(`${name}: no "export { ... as Terminal }" found`);
    }
    const body = source.replace(exportStatement, `globalThis.XtermTerminal = ${found[1]};`);
    if (/^\s*(import|export)\b/m.test(body)) {
        throw new Error(`${name}: imports or exports left after its Terminal export`);
    }
    return `(function () {\n"use strict";\n${body}\n})();\n`;
}
