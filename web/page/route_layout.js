// The picture of a route, laid out: the departure, the destination and the intermediate point
// on a grid of map units (one map unit is 8 light years), the straight route and the two equal
// legs through the intermediate point, each point's label "(x, y)" with its place, and the
// caption. Only numbers and texts: route_svg.js draws it.
//
// The values are the decimal texts the program itself wrote: its stored results with every
// digit its number output works with, and the intermediate point's coordinates as the dialogue
// printed them. The layout takes the stored values as numbers only to place things; the labels
// show texts as the program wrote them, never rounded here: the departure and the destination
// as stored (a typed 0.1 is held as 0.100000000000363798, and the label says so), the
// intermediate point as printed, so that its label reads as the screen does.

const kMargin = 64;
const kSectorSize = 8;
// Each point's mark: a shape of its own, so that the three are told apart without their colours
// (in greyscale, or by a reader who cannot tell red from green), and a size of its own, so that
// marks which coincide on the drawing all show: they are drawn largest first, each smaller one
// on top leaving the edges of the larger ones around it. `radius` is half the mark's width.
export const kMarks = {
    intermediate: { shape: "diamond", radius: 9 },
    destination: { shape: "square", radius: 6.5 },
    departure: { shape: "circle", radius: 4.5 },
};
// The labels' monospace font: 13 px high, lines 16 px apart. The box of a line of text reaches
// at most 0.95 of the font size above its baseline and 0.3 below it (the ascent and the descent
// of the usual monospace fonts, with some to spare).
export const kLabelFontSize = 13;
const kLabelLineHeight = 16;
const kAscent = 0.95;
const kDescent = 0.3;
// The least room between a label and a point or another label.
const kGap = 2;
// A label's place beside its point: its near edge this far to the side of the point, or its
// first baseline this far along the label's direction (and a little lower, kBaselineDrop, to
// centre the text's height), at least kEdge from the drawing's sides and kBottomEdge above its
// bottom. A direction mostly sideways (beyond kSideways) puts the label to that side.
const kLabelOffset = 12;
const kLabelReach = 20;
const kBaselineDrop = 5;
const kEdge = 4;
const kBottomEdge = 6;
const kSideways = 0.35;
// How near its point a label stays to keep clear of the route's lines.
const kNear = 40;
// Departure and destination nearer than this on the drawing have their labels above and below.
const kCloseMarks = 40;

// The width of a text in a monospace font, about 0.6 of the font size a character: what the
// layout assumes where it is not given a way to measure.
export function monospaceWidth(text, fontSize) {
    return text.length * fontSize * 0.6;
}

// A grid step of 1, 2 or 5 times a power of ten map units, at least one unit, giving a handful
// of lines across the span.
function gridStep(span) {
    const rough = span / 6;
    if (rough <= 1) return 1;
    const power = 10 ** Math.floor(Math.log10(rough));
    for (const factor of [1, 2, 5, 10]) {
        if (power * factor >= rough) return Number((power * factor).toPrecision(2));
    }
    return power * 10;
}

const overlaps = (a, b) =>
    a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

// The part of a line segment { x1, y1, x2, y2 } between x = `from` and x = `to`, as the range of
// its y there ([low, high]), or null where it has none.
function segmentSpan({ x1, y1, x2, y2 }, from, to) {
    if (x1 === x2) return x1 >= from && x1 <= to ? [Math.min(y1, y2), Math.max(y1, y2)] : null;
    const at = (x) => y1 + ((x - x1) * (y2 - y1)) / (x2 - x1);
    const low = Math.max(from, Math.min(x1, x2));
    const high = Math.min(to, Math.max(x1, x2));
    if (low > high) return null;
    return [Math.min(at(low), at(high)), Math.max(at(low), at(high))];
}

// Whether a segment runs through a box.
function crosses(segment, box) {
    const span = segmentSpan(segment, box.x, box.x + box.width);
    return span !== null && span[0] < box.y + box.height && span[1] > box.y;
}

