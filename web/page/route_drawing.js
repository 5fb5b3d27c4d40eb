// The picture of a route: the departure, the destination and the intermediate point on a grid
// of map units (one map unit is 8 light years), the straight route dashed and the two equal
// legs drawn through the intermediate point, each point labelled with its coordinates. The
// values are the decimal texts the program itself wrote: its stored results with every digit
// its number output works with, and the intermediate point's coordinates as the dialogue
// printed them. The drawing takes the stored values as numbers only to place things; the labels
// show texts as the program wrote them, never rounded here: the departure and the destination
// as stored (a typed 0.1 is held as 0.100000000000363798, and the label says so), the
// intermediate point as printed, so that its label reads as the screen does. Everything is
// made with DOM methods and textContent, so no value is ever read as markup.

const kSvg = "http://www.w3.org/2000/svg";
const kDrawingSize = 400;
const kMargin = 64;
// The labels' monospace font: 13 px high, about 0.6 of that wide a character, lines 16 px apart.
const kLabelFontSize = 13;
const kLabelCharWidth = 7.8;
const kLabelLineHeight = 16;
const kSectorSize = 8;

function svgElement(name, attributes, text) {
    const element = document.createElementNS(kSvg, name);
    for (const [key, value] of Object.entries(attributes)) {
        element.setAttribute(key, String(value));
    }
    if (text !== undefined) element.textContent = text;
    return element;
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

// A point's label "(x, y)", put into `group` (on the shown drawing, where the text can be
// measured): beside the point at (x, y) on the side (dx, dy) points to (centred above or below
// it when that is mostly up or down), moved in where it would leave the drawing. A label too
// wide for one line breaks after its comma; a line still too wide is set in a smaller font, so
// that every digit stays on the drawing. A label that would cover one placed before (`placed`,
// their boxes, to which this one's is added) moves below it, or above it where there is no room
// below: points that coincide on the drawing keep readable labels.
function addPointLabel(group, placed, x, y, dx, dy, shownX, shownY) {
    const room = kDrawingSize - 8;
    let lines = [`(${shownX}, ${shownY})`];
    if (lines[0].length * kLabelCharWidth > room) lines = [`(${shownX}, `, `${shownY})`];
    const label = svgElement("text", { class: "label" });
    lines.forEach((line, index) => {
        label.append(svgElement("tspan", { dy: index === 0 ? 0 : kLabelLineHeight }, line));
    });
    group.append(label);
    // The font's own widths, which the estimate above only approaches.
    const measured = label.getBBox().width || lines[0].length * kLabelCharWidth;
    const shrink = Math.min(1, room / measured);
    if (shrink < 1) {
        label.style.fontSize = `${kLabelFontSize * shrink}px`;
        for (const line of label.children) {
            if (line.getAttribute("dy") !== "0") line.setAttribute("dy", kLabelLineHeight * shrink);
        }
    }
    const width = measured * shrink;
    const lineHeight = kLabelLineHeight * shrink;
    let left = dx > 0.35 ? x + 12 : dx < -0.35 ? x - 12 - width : x - width / 2;
    left = Math.min(kDrawingSize - 4 - width, Math.max(4, left));
    // The first line's baseline: below a point the label's first line, above it its last,
    // comes next to the point.
    const above = dy < 0 ? (lines.length - 1) * lineHeight : 0;
    const lowest = kDrawingSize - 6 - (lines.length - 1) * lineHeight;
    const highest = 16 * shrink;
    let top = Math.min(lowest, Math.max(highest, y + dy * 20 + 5 - above));
    for (const line of label.children) line.setAttribute("x", left);
    label.setAttribute("y", top);
    const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width &&
        a.y < b.y + b.height && b.y < a.y + a.height;
    for (let tries = 0; tries < placed.length; ++tries) {
        const box = label.getBBox();
        const covered = placed.find((other) => overlaps(box, other));
        if (!covered) break;
        const below = top + (covered.y + covered.height - box.y) + 2;
        top = below <= lowest ? below : Math.max(highest, top - (box.y + box.height - covered.y) - 2);
        label.setAttribute("y", top);
    }
    placed.push(label.getBBox());
}

function clearRoute() {
    const figure = document.getElementById("route");
    figure.hidden = true;
    document.getElementById("route-drawing").replaceChildren();
    document.getElementById("route-caption").replaceChildren();
}

function drawRoute(route) {
    const points = [
        { name: "departure", x: route.departureX, y: route.departureY },
        {
            name: "intermediate", x: route.pointX, y: route.pointY,
            shownX: route.printedPointX, shownY: route.printedPointY,
        },
        { name: "destination", x: route.destinationX, y: route.destinationY },
    ].map((point) => ({
        shownX: point.x, shownY: point.y, ...point, u: Number(point.x), v: Number(point.y),
    }));

    const minU = Math.min(...points.map((p) => p.u));
    const maxU = Math.max(...points.map((p) => p.u));
    const minV = Math.min(...points.map((p) => p.v));
    const maxV = Math.max(...points.map((p) => p.v));
    // Far from the origin, a route's few units can vanish in the floating-point placing; the
    // span is then taken as one unit, and the points sit together.
    const span = Math.max(maxU - minU, maxV - minV) || 1;
    const scale = (kDrawingSize - 2 * kMargin) / span;
    const centreU = (minU + maxU) / 2;
    const centreV = (minV + maxV) / 2;
    // y grows upwards on the map, downwards in SVG.
    const sx = (u) => kDrawingSize / 2 + (u - centreU) * scale;
    const sy = (v) => kDrawingSize / 2 - (v - centreV) * scale;

    // Shown from the start: the labels are measured as they are placed.
    document.getElementById("route").hidden = false;
    const svg = document.getElementById("route-drawing");
    svg.replaceChildren();
    svg.setAttribute("viewBox", `0 0 ${kDrawingSize} ${kDrawingSize}`);

    const step = gridStep(span);
    const grid = svgElement("g", { class: "grid" });
    const halfView = kDrawingSize / 2 / scale;
    const gridLines = (centre, place, line) => {
        const first = Math.ceil((centre - halfView) / step);
        // A bounded count: far from the origin, adding a step can leave a number unchanged.
        for (let i = 0; i <= 2 * Math.ceil(halfView / step) + 1; ++i) {
            const at = place((first + i) * step);
            if (at >= 0 && at <= kDrawingSize) grid.append(line(at));
        }
    };
    gridLines(centreU, sx, (at) => svgElement("line", { x1: at, y1: 0, x2: at, y2: kDrawingSize }));
    gridLines(centreV, sy, (at) => svgElement("line", { x1: 0, y1: at, x2: kDrawingSize, y2: at }));
    svg.append(grid);

    const [departure, intermediate, destination] = points;
    const segment = (from, to, cls) =>
        svgElement("line", {
            class: cls, x1: sx(from.u), y1: sy(from.v), x2: sx(to.u), y2: sy(to.v),
        });
    svg.append(segment(departure, destination, "straight"));
    svg.append(segment(departure, intermediate, "leg"));
    svg.append(segment(intermediate, destination, "leg"));

    // Each label lies beyond its point, away from the other two: the departure's and the
    // destination's along the route, away from each other and from the intermediate point,
    // the intermediate point's away from the route's middle. Points that coincide on the
    // drawing get their labels above and below.
    const away = (point, ...others) => {
        let [dx, dy] = [0, 0];
        for (const other of others) {
            const ux = sx(point.u) - sx(other.u);
            const uy = sy(point.v) - sy(other.v);
            const length = Math.hypot(ux, uy);
            if (length > 1) [dx, dy] = [dx + ux / length, dy + uy / length];
        }
        return [dx, dy];
    };
    const middle = { u: (departure.u + destination.u) / 2, v: (departure.v + destination.v) / 2 };
    const directions = new Map([
        [departure, away(departure, destination, intermediate)],
        [destination, away(destination, departure, intermediate)],
        [intermediate, away(intermediate, middle)],
    ]);
    if (Math.hypot(sx(departure.u) - sx(destination.u), sy(departure.v) - sy(destination.v)) < 40) {
        const above = sy(departure.v) <= sy(destination.v);
        directions.set(departure, [0, above ? -1 : 1]);
        directions.set(destination, [0, above ? 1 : -1]);
    }

    const placed = [];
    for (const point of [departure, destination, intermediate]) {
        const x = sx(point.u);
        const y = sy(point.v);
        let [dx, dy] = directions.get(point);
        const length = Math.hypot(dx, dy) || 1;
        [dx, dy] = [dx / length, dy / length];
        const group = svgElement("g", { class: `place ${point.name}`, "data-point": point.name });
        // The hover text says which the label is; the intermediate point's adds the values it
        // was printed from.
        const title = point.name === "intermediate"
            ? `intermediate point as printed; stored as (${point.x}, ${point.y})`
            : `${point.name} as stored`;
        group.append(svgElement("title", {}, title));
        group.append(svgElement("circle", { class: `point ${point.name}`, cx: x, cy: y, r: 6 }));
        svg.append(group);
        addPointLabel(group, placed, x, y, dx, dy, point.shownX, point.shownY);
    }

    const caption = document.getElementById("route-caption");
    caption.replaceChildren();
    const at = (x, y) => `(${x}, ${y})`;
    const lines = [
        `Departure ${at(route.departureX, route.departureY)}, ` +
            `destination ${at(route.destinationX, route.destinationY)}, ` +
            `intermediate point ${at(route.printedPointX, route.printedPointY)}.`,
        `Distance ${route.distance} l.y.; two legs of ${route.leg} l.y.`,
        `Grid: ${step} map unit${step === 1 ? "" : "s"} (${step * kSectorSize} l.y.).`,
    ];
    for (const text of lines) {
        caption.append(Object.assign(document.createElement("div"), { textContent: text }));
    }
}
