// The route's layout under node, for routes that crowd their labels: every label stays on the
// drawing, clear of every point and of the other labels, and reads as the program wrote the
// values; the legs come out equal on the drawing.
import assert from "node:assert/strict";
import { test } from "node:test";

import { layoutRoute, monospaceWidth } from "../route_layout.js";

// A route report as waypoint makes one: the texts of the typed points (as stored), the
// intermediate point (right of the direction of travel, both legs 660 light years, 82.5 map
// units) and its printed coordinates. `texts` gives the program's own texts where they are not
// what JavaScript writes for the numbers.
function route(x1, y1, x2, y2, texts = {}) {
    const d = Math.hypot(x2 - x1, y2 - y1);
    const h = Math.sqrt(Math.max(0, 82.5 ** 2 - (d / 2) ** 2));
    const [ux, uy] = d > 0 ? [(x2 - x1) / d, (y2 - y1) / d] : [1, 0];
    const px = (x1 + x2) / 2 + uy * h;
    const py = (y1 + y2) / 2 - ux * h;
    return {
        departureX: String(x1),
        departureY: String(y1),
        destinationX: String(x2),
        destinationY: String(y2),
        pointX: String(px),
        pointY: String(py),
        printedPointX: String(Math.round(px)),
        printedPointY: String(Math.round(py)),
        distance: (d * 8).toFixed(2),
        leg: "660",
        ...texts,
    };
}

const k1e30 = "999999999999534742000000000000";
const kMinus04 = "-0.400000000000090949";
const kTiny = "0.000000000000000000000000000000999999999999882374";
const routes = [
    { name: "a route of a few units", route: route(0, 0, 3, 4) },
    { name: "a route of one unit", route: route(2, 2, 3, 2) },
    { name: "the longest route", route: route(-2000, 0, 2042, 0) },
    { name: "a route going west", route: route(10, 10, -50, -80) },
    { name: "coinciding points", route: route(5, 5, 5, 5) },
    {
        name: "coinciding points between whole units",
        route: route(-0.4, 5, -0.4, 5, { departureX: kMinus04, destinationX: kMinus04 }),
    },
    // At 10^30 the program's intermediate point is the departure itself: the legs' few units
    // vanish in its arithmetic there, so its legs are not equal on the drawing either.
    {
        name: "(-0.4, 1e30) to (0.1, 1e30)",
        unequalLegs: true,
        route: route(-0.4, 1e30, 0.1, 1e30, {
            departureX: kMinus04,
            departureY: k1e30,
            destinationX: "0.100000000000022737",
            destinationY: k1e30,
            pointX: kMinus04,
            pointY: k1e30,
            printedPointX: "-0",
            printedPointY: k1e30,
        }),
    },
    {
        name: "coinciding points at 10^30",
        route: route(1e30, 0, 1e30, 0, {
            departureX: k1e30,
            destinationX: k1e30,
            pointX: k1e30,
            printedPointX: k1e30,
        }),
    },
    {
        name: "a route 10^30 from the origin",
        route: route(1e30, 1e30, 1e30 + 3, 1e30 - 4, {
            departureX: k1e30,
            departureY: k1e30,
            destinationX: k1e30,
            destinationY: k1e30,
            pointX: k1e30,
            pointY: k1e30,
            printedPointX: k1e30,
            printedPointY: k1e30,
        }),
    },
    {
        name: "coinciding points at 10^37, in the exponent form",
        route: route(1e37, -1e37, 1e37, -1e37, {
            departureX: "9.99999999999724758E+0036",
            departureY: "-9.99999999999724758E+0036",
            destinationX: "9.99999999999724758E+0036",
            destinationY: "-9.99999999999724758E+0036",
            printedPointX: " 1.00000000000000000E+0037",
            printedPointY: "-1.00000000000000000E+0037",
        }),
    },
    // Routes whose lines ran through labels: nearly equal points far out, points on an axis.
    {
        name: "nearly equal points far out",
        route: route(12345.678, -98765.4321, 12345.679, -98765.43, {
            departureX: "12345.6779999999999",
            departureY: "-98765.4321000000001",
            destinationX: "12345.6790000000001",
            destinationY: "-98765.4300000000001",
        }),
    },
    { name: "a route down the y axis", route: route(0, 0, 0, -5) },
    { name: "from the origin along the x axis", route: route(0, 0, 3, 0) },
    { name: "a route up the y axis", route: route(0, 0, 0, 4) },
    { name: "a leg on the x axis", route: route(-40, 0, 40, 0) },
    {
        name: "points 10^-30 from the origin",
        route: route(1e-30, 0, 0, 1e-30, { departureX: kTiny, destinationY: kTiny }),
    },
];

