// A terminal widget's text as a player copies it: its lines from the top of the scrollback,
// a row continued by the widget's wrapping joined to the line it continues, blanks at the ends
// of lines and empty lines at the end dropped, each line ended by a line feed.
export function terminalText(terminal) {
    const buffer = terminal.buffer.active;
    const lines = [];
    for (let row = 0; row < buffer.length; ++row) {
        const line = buffer.getLine(row);
        const text = line.translateToString(true);
        if (line.isWrapped && lines.length > 0) lines[lines.length - 1] += text;
        else lines.push(text);
    }
    const trimmed = lines.map((line) => line.replace(/\s+$/, ""));
    while (trimmed.length > 0 && trimmed.at(-1) === "") trimmed.pop();
    return trimmed.map((line) => `${line}\n`).join("");
}