// A point's label: beside the point at (x, y) on the side (dx, dy) points to (centred above or
// below it when that is mostly up or down), moved in where it would leave the drawing. A label
// too wide for one line breaks after its comma; a line still too wide is set in a smaller font,
// so that every digit stays on the drawing. Where the label would cover something already there
// (`taken`: the points and the labels placed before) or a line of the route runs through it
// (`segments`), it moves up or down, the least it can, to the first place that is free: points
// that coincide on the drawing keep readable labels, and no line strikes through one.
function placeLabel(size, taken, segments, textWidth, point, dx, dy) {
    const room = size - 2 * kEdge;
    let lines = [`(${point.shownX}, ${point.shownY})`];
    if (textWidth(lines[0], kLabelFontSize) > room) {
        lines = [`(${point.shownX}, `, `${point.shownY})`];
    }
    const measured = Math.max(...lines.map((line) => textWidth(line, kLabelFontSize)));
    const shrink = Math.min(1, room / measured);
    const fontSize = kLabelFontSize * shrink;
    const width = measured * shrink;
    const lineHeight = kLabelLineHeight * shrink;
    const { sx: x, sy: y } = point;
    const toRight = x + kLabelOffset;
    const toLeft = x - kLabelOffset - width;
    const centred = x - width / 2;
    const sideways = dx > kSideways ? toRight : dx < -kSideways ? toLeft : centred;
    const fit = (at) => Math.min(size - kEdge - width, Math.max(kEdge, at));
    // The first line's baseline: below a point the label's first line, above it its last,
    // comes next to the point.
    const above = dy < 0 ? (lines.length - 1) * lineHeight : 0;
    const lowest = size - kBottomEdge - (lines.length - 1) * lineHeight;
    const highest = lineHeight;
    const wanted = Math.min(
        lowest,
        Math.max(highest, y + dy * kLabelReach + kBaselineDrop - above),
    );
    const rise = kAscent * fontSize;
    const height = rise + (lines.length - 1) * lineHeight + kDescent * fontSize;
    const box = (left, top) => ({ x: left, y: top - rise, width, height });
    // Free: kGap clear of everything taken (less a rounding's worth, so that a place found
    // exactly kGap away counts as free).
    const spaced = (left, top) => {
        const { x, y, width, height } = box(left, top);
        const by = kGap * (1 - 1e-9);
        return { x: x - by, y: y - by, width: width + 2 * by, height: height + 2 * by };
    };
    // Near: the box's nearest edge within kNear of the point, so that it reads as its label.
    const near = (left, top) => {
        const { x: bx, y: by } = box(left, top);
        const across = Math.max(bx - x, 0, x - (bx + width));
        const along = Math.max(by - y, 0, y - (by + height));
        return Math.hypot(across, along) <= kNear;
    };
    const clearOf = (lines) => (left, top) => {
        const around = spaced(left, top);
        return (
            !taken.some((other) => overlaps(around, other)) &&
            !lines.some((segment) => crosses(segment, around))
        );
    };
    // First a place near the point that no line runs through; where there is none (a label as
    // wide as the drawing, which every line crosses), one clear of the marks and labels.
    const tries = [
        { lines: segments, where: near },
        { lines: [], where: () => true },
    ];

    // The wanted place, or the nearest free one straight above or below it: each candidate
    // touches, with the gap, the top or the bottom of something in the way, or of a line's
    // part across the label's width. Then the same on the point's other sides.
    const lefts = [sideways, toRight, toLeft, centred].map(fit);
    let place = null;
    for (const { lines: avoided, where } of tries) {
        const free = clearOf(avoided);
        for (const left of lefts) {
            const tops = [wanted];
            for (const other of taken) {
                tops.push(other.y + other.height + kGap + rise, other.y - kGap - height + rise);
            }
            for (const segment of segments) {
                const span = segmentSpan(segment, left - kGap, left + width + kGap);
                if (span) tops.push(span[1] + kGap + rise, span[0] - kGap - height + rise);
            }
            const best = tops
                .filter(
                    (top) => top >= highest && top <= lowest && where(left, top) && free(left, top),
                )
                .sort((a, b) => Math.abs(a - wanted) - Math.abs(b - wanted))[0];
            if (best !== undefined) {
                place = { left, top: best };
                break;
            }
        }
        if (place) break;
    }
    // A drawing too full to leave any place free: where it was wanted.
    place ??= { left: lefts[0], top: wanted };
    const placed = box(place.left, place.top);
    taken.push(placed);
    return { lines, x: place.left, y: place.top, fontSize, lineHeight, box: placed };
}

// The route's three points, each with its stored values (x, y: decimal texts), the texts its
// label shows and its place on the map (u, v: numbers).
function routePoints(route) {
    return [
        { name: "departure", x: route.departureX, y: route.departureY },
        {
            name: "intermediate",
            x: route.pointX,
            y: route.pointY,
            shownX: route.printedPointX,
            shownY: route.printedPointY,
        },
        { name: "destination", x: route.destinationX, y: route.destinationY },
    ].map((point) => ({
        shownX: point.x,
        shownY: point.y,
        ...point,
        u: Number(point.x),
        v: Number(point.y),
    }));
}

// The map's part that holds the points, fitted to the drawing with kMargin around: `sx` and
// `sy` place a map position on the drawing.
class DrawingScale {
    constructor(points, size) {
        const us = points.map((p) => p.u);
        const vs = points.map((p) => p.v);
        const [minU, maxU, minV, maxV] = [
            Math.min(...us),
            Math.max(...us),
            Math.min(...vs),
            Math.max(...vs),
        ];
        // Far from the origin, a route's few units can vanish in the floating-point placing;
        // the span is then taken as one unit, and the points sit together.
        this.span = Math.max(maxU - minU, maxV - minV) || 1;
        this.size = size;
        this.scale = (size - 2 * kMargin) / this.span;
        this.centreU = (minU + maxU) / 2;
        this.centreV = (minV + maxV) / 2;
    }

    sx(u) {
        return this.size / 2 + (u - this.centreU) * this.scale;
    }

