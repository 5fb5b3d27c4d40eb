// waypoint on the page's kind of terminal (Module.starwakeTerminal), under node: the same keys
// give the same bytes as the native waypoint on a real terminal (the screen, then a run-time
// error report on standard output) and the same exit status; a completed run hands over its
// route, made of the values it printed; a run that ends otherwise hands over none.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { layoutRoute } from "../../page/route_layout.js";
import { runOnNativeTerminal } from "./programs.mjs";
import { runOnTerminal } from "./terminal_session.mjs";

// Each case: the key bytes, and the status the native program is known to end with.
const cases = [
    ["the distance example", "0\r0\r3\r4\r\r", 0],
    ["Backspace, Ctrl-S, Esc and Ctrl-A", "12\x7f3\r45\x13\r9\x1b7\r8\x016\r\r", 0],
    ["Ctrl-D and Ctrl-F bring back the previous line", "12\r9\x06\r1\x04\r\x06\r\r", 0],
    ["extended and control keys ignored", "1\x1b[A\x1b[1;5C\x1bOP\t\x1a2\r3\r4\r5\r\r", 0],
    ["UTF-8 characters typed and erased", "1\xc3\xa9\xe2\x82\xac\x7f\x7f\r2\r3\r4\r\r", 0],
    ["a line held at 126 characters", `${"0".repeat(125)}123\r0\r3\r4\r\r`, 0],
    ["the break key", "1\r2\x03", 255],
    ["not a number", "0\r0\r0\r12x\r", 106],
    ["an answer too large to store", "1e39\r", 205],
    ["a route too long for two equal legs", "0\r0\r4100\r0\r", 215],
    ["more than 65535 legs", "0\r0\r5.5e6\r0\r", 201],
];

// The decimal text `text` rounded to `decimals` decimals as the screen shows it (half away from
// zero; the texts here have fewer than 16 significant digits, which a double holds exactly
// enough for that).
const shown = (text, decimals) => Number(text).toFixed(decimals);

