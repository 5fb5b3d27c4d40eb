// The page's start: waypoint's panel and its first run at once; standing's panel on its first
// showing (a terminal widget measures its characters when it opens, so it opens shown), which
// leaves the start to waypoint alone. A panel shown by a click (or at the start) gives its
// terminal the keyboard focus, if it takes keys (standing's, a report, does not); one shown by
// an arrow key on the tab row leaves it there.
import { setUpFontSizeControl } from "./font_size_control.js";
import { setUpStandingPanel } from "./standing_panel.js";
import { setUpTabs } from "./tabs.js";
import { setUpWaypointPanel } from "./waypoint_panel.js";

const waypointTab = document.getElementById("tab-waypoint");
// A route link opened while standing's panel is shown shows waypoint's, which runs it.
const terminals = { "panel-waypoint": setUpWaypointPanel(() => show(waypointTab)) };
const show = setUpTabs((panel, focusTerminal) => {
    terminals[panel] ??= setUpStandingPanel();
    if (focusTerminal) terminals[panel].focus();
});
show(waypointTab);
setUpFontSizeControl();