    // y grows upwards on the map, downwards in the drawing.
    sy(v) {
        return this.size / 2 - (v - this.centreV) * this.scale;
    }

    // The grid's lines `step` map units apart across the drawing, the vertical ones first.
    gridLines(step) {
        const { size } = this;
        const grid = [];
        const halfView = size / 2 / this.scale;
        const lines = (centre, place, line) => {
            const first = Math.ceil((centre - halfView) / step);
            // A bounded count: far from the origin, adding a step can leave a number unchanged.
            for (let i = 0; i <= 2 * Math.ceil(halfView / step) + 1; ++i) {
                const at = place((first + i) * step);
                if (at >= 0 && at <= size) grid.push(line(at));
            }
        };
        lines(
            this.centreU,
            (u) => this.sx(u),
            (at) => ({ x1: at, y1: 0, x2: at, y2: size }),
        );
        lines(
            this.centreV,
            (v) => this.sy(v),
            (at) => ({ x1: 0, y1: at, x2: size, y2: at }),
        );
        return grid;
    }
}

// Each label lies beyond its point, away from the other two: the departure's and the
// destination's along the route, away from each other and from the intermediate point, the
// intermediate point's away from the route's middle (above it, when it lies there). Points
// that coincide on the drawing get their labels above and below. The directions are unit
// vectors on the drawing.
function labelDirections(departure, intermediate, destination) {
    const away = (point, ...others) => {
        let [dx, dy] = [0, 0];
        for (const other of others) {
            const ux = point.sx - other.sx;
            const uy = point.sy - other.sy;
            const length = Math.hypot(ux, uy);
            if (length > 1) [dx, dy] = [dx + ux / length, dy + uy / length];
        }
        const length = Math.hypot(dx, dy);
        return length > 0 ? [dx / length, dy / length] : [0, -1];
    };
    const middle = {
        sx: (departure.sx + destination.sx) / 2,
        sy: (departure.sy + destination.sy) / 2,
    };
    const directions = new Map([
        [departure, away(departure, destination, intermediate)],
        [destination, away(destination, departure, intermediate)],
        [intermediate, away(intermediate, middle)],
    ]);
    if (Math.hypot(departure.sx - destination.sx, departure.sy - destination.sy) < kCloseMarks) {
        const above = departure.sy <= destination.sy;
        directions.set(departure, [0, above ? -1 : 1]);
        directions.set(destination, [0, above ? 1 : -1]);
    }
    return directions;
}

// The box a point's mark covers.
function markBox(point) {
    const { radius } = kMarks[point.name];
    return { x: point.sx - radius, y: point.sy - radius, width: 2 * radius, height: 2 * radius };
}

function caption(route, step) {
    const at = (x, y) => `(${x}, ${y})`;
    return [
        `Departure ${at(route.departureX, route.departureY)}, ` +
            `destination ${at(route.destinationX, route.destinationY)}, ` +
            `intermediate point ${at(route.printedPointX, route.printedPointY)}.`,
        `Distance ${route.distance} l.y.; two legs of ${route.leg} l.y.`,
        `Grid: ${step} map unit${step === 1 ? "" : "s"} (${step * kSectorSize} l.y.).`,
    ];
}

// The layout of `route` (the program's route report: departureX, departureY, destinationX,
// destinationY, pointX, pointY, printedPointX, printedPointY, distance, leg, all decimal
// texts) on a square drawing `size` pixels wide, y downwards. `textWidth(text, fontSize)` gives
// the width of a label's line (by default as the usual monospace fonts have it).
export function layoutRoute(route, { size = 400, textWidth = monospaceWidth } = {}) {
    const points = routePoints(route);
    const scale = new DrawingScale(points, size);
    for (const point of points) [point.sx, point.sy] = [scale.sx(point.u), scale.sy(point.v)];
    const step = gridStep(scale.span);

    const [departure, intermediate, destination] = points;
    const segment = (from, to) => ({ x1: from.sx, y1: from.sy, x2: to.sx, y2: to.sy });
    const directions = labelDirections(departure, intermediate, destination);
    const straight = segment(departure, destination);
    const legs = [segment(departure, intermediate), segment(intermediate, destination)];
    // Every mark is there before any label, so that no label covers one.
    const taken = points.map(markBox);
    const placed = [departure, destination, intermediate].map((point) => ({
        name: point.name,
        ...kMarks[point.name],
        x: point.sx,
        y: point.sy,
        // The hover text says which the label is; the intermediate point's adds the values it
        // was printed from.
        title:
            point.name === "intermediate"
                ? `intermediate point as printed; stored as (${point.x}, ${point.y})`
                : `${point.name} as stored`,
        label: placeLabel(
            size,
            taken,
            [straight, ...legs],
            textWidth,
            point,
            ...directions.get(point),
        ),
    }));
    // The order the marks are drawn in: largest first.
    placed.sort((a, b) => b.radius - a.radius);

    return {
        size,
        grid: scale.gridLines(step),
        straight,
        legs,
        points: placed,
        caption: caption(route, step),
    };
}
