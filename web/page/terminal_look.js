// How the terminals look, followed for the page's life: the colours of the page's scheme (a
// light terminal on the light page), no blinking cursor for a reader who asks for less motion,
// and the font size the player chose on the page (kept only while the page is open).

export const kFontSizes = [12, 15, 18, 21, 24];
let fontSize = 15;

const kDarkTheme = { background: "#000000" };
const kLightTheme = {
    background: "#ffffff",
    foreground: "#1f2328",
    cursor: "#1f2328",
    cursorAccent: "#ffffff",
    selectionBackground: "#b6d4fb",
};

const lightScheme = matchMedia("(prefers-color-scheme: light)");
const lessMotion = matchMedia("(prefers-reduced-motion: reduce)");
const terminals = new Set();

const theme = () => (lightScheme.matches ? kLightTheme : kDarkTheme);

export function terminalFontSize() {
    return fontSize;
}

// The options a new terminal starts with.
export function lookOptions({ readOnly }) {
    return { fontSize, theme: theme(), cursorBlink: !readOnly && !lessMotion.matches };
}

// Keeps `terminal` in step with the scheme, the motion preference and the font size.
export function followLook(terminal) {
    terminals.add(terminal);
}

export function setFontSize(size) {
    fontSize = size;
    for (const terminal of terminals) terminal.options.fontSize = size;
}

lightScheme.addEventListener("change", () => {
    for (const terminal of terminals) terminal.options.theme = theme();
});
// Once less motion is asked for, no cursor blinks; a cursor that did not blink before is left
// as it was when the wish is withdrawn.
lessMotion.addEventListener("change", () => {
    if (!lessMotion.matches) return;
    for (const terminal of terminals) terminal.options.cursorBlink = false;
});
