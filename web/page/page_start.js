// The page's start: waypoint's panel and its first run at once; standing's panel on its first
// showing (a terminal widget measures its characters when it opens, so it opens shown), which
// leaves the start to waypoint alone. Showing a panel gives its terminal the keyboard focus.
(() => {
    const terminals = { "panel-waypoint": setUpWaypointPanel() };
    const show = setUpTabs((panel) => {
        terminals[panel] ??= setUpStandingPanel();
        terminals[panel].focus();
    });
    show(document.getElementById("tab-waypoint"));
})();
