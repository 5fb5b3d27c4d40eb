// The two panels, one shown at a time, chosen by their tabs (click, or the arrow keys, Home
// and End on the tab row). `onShow(panel, focusTerminal)` is told of each panel shown, and whether its terminal
// is to take the keyboard focus: after a click it is, after an arrow key the focus stays on the
// tab row, so that the next arrow key goes on along the tabs. Returns the function that shows a
// tab's panel (its terminal focused unless `focusTerminal` is false).
export function setUpTabs(onShow) {
    const tabs = [...document.querySelectorAll('[role="tab"]')];
    const show = (chosen, focusTerminal = true) => {
        for (const tab of tabs) {
            const selected = tab === chosen;
            tab.setAttribute("aria-selected", String(selected));
            tab.tabIndex = selected ? 0 : -1;
            document.getElementById(tab.getAttribute("aria-controls")).hidden = !selected;
        }
        onShow(chosen.getAttribute("aria-controls"), focusTerminal);
    };
    tabs.forEach((tab, index) => {
        tab.addEventListener("click", () => show(tab));
        tab.addEventListener("keydown", (event) => {
            const at = {
                ArrowRight: index + 1,
                ArrowLeft: index - 1,
                Home: 0,
                End: tabs.length - 1,
            }[event.key];
            if (at === undefined) return;
            const next = tabs[(at + tabs.length) % tabs.length];
            event.preventDefault();
            next.focus();
            show(next, false);
        });
    });
    return show;
}
