// How the game's DOS screen shows a byte: printable ASCII as itself, every other byte as its
// glyph of code page 437, so that no byte of a program's output reaches the terminal widget as
// a control character or the start of an escape sequence. A line feed is a line end.
const kCodePage437Low = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
const kCodePage437High =
    "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐" +
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0";

function codePage437Glyph(byte) {
    if (byte < 0x20) return kCodePage437Low[byte];
    if (byte < 0x7f) return String.fromCharCode(byte);
    if (byte === 0x7f) return "⌂";
    return kCodePage437High[byte - 0x80];
}

// The text to give the terminal for a program's output bytes.
export function codePage437Screen(bytes) {
    let screen = "";
    for (const byte of bytes) {
        screen += byte === 0x0a ? "\r\n" : codePage437Glyph(byte);
    }
    return screen;
}
