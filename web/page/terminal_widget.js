// The terminal widget of a panel. Its width in columns fits the panel (at most 80, the width of
// the game's own screen), so a phone gets fewer, wider columns instead of unreadable ones; the
// width is fixed for the run, as a terminal's is while a program runs on it.
const kTerminalFont = 'ui-monospace, "DejaVu Sans Mono", "Liberation Mono", monospace';

function cellWidth(fontSize) {
    const probe = document.createElement("span");
    probe.style.font = `${fontSize}px ${kTerminalFont}`;
    probe.style.position = "absolute";
    probe.style.visibility = "hidden";
    probe.style.whiteSpace = "pre";
    probe.textContent = "0".repeat(80);
    document.body.append(probe);
    const width = probe.getBoundingClientRect().width / 80;
    probe.remove();
    return width || fontSize * 0.6;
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
