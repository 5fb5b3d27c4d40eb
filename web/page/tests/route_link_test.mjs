// The route link's two halves under node: what a fragment types (only what a player could type,
// bounded), and the answers read back off a finished run's screen, whose link types them again.
import assert from "node:assert/strict";
import { test } from "node:test";

import { answerKeys, answersOnScreen, linkedAnswers, routeLink } from "../route_link.js";

test("a fragment's answers, as a player could type them", () => {
    const cases = [
        ["#waypoint=0,0,3,4", ["0", "0", "3", "4"]],
        ["#waypoint=abc", ["abc"]],
        ["#waypoint=-1.5,2e3,+.5,$10", ["-1.5", "2e3", "+.5", "$10"]],
        // Percent-escapes are decoded; a stray "%" is taken as it stands.
        ["#waypoint=12%20abc,%E2%82%AC", ["12 abc", "€"]],
        ["#waypoint=50%,1", ["50%", "1"]],
        // The commas part the answers first: an escaped one is the answer's own, and a stray
        // "%" leaves only its own answer undecoded.
        ["#waypoint=1%2C5,0,0,0", ["1,5", "0", "0", "0"]],
        ["#waypoint=50%,1%2C2", ["50%", "1,2"]],
        // Control characters are the line editor's commands, never typed from a link.
        ["#waypoint=1%0D2,%1B3%7F,%04%06,%C2%9B4", ["12", "3", "", "4"]],
        // The C1 controls end at U+009F, which goes, the line's room left to the digits after
        // it; U+00A0 is typed.
        [`#waypoint=%C2%9F${"0".repeat(125)}7,0,0,0`, [`${"0".repeat(125)}7`, "0", "0", "0"]],
        ["#waypoint=%C2%A0", ["\u00a0"]],
        // At most four answers; a fifth would answer the final pause.
        ["#waypoint=1,2,3,4,5", ["1", "2", "3", "4"]],
        // Markup is only ever typed, as the characters it is made of.
        ["#waypoint=<b>x</b>", ["<b>x</b>"]],
        ["#waypoint=", null],
        ["#other=1,2,3,4", null],
        ["", null],
        ["#WAYPOINT=1,2,3,4", null],
    ];
    for (const [hash, answers] of cases) assert.deepEqual(linkedAnswers(hash), answers, hash);
});

test("a link types no more than the program's lines take", () => {
    const answers = linkedAnswers(`#waypoint=${"9".repeat(10000)},${"1".repeat(200)}`);
    assert.deepEqual(answers, ["9".repeat(126)]);
    const long = linkedAnswers(`#waypoint=${"1".repeat(200)},2,3,4`);
    assert.deepEqual(long, ["1".repeat(126), "2", "3", "4"]);
});

test("the keys: each answer's UTF-8 bytes and Enter", () => {
    assert.deepEqual(answerKeys(["0", "-3", "é"]), [48, 13, 45, 51, 13, 0xc3, 0xa9, 13]);
});

const banner = "Starwake long-jump navigation utility by someone";
// A run's screen up to its last answer, the answers before it typed loosely: blanks and empty
// lines before them, words after them, a number longer than the program reads.
const untidy = [
    banner,
    "Departure point (x):",
    "",
    "   -1000  trailing words",
    "Departure point (y):",
    "\t2e2",
    "Destination point (x):",
    `${"1".repeat(70)}`,
    "Destination point (y):",
    "",
    "",
];
test("the answers of a finished run, read off its screen", () => {
    const screens = [
        [
            [
                banner,
                "Departure point (x):",
                "0",
                "Departure point (y):",
                "0",
                "Destination point (x):",
                "3",
                "Destination point (y):",
                "4",
                "",
                "Distance  40.00 l.y.",
                "Intermediate point is [   67,  -47]",
                "",
            ],
            ["0", "0", "3", "4"],
        ],
        // An answer the program could not have read as a number: no link.
        [[...untidy, "$", "-.5"], null],
        // Blanks before an answer, empty lines, text after it and a number cut at 64 characters.
        [
            [...untidy, "-.5E$1f"],
            ["-1000", "2e2", "1".repeat(64), "-.5E$1f"],
        ],
        // Signs on the numbers and on the exponent are the program's own.
        [
            [
                banner,
                "Departure point (x):",
                "+0",
                "Departure point (y):",
                "-0",
                "Destination point (x):",
                "+3e+0",
                "Destination point (y):",
                "4E-0",
            ],
            ["+0", "-0", "+3e+0", "4E-0"],
        ],
        // A run cut short has no link.
        [[banner, "Departure point (x):", "0", "Departure point (y):"], null],
    ];
    for (const [lines, answers] of screens) assert.deepEqual(answersOnScreen(lines), answers);
});

test("the link: the page's address, its own fragment replaced", () => {
    const answers = ["-1000", "200", "1500", "-700"];
    for (const page of [
        "file:///home/p/starwake-tools.html",
        "file:///home/p/starwake-tools.html#waypoint=0,0,3,4",
        "file:///home/p/starwake-tools.html#",
    ]) {
        assert.equal(
            routeLink(page, answers),
            "file:///home/p/starwake-tools.html#waypoint=-1000,200,1500,-700",
        );
    }
    assert.deepEqual(linkedAnswers(new URL(routeLink("file:///a.html", answers)).hash), answers);
});
