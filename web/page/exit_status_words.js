// What an exit status means, in words, for the status line under a terminal. waypoint's come
// from its run-time error numbers; standing's from its three failures.
const kWaypointMeanings = new Map([
    [0, "The run finished."],
    [106, "An answer was not a number."],
    [201, "The route is far beyond the program's range: it takes distances below 32340 l.y."],
    [205, "A number was too large to store."],
    [215, "The route is too long for two legs: the program takes distances below 32340 l.y."],
    [255, "Stopped by Ctrl-C."],
]);

const kStandingMeanings = new Map([
    [0, "The report is complete."],
    [252, "The file could not be read at the savegame's places."],
    [254, "The file could not be opened."],
    [255, "There was no memory for the file's name."],
]);

// `report`: the run-time error report as the program printed it, if it printed one.
export function waypointStatusWords(status, report = "") {
    const meaning = kWaypointMeanings.get(status) ?? "";
    return report ? `${meaning} The program reported: ${report}`.trim() : meaning;
}

export function standingStatusWords(status) {
    return kStandingMeanings.get(status) ?? "";
}