describe("waypoint on the page's terminal, under node", () => {
    for (const [name, keys, status] of cases) {
        test(name, async () => {
            const native = await runOnNativeTerminal(keys);
            const page = await runOnTerminal(keys);
            assert.equal(native.status, status, JSON.stringify(native.output));
            assert.equal(page.screen + page.stdout, native.output);
            assert.equal(page.status, native.status);
            assert.equal(page.routes.length, status === 0 ? 1 : 0);
        });
    }

    // The line editor follows a line across rows of the terminal's width: typed, erased with
    // Backspace and Esc, brought back with Ctrl-F.
    for (const columns of [40, 80, 132]) {
        test(`lines longer than a row of ${columns} columns`, async () => {
            const long = `${"0".repeat(100)}1234567`;
            const keys = `${long}\x7f\x7f\x7f\r${"9".repeat(50)}\x1b0\r\x06\r4\r\r`;
            const native = await runOnNativeTerminal(keys, { columns });
            const page = await runOnTerminal(keys, { columns });
            assert.equal(native.status, 0, JSON.stringify(native.output));
            assert.equal(page.screen + page.stdout, native.output);
            assert.equal(page.status, native.status);
        });
    }

    // Before each wait for a key the screen shows everything written so far: the prompt, the
    // echo of the key before.
    test("keys typed one at a time, each after the program has waited for it", async () => {
        const keys = ["0", "\r", "-", "3", ".", "5", "\r", "1", "2", "\r", "4", "\r", "\r"];
        const page = await runOnTerminal(keys, { pause: 5 });
        const native = await runOnNativeTerminal(keys.join(""));
        assert.equal(page.screen, native.output);
        assert.equal(page.status, 0);
        assert.equal(page.screenAtReads.length, keys.length);
        assert.match(page.screenAtReads[0], /Departure point \(x\):\r\n$/);
        assert.match(page.screenAtReads[1], /\(x\):\r\n0$/);
        assert.match(page.screenAtReads[2], /Departure point \(y\):\r\n$/);
        assert.match(page.screenAtReads[6], /\(y\):\r\n-3\.5$/);
        assert.match(page.screenAtReads[12], /Intermediate point is \[.*\]\r\n$/);
    });

    // An Esc with nothing after it for longer than the wait for the rest of a sequence (a tenth
    // of a second) is the Esc key; the key typed after it still comes, and the line is the one a
    // terminal gives for the same keys typed at once (Esc then 3 erases the line, types 3).
    test("a lone Esc, and the key after it", async () => {
        const keys = ["12", "\x1b", "3\r", "0\r3\r4\r\r"];
        const page = await runOnTerminal(keys, { pause: 250 });
        const native = await runOnNativeTerminal(keys.join(""));
        assert.equal(native.status, 0);
        assert.equal(page.screen, native.output);
        assert.equal(page.routes[0].departureX, "3");
    });

    test("the route: the values the program stored and printed", async () => {
        const page = await runOnTerminal("-3.5\r.5\r1e3\r12.25\r\r");
        assert.equal(page.routes.length, 1);
        const route = page.routes[0];
        assert.deepEqual(
            Object.keys(route).sort(),
            [
                "departureX",
                "departureY",
                "destinationX",
                "destinationY",
                "distance",
                "leg",
                "pointX",
                "pointY",
                "printedPointX",
                "printedPointY",
            ].sort(),
        );
        for (const value of Object.values(route)) assert.equal(typeof value, "string");
        assert.equal(route.departureX, "-3.5");
        assert.equal(route.departureY, "0.5");
        assert.equal(route.destinationX, "1000");
        assert.equal(route.destinationY, "12.25");
        const distance = /Distance +(\S+) l\.y\./.exec(page.screen)[1];
        assert.equal(shown(route.distance, 2), distance);
        const [, x, y] = /Intermediate point is \[ *(-?\d+), *(-?\d+)\]/.exec(page.screen);
        assert.equal(shown(route.pointX, 0), x);
        assert.equal(shown(route.pointY, 0), y);
        // The smallest whole multiple of 660 light years above the distance.
        const leg = Number(route.leg);
        assert.equal(leg % 660, 0);
        assert.ok(leg > Number(route.distance) && leg - 660 <= Number(route.distance));
        // The page's drawing takes the route as handed over: its caption says what the screen
        // printed.
        const caption = layoutRoute(route).caption;
        assert.equal(
            caption[0],
            `Departure (-3.5, 0.5), destination (1000, 12.25), intermediate point (${x}, ${y}).`,
        );
        assert.equal(caption[1], `Distance ${route.distance} l.y.; two legs of ${route.leg} l.y.`);
    });

    // The intermediate point as printed, beside its stored value: the same text as the screen's
    // line, without the field's blanks, where rounding to no decimals or the digits beyond the
    // 18th make the two differ.
    // Each case: the keys, the departure as stored, the intermediate point as stored (the
    // route's destination is its departure).
    const printedPoints = [
        [
            "a point printed as -0",
            "-0.4\r5\r-0.4\r5\r\r",
            ["-0.400000000000090949", "5"],
            ["-0.400000000000090949", "-77"],
        ],
        [
            "a point of 30 digits",
            "1e30\r0\r1e30\r0\r\r",
            ["999999999999534742000000000000", "0"],
            ["999999999999534742000000000000", "-82"],
        ],
        [
            "a point in the exponent form",
            "1e37\r-1e37\r1e37\r-1e37\r\r",
            ["9.99999999999724758E+0036", "-9.99999999999724758E+0036"],
            ["9.99999999999724758E+0036", "-9.99999999999724758E+0036"],
        ],
    ];
    for (const [name, keys, departure, point] of printedPoints) {
        test(`the route: ${name}`, async () => {
            const page = await runOnTerminal(keys);
            const [, x, y] = /Intermediate point is \[ *([^,]+), *([^\]]+)\]/.exec(page.screen);
            const route = page.routes[0];
            assert.deepEqual([route.printedPointX, route.printedPointY], [x, y]);
            assert.deepEqual([route.pointX, route.pointY], point);
            assert.deepEqual([route.departureX, route.departureY], departure);
            assert.deepEqual([route.destinationX, route.destinationY], departure);
        });
    }

    // At a prompt, or at the pause, when the route has been handed over already.
    test("a terminal that has gone ends the run as a hang-up", async () => {
        for (const [keys, routes] of [
            ["", 0],
            ["0\r0\r3\r", 0],
            ["0\r0\r3\r4\r", 1],
        ]) {
            const page = await runOnTerminal(keys, { hangUp: true });
            assert.equal(page.status, 129, keys);
            assert.equal(page.stdout, "");
            assert.equal(page.routes.length, routes);
        }
    });
});
