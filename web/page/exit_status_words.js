// What an exit status means, in words, for the status line under a terminal. waypoint's come
// from its run-time error numbers; standing's from its three failures.
import { kLongestLegs, kStandingStatus, kWaypointStatus } from "./copied_facts.js";

const kTakes = `takes distances below ${kLongestLegs} l.y.`;
const kWaypointMeanings = new Map([
    [kWaypointStatus.finished, "The run finished."],
    [kWaypointStatus.invalidNumber, "An answer was not a number."],
    [kWaypointStatus.rangeCheck, `The route is far beyond the program's range: it ${kTakes}`],
    [kWaypointStatus.realOverflow, "A number was too large to store."],
    [kWaypointStatus.integerOverflow, `The route is too long for two legs: the program ${kTakes}`],
    [kWaypointStatus.stopped, "Stopped by Ctrl-C."],
]);

const kStandingMeanings = new Map([
    [kStandingStatus.complete, "The report is complete."],
    [kStandingStatus.unreadable, "The file could not be read at the savegame's places."],
    [kStandingStatus.unopenable, "The file could not be opened."],
    [kStandingStatus.noMemory, "There was no memory for the file's name."],
]);

// `report`: the run-time error report as the program printed it, if it printed one.
export function waypointStatusWords(status, report = "") {
    const meaning = kWaypointMeanings.get(status) ?? "";
    return report ? `${meaning} The program reported: ${report}`.trim() : meaning;
}

export function standingStatusWords(status) {
    return kStandingMeanings.get(status) ?? "";
}
