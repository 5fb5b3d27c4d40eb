// The page's start: both panels are made while both are shown (a terminal widget measures its
// characters when it opens), then the tabs show waypoint's, whose first run has begun, with the
// keyboard focus on its terminal.
(() => {
    const terminals = {
        "panel-waypoint": setUpWaypointPanel(),
        "panel-standing": setUpStandingPanel(),
    };
    const show = setUpTabs((panel) => terminals[panel].focus());
    show(document.getElementById("tab-waypoint"));
})();
