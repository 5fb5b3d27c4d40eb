// Tells a screen reader each line a program writes on a terminal widget: every row the cursor
// has left goes, as text, into a log region of the page (role "log", announced politely as it
// grows). A row continued by the widget's wrapping joins the line it continues. Blank rows are
// not told; only the last lines are kept. The first row not yet told is held by a marker of the
// widget's, which moves with its row when the scrollback is full and drops its oldest rows.
const kLinesKept = 200;

export class LineAnnouncer {
    constructor(terminal, region) {
        this.terminal = terminal;
        this.region = region;
        this.marker = null;
        terminal.onWriteParsed(() => this.catchUp());
    }

    catchUp() {
        const buffer = this.terminal.buffer.active;
        const cursorRow = buffer.baseY + buffer.cursorY;
        const from = this.marker && !this.marker.isDisposed ? this.marker.line : 0;
        for (let row = from; row < cursorRow; ++row) {
            const line = buffer.getLine(row);
            if (!line) continue;
            const text = line.translateToString(true);
            const last = this.region.lastElementChild;
            if (line.isWrapped && last) {
                last.textContent += text;
            } else if (text.trim() !== "") {
                const told = document.createElement("p");
                told.textContent = text;
                this.region.append(told);
                if (this.region.childElementCount > kLinesKept) {
                    this.region.firstElementChild.remove();
                }
            }
        }
        if (cursorRow !== from || !this.marker) {
            this.marker?.dispose();
            this.marker = this.terminal.registerMarker(0);
        }
    }

    // After the terminal is reset: its rows count from the top again.
    restart() {
        this.marker?.dispose();
        this.marker = null;
        this.region.replaceChildren();
    }
}
