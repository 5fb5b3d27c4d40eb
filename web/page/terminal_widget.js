// The terminal widget of a panel. Its width in columns fits the panel (at most 80, the width of
// the game's own screen), so a phone gets fewer, wider columns instead of unreadable ones; the
// width is fixed for the run, as a terminal's is while a program runs on it.
const kTerminalFont = 'ui-monospace, "DejaVu Sans Mono", "Liberation Mono", monospace';

// The width of one cell, measured on a canvas (which lays out nothing).
function cellWidth(fontSize) {
    const context = document.createElement("canvas").getContext("2d");
    context.font = `${fontSize}px ${kTerminalFont}`;
    return context.measureText("0".repeat(80)).width / 80 || fontSize * 0.6;
}

// The room is the panel's width: the terminal's own box is as wide as its columns.
function fittingColumns(container, fontSize) {
    const panel = container.closest('[role="tabpanel"]') ?? container.parentElement;
    const width = panel.clientWidth || 640;
    return Math.max(20, Math.min(80, Math.floor((width - 12) / cellWidth(fontSize))));
}

function makeTerminal(container, { rows, readOnly, fit }) {
    const fontSize = 15;
    const terminal = new XtermTerminal({
        cols: fit ? fittingColumns(container, fontSize) : 80,
        rows,
        fontSize,
        fontFamily: kTerminalFont,
        cursorBlink: !readOnly,
        disableStdin: readOnly,
        scrollback: 1000,
        theme: { background: "#000000" },
    });
    terminal.open(container);
    return terminal;
}
