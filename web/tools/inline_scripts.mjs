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