// Whether a line from (x1, y1) to (x2, y2) runs through a box: some point of it, sampled finely,
// lies inside.
function strikes({ x1, y1, x2, y2 }, box) {
    for (let i = 0; i <= 2000; ++i) {
        const [x, y] = [x1 + ((x2 - x1) * i) / 2000, y1 + ((y2 - y1) * i) / 2000];
        if (x > box.x && x < box.x + box.width && y > box.y && y < box.y + box.height) return true;
    }
    return false;
}

const overlap = (a, b) =>
    a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
// A box with `by` pixels more room around it: a label keeps 2 px from its neighbours (less a
// rounding's worth).
const kGap = 2 - 1e-6;
const grown = (box, by) => ({
    x: box.x - by,
    y: box.y - by,
    width: box.width + 2 * by,
    height: box.height + 2 * by,
});

// The same checks where the font is a wider one than the estimate: the layout goes by the
// widths it is given.
const widths = [
    ["the estimate", monospaceWidth],
    ["a wider font", (text, fontSize) => text.length * fontSize * 0.7],
];

// How far a label may lie from its point (from the point's centre to the nearest edge of the
// label's box), so that it still reads as that point's, even where others crowd it.
const kLabelReach = 48;

for (const { name, route: report, unequalLegs } of routes) {
    for (const [font, textWidth] of widths) {
        test(`${name}, ${font}: every label on the drawing and clear of the rest`, () => {
            const layout = layoutRoute(report, { size: 400, textWidth });
            const points = Object.fromEntries(layout.points.map((p) => [p.name, p]));
            assert.deepEqual(Object.keys(points).sort(), [
                "departure",
                "destination",
                "intermediate",
            ]);
            const shown = {
                departure: `(${report.departureX}, ${report.departureY})`,
                destination: `(${report.destinationX}, ${report.destinationY})`,
                intermediate: `(${report.printedPointX}, ${report.printedPointY})`,
            };
            const circles = layout.points.map((p) => ({
                name: `the ${p.name} point`,
                x: p.x - p.radius,
                y: p.y - p.radius,
                width: 2 * p.radius,
                height: 2 * p.radius,
            }));
            const labels = layout.points.map((p) => ({
                name: `the ${p.name} label`,
                ...p.label.box,
            }));
            for (const point of layout.points) {
                const { box, lines } = point.label;
                assert.equal(lines.join(""), shown[point.name]);
                for (const [low, high] of [
                    [box.x, box.x + box.width],
                    [box.y, box.y + box.height],
                    [point.x - point.radius, point.x + point.radius],
                    [point.y - point.radius, point.y + point.radius],
                ]) {
                    assert.ok(
                        low >= 0 && high <= 400,
                        `${point.name}: ${low}..${high} leaves the drawing`,
                    );
                }
                const dx = Math.max(box.x - point.x, 0, point.x - (box.x + box.width));
                const dy = Math.max(box.y - point.y, 0, point.y - (box.y + box.height));
                assert.ok(
                    Math.hypot(dx, dy) <= kLabelReach,
                    `the ${point.name} label lies ${Math.hypot(dx, dy)} px from its point`,
                );
            }
            for (const label of labels) {
                // A label as wide as half the drawing or more (two lines of 30 digits) may be
                // crossed where every place near its point is (its halo keeps the line off its
                // characters).
                const wide = label.width >= 200;
                for (const line of [layout.straight, ...layout.legs]) {
                    if (wide) break;
                    assert.ok(!strikes(line, label), `a line runs through ${label.name}`);
                }
                for (const other of [...circles, ...labels]) {
                    if (other === label) continue;
                    assert.ok(
                        !overlap(grown(label, kGap), other),
                        `${label.name} touches ${other.name}`,
                    );
                }
            }
            if (unequalLegs) return;
            const length = (a, b) => Math.hypot(a.x - b.x, a.y - b.y);
            const legs = [
                length(points.departure, points.intermediate),
                length(points.intermediate, points.destination),
            ];
            assert.ok(Math.abs(legs[0] - legs[1]) <= 0.01 * legs[0] + 0.01, `legs ${legs}`);
        });
    }
}

