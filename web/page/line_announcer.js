// Tells a screen reader each line a program writes on a terminal widget: every row the cursor
// has left goes, as text, into a log region of the page (role "log", announced politely as it
// grows). A row continued by the widget's wrapping joins the line it continues. Blank rows are
// not told; only the last lines are kept.
const kLinesKept = 200;

export class LineAnnouncer {
    constructor(terminal, region) {
        this.terminal = terminal;
        this.region = region;
        this.nextRow = 0;
        terminal.onWriteParsed(() => this.catchUp());
    }

    catchUp() {
        const buffer = this.terminal.buffer.active;
        const cursorRow = buffer.baseY + buffer.cursorY;
        for (; this.nextRow < cursorRow; ++this.nextRow) {
            const line = buffer.getLine(this.nextRow);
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
    }

    // After the terminal is reset: its rows count from the top again.
    restart() {
        this.nextRow = 0;
        this.region.replaceChildren();
    }
}
