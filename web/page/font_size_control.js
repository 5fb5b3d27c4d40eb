// The control for the terminals' font size: a choice among a few sizes, applied to both
// terminals at once. Nothing is stored: the next visit starts at the usual size.
import { kFontSizes, setFontSize, terminalFontSize } from "./terminal_look.js";

export function setUpFontSizeControl() {
    const control = document.getElementById("font-size");
    for (const size of kFontSizes) {
        const option = document.createElement("option");
        option.value = String(size);
        option.textContent = `${size} px`;
        option.selected = size === terminalFontSize();
        control.append(option);
    }
    control.addEventListener("change", () => setFontSize(Number(control.value)));
}
