// The notices of the third-party code the offline page carries (the terminal widget), in the two
// forms the page holds them: a comment at the head of the inlined script, where a reader of the
// page's source meets the code, and a note on the page itself, for a reader of the page, which
// shows the project's own licence first.

// `/*! NAME, under its licence: ...LICENCE... */`. A licence holding "*/" would end the comment
// early, so it is refused.
export function licenceComment(name, licence) {
    if (licence.includes("*/")) {
        throw new Error(`the licence of ${name} holds "*/"`);
    }
    const lines = licence
        .trimEnd()
        .split(/\r?\n/)
        .map((line) => ` * ${line}`.trimEnd());
    return `/*! ${name}, under its licence:\n *\n${lines.join("\n")}\n */\n`;
}

// Text made fit to stand as an element's content: the characters HTML reads as markup written
// as character references.
export function htmlText(text) {
    return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
}

// The entry of a release in CHANGELOG.md: from its heading "## [VERSION] - DATE" up to the next
// release's heading, as the file has it. A changelog without it is an error.
export function releaseEntry(changelog, version) {
    const lines = changelog.split(/\r?\n/);
    const start = lines.findIndex((line) => line.startsWith(`## [${version}] `));
    if (start < 0) throw new Error(`CHANGELOG.md has no entry for version ${version}`);
    const end = lines.findIndex((line, index) => index > start && line.startsWith("## ["));
    return lines
        .slice(start, end < 0 ? undefined : end)
        .join("\n")
        .trimEnd();
}

// The page's "About / licences" note: the project's own licence, for the programs and the page,
// then each package's name and its licence text as it ships it, then the notice of the
// compiler's runtime and libraries in the programs (when not empty), and last the release's
// notes.
export function licenceNote(project, packages, runtimeNotice, releaseNotes) {
    const entry = ({ name, licence }) =>
        `<h2>${htmlText(name)}</h2>\n<pre class="licence">${htmlText(licence.trimEnd())}</pre>`;
    return (
        '<details class="licences" id="licences">\n<summary>About / licences</summary>\n' +
        "<p>The programs and this page are under the following licence:</p>\n" +
        `${entry(project)}\n` +
        "<p>The terminal on this page is the following package, included in this file under " +
        "its licence:</p>\n" +
        `${packages.map(entry).join("\n")}\n` +
        (runtimeNotice
            ? "<p>The programs on this page hold the runtime and libraries of the compiler that " +
              "built them, under the following licences:</p>\n" +
              `${entry({ name: "Emscripten's runtime and libraries", licence: runtimeNotice })}\n`
            : "") +
        "<p>What this release brings, from its notes:</p>\n" +
        `${entry({ name: "Release notes", licence: releaseNotes })}\n` +
        "</details>"
    );
}
