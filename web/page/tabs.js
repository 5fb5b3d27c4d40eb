// The two panels, one shown at a time, chosen by their tabs (click, or the arrow keys on the
// tab row). Showing a panel gives its terminal the keyboard focus. Returns the function that
// shows a tab's panel.
function setUpTabs(onShow) {
    const tabs = [...document.querySelectorAll('[role="tab"]')];
    const show = (chosen) => {
        for (const tab of tabs) {
            const selected = tab === chosen;
            tab.setAttribute("aria-selected", String(selected));
            tab.tabIndex = selected ? 0 : -1;
            document.getElementById(tab.getAttribute("aria-controls")).hidden = !selected;
        }
        onShow(chosen.getAttribute("aria-controls"));
    };
    tabs.forEach((tab, index) => {
        tab.addEventListener("click", () => show(tab));
        tab.addEventListener("keydown", (event) => {
            const step = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
            if (step === undefined) return;
            const next = tabs[(index + step + tabs.length) % tabs.length];
            next.focus();
            show(next);
        });
    });
    return show;
}