// The grid's step is the first of 1, 2 and 5 times a power of ten that is at least a sixth of
// the span: a span of 300 units is 50 a step, one of 301 is 100.
test("the grid's step at the edge between two", () => {
    const grid = (span) =>
        layoutRoute(route(0, 0, span, 0, { pointX: String(span / 2), pointY: "0" })).caption[2];
    assert.equal(grid(300), "Grid: 50 map units (400 l.y.).");
    assert.equal(grid(301), "Grid: 100 map units (800 l.y.).");
    assert.equal(grid(6), "Grid: 1 map unit (8 l.y.).");
    assert.equal(grid(12), "Grid: 2 map units (16 l.y.).");
});

// Which side of its point a label takes: along the route away from the others, and for points
// that coincide, the departure's above and the destination's below. A label of two lines above
// its point ends above the point's mark.
test("each label on its point's side", () => {
    const side = (layout, name) => {
        const point = layout.points.find((p) => p.name === name);
        const { box } = point.label;
        if (box.y + box.height <= point.y - point.radius) return "above";
        if (box.y >= point.y + point.radius) return "below";
        return box.x >= point.x ? "right" : "left";
    };
    const sides = (report) => {
        const layout = layoutRoute(report);
        return ["departure", "destination", "intermediate"].map((name) => side(layout, name));
    };
    // Too long for one line, short enough for two at the full font size.
    const long = `0.${"0".repeat(44)}1`;
    const upright = route(0, 0, 0, -100, {
        departureX: long,
        destinationX: long,
        pointX: "100",
        pointY: "-50",
        printedPointX: "100",
        printedPointY: "-50",
    });
    assert.equal(
        layoutRoute(upright).points.find((p) => p.name === "departure").label.lines.length,
        2,
    );
    assert.deepEqual(sides(upright).slice(0, 2), ["above", "below"]);
    // As near its point as a label of one line.
    const short = route(0, 0, 0, -100, { pointX: "100", pointY: "-50", printedPointX: "100" });
    const clearance = (report) => {
        const [departure, destination] = ["departure", "destination"].map((name) =>
            layoutRoute(report).points.find((p) => p.name === name),
        );
        return [
            departure.y - (departure.label.box.y + departure.label.box.height),
            destination.label.box.y - destination.y,
        ];
    };
    const [shortAbove, shortBelow] = clearance(short);
    const [longAbove, longBelow] = clearance(upright);
    assert.ok(Math.abs(longAbove - shortAbove) < 1e-9, `${longAbove} px, ${shortAbove} px`);
    assert.ok(Math.abs(longBelow - shortBelow) < 1e-9, `${longBelow} px, ${shortBelow} px`);
    // Its legs off to the right, clear of both labels' places.
    const coinciding = route(5, 5, 5, 5, { pointX: "87.5", pointY: "5", printedPointX: "88" });
    assert.deepEqual(sides(coinciding).slice(0, 2), ["above", "below"]);
});

test("the caption says the route and the grid's step", () => {
    const layout = layoutRoute(route(0, 0, 3, 4, { distance: "40.00" }));
    assert.deepEqual(layout.caption, [
        "Departure (0, 0), destination (3, 4), intermediate point (67, -47).",
        "Distance 40.00 l.y.; two legs of 660 l.y.",
        "Grid: 20 map units (160 l.y.).",
    ]);
});
