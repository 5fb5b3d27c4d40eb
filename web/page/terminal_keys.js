// The page's own keys on a terminal widget, taken before the widget hands keys to the program:
// a keyboard user must be able to leave the terminal, and copy and paste must work as
// elsewhere on the page.
// - Shift+Tab goes back to the page's control before the terminal, F6 on to the one after it
//   (neither is a key of the dialogue; Tab and Esc are, so they stay the program's while it
//   runs). A click, or Enter on the terminal's box, goes back in.
// - Ctrl+C (Cmd+C) with text selected copies it and is not the break; without a selection it
//   is. Ctrl+Shift+C copies too.
// - Ctrl+V (Cmd+V) pastes as Ctrl+Shift+V does: the browser's paste, which the widget turns
//   into typed keys; the program never sees a Ctrl+V byte.
// - Text that comes without a key (an input method's or a phone keyboard's insertion, dictation)
//   is typed too: the widget, in its screen-reader mode, takes typed text from key events only.

const kFocusable = "a[href], button, input, select, textarea, summary, [tabindex]";

// The first control of the page's Tab order before (`step` -1) or after (+1) `box`, outside it.
function controlBeside(box, step) {
    const controls = [...document.querySelectorAll(kFocusable)].filter(
        (control) =>
            !box.contains(control) &&
            !control.disabled &&
            control.tabIndex >= 0 &&
            control.getClientRects().length > 0,
    );
    const after = (control) =>
        Boolean(box.compareDocumentPosition(control) & Node.DOCUMENT_POSITION_FOLLOWING);
    return step < 0 ? controls.filter((c) => !after(c)).at(-1) : controls.find(after);
}

export function copyToClipboard(text, note) {
    const said = (message) => {
        if (note) note.textContent = message;
    };
    if (!navigator.clipboard?.writeText) {
        said("This browser lets the page copy nothing.");
        return;
    }
    navigator.clipboard.writeText(text).then(
        () => said("Copied."),
        () => said("The browser refused to copy."),
    );
}

// `box`: the element that holds the widget, a stop of the Tab order. `programOwnsTab()`: true
// while a program reads the keys (afterwards Tab moves on, as anywhere on the page).
export function attachTerminalKeys(terminal, box, { programOwnsTab = () => false, note } = {}) {
    let keySeen = false;
    terminal.attachCustomKeyEventHandler((event) => {
        const down = event.type === "keydown";
        // Between a key's going down and its coming up, text is the key's.
        if (down || event.type === "keyup") keySeen = down;
        const command = (event.ctrlKey || event.metaKey) && !event.altKey;
        const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
        const leave =
            event.key === "F6" || (event.key === "Tab" && (event.shiftKey || !programOwnsTab()));
        if (leave) {
            if (down) {
                const step = event.key === "Tab" && event.shiftKey ? -1 : 1;
                const control = controlBeside(box, step);
                if (control) {
                    event.preventDefault();
                    control.focus();
                }
            }
            return false;
        }
        if (command && key === "c" && (event.shiftKey || terminal.hasSelection())) {
            if (down) {
                event.preventDefault();
                if (terminal.hasSelection()) copyToClipboard(terminal.getSelection(), note);
            }
            return false;
        }
        // Left to the browser, whose paste event the widget types.
        if (command && key === "v") return false;
        return true;
    });
    terminal.textarea.addEventListener("input", (event) => {
        const fromKey = keySeen;
        keySeen = false;
        if (!fromKey && event.inputType === "insertText" && event.data && !event.isComposing) {
            terminal.input(event.data);
        }
    });
    box.addEventListener("keydown", (event) => {
        if (event.target === box && event.key === "Enter") {
            event.preventDefault();
            terminal.focus();
        }
    });
}
