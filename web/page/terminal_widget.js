// The terminal widget of a panel. Its width in columns fits the panel (at most 80, the width of
// the game's own screen), so a phone gets fewer, wider columns instead of unreadable ones; the
// width is fixed for the run, as a terminal's is while a program runs on it, and fitted again
// for the next. The widget keeps its text in the accessibility tree for screen readers.
import { Terminal } from "@xterm/xterm";

import { useEditorWidths } from "./character_widths.js";
import { kPagePadding, kTerminalPadding } from "./copied_facts.js";
import { followLook, lookOptions, terminalFontSize } from "./terminal_look.js";

const kTerminalFont = 'ui-monospace, "DejaVu Sans Mono", "Liberation Mono", monospace';

// Room kept beside the columns, so that a cell a little wider than estimated still fits.
const kSpare = 4;

// Worked out before anything is laid out, so that it costs the start nothing: the panel is as
// wide as the page's viewport less the page's margins, and a cell of the monospace fonts named
// above is about 0.6 of the font size wide (a little more here, so the columns always fit).
export function fittingColumns(fontSize = terminalFontSize()) {
    const width =
        document.documentElement.clientWidth - 2 * kPagePadding - 2 * kTerminalPadding - kSpare;
    return Math.max(20, Math.min(80, Math.floor(width / (fontSize * 0.62))));
}

// The widget's own input field is no stop of the page's Tab order: its box is (tabindex 0 in
// the page), which hands the focus on to it (Enter on the box in terminal_keys.js, a click on
// it in waypoint_panel.js). A read-only terminal never takes the focus at all.
export function makeTerminal(container, { rows, columns, readOnly }) {
    const terminal = new Terminal({
        cols: columns,
        rows,
        fontFamily: kTerminalFont,
        ...lookOptions({ readOnly }),
        disableStdin: readOnly,
        scrollback: 1000,
        // The widget's interface for its character widths is among its proposed ones.
        allowProposedApi: true,
    });
    useEditorWidths(terminal);
    terminal.open(container);
    // The screen-reader mode (a tree of the rows for the accessibility tree, and a live region)
    // is switched on once the first screen is drawn, in the turn after its frame: made at the
    // opening, it would hold up that first drawing. It reads the rows as they then stand; the
    // page's own log region tells the lines written before it, as it tells all lines. That log
    // is the one region that speaks: the widget's own live region, which would say every line
    // a second time, is turned off.
    const drawn = terminal.onRender(() => {
        drawn.dispose();
        setTimeout(() => {
            terminal.options.screenReaderMode = true;
            container.querySelector(".live-region")?.setAttribute("aria-live", "off");
        });
    });
    terminal.textarea.tabIndex = -1;
    if (readOnly) {
        terminal.textarea.disabled = true;
        terminal.textarea.setAttribute("aria-hidden", "true");
    }
    followLook(terminal);
    return terminal;
}
