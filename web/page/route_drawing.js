// The picture of a route: the departure, the destination and the intermediate point on a grid
// of map units (one map unit is 8 light years), the straight route dashed and the two equal
// legs drawn through the intermediate point, each point labelled with its coordinates. The
// values are the decimal texts the program itself wrote from its stored results; the drawing
// takes them as numbers only to place things, and the labels show the texts themselves,
// shortened to the 6-byte format's dozen digits. Everything is made with DOM methods and
// textContent, so no value is ever read as markup.

const kSvg = "http://www.w3.org/2000/svg";
const kDrawingSize = 400;
const kMargin = 64;
// The labels' monospace font: 13 px high, about 0.6 of that wide a character.
const kLabelCharWidth = 7.8;
const kSectorSize = 8;

function svgElement(name, attributes, text) {
    const element = document.createElementNS(kSvg, name);
    for (const [key, value] of Object.entries(attributes)) {
        element.setAttribute(key, String(value));
    }
    if (text !== undefined) element.textContent = text;
    return element;
}

// A decimal text ("-48.5", "0.100000000000363798", "1.5E+0030") rounded to at most `digits`
// significant digits, half away from zero, on its digits alone: no binary floating point
// comes between the program's value and its label.
function shortDecimal(text, digits = 12) {
    const form = /^\s*([+-]?)(\d*)(?:\.(\d*))?(?:[eE]([+-]?\d+))?\s*$/.exec(text);
    if (!form || (form[2] + (form[3] ?? "")).length === 0) return text.trim();
    const negative = form[1] === "-";
    let mantissa = form[2] + (form[3] ?? "");
    // The value is 0.MANTISSA x 10^point.
    let point = form[2].length + Number(form[4] ?? 0);
    const leading = mantissa.search(/[1-9]/);
    if (leading < 0) return "0";
    mantissa = mantissa.slice(leading);
    point -= leading;
    if (mantissa.length > digits) {
        const up = mantissa[digits] >= "5";
        const kept = [...mantissa.slice(0, digits)].map(Number);
        if (up) {
            let i = digits - 1;
            while (i >= 0 && kept[i] === 9) kept[i--] = 0;
            if (i < 0) {
                kept.unshift(1);
                kept.pop();
                point += 1;
            } else {
                kept[i] += 1;
            }
        }
        mantissa = kept.join("");
    }
    mantissa = mantissa.replace(/0+$/, "");
    let plain;
    if (point > 21 || point < -5) {
        const rest = mantissa.slice(1);
        plain = `${mantissa[0]}${rest ? "." + rest : ""}E${point - 1 >= 0 ? "+" : ""}${point - 1}`;
    } else if (point <= 0) {
        plain = `0.${"0".repeat(-point)}${mantissa}`;
    } else if (mantissa.length <= point) {
        plain = mantissa + "0".repeat(point - mantissa.length);
    } else {
        plain = `${mantissa.slice(0, point)}.${mantissa.slice(point)}`;
    }
    return negative ? `-${plain}` : plain;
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

function clearRoute() {
    const figure = document.getElementById("route");
    figure.hidden = true;
    document.getElementById("route-drawing").replaceChildren();
    document.getElementById("route-caption").replaceChildren();
}

function drawRoute(route) {
    const points = [
        { name: "departure", x: route.departureX, y: route.departureY },
        { name: "intermediate", x: route.pointX, y: route.pointY },
        { name: "destination", x: route.destinationX, y: route.destinationY },
    ].map((point) => ({ ...point, u: Number(point.x), v: Number(point.y) }));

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

    for (const point of points) {
        const x = sx(point.u);
        const y = sy(point.v);
        let [dx, dy] = directions.get(point);
        const length = Math.hypot(dx, dy) || 1;
        [dx, dy] = [dx / length, dy / length];
        const group = svgElement("g", { class: `place ${point.name}`, "data-point": point.name });
        const title = point.name === "intermediate" ? "intermediate point" : point.name;
        group.append(svgElement("title", {}, title));
        group.append(svgElement("circle", { class: `point ${point.name}`, cx: x, cy: y, r: 6 }));
        // The text starts beside the point on the label's side (centred above or below it), and
        // is moved in where it would leave the drawing.
        const text = `(${shortDecimal(point.x)}, ${shortDecimal(point.y)})`;
        const width = text.length * kLabelCharWidth;
        let left = dx > 0.35 ? x + 12 : dx < -0.35 ? x - 12 - width : x - width / 2;
        left = Math.min(kDrawingSize - 4 - width, Math.max(4, left));
        const top = Math.min(kDrawingSize - 6, Math.max(16, y + dy * 20 + 5));
        const label = svgElement("text", { class: "label", x: left, y: top }, text);
        group.append(label);
        svg.append(group);
    }

    const caption = document.getElementById("route-caption");
    caption.replaceChildren();
    const at = (x, y) => `(${shortDecimal(x)}, ${shortDecimal(y)})`;
    const lines = [
        `Departure ${at(route.departureX, route.departureY)}, ` +
            `destination ${at(route.destinationX, route.destinationY)}, ` +
            `intermediate point ${at(route.pointX, route.pointY)}.`,
        `Distance ${shortDecimal(route.distance)} l.y.; ` +
            `two legs of ${shortDecimal(route.leg)} l.y.`,
        `Grid: ${step} map unit${step === 1 ? "" : "s"} (${step * kSectorSize} l.y.).`,
    ];
    for (const text of lines) {
        caption.append(Object.assign(document.createElement("div"), { textContent: text }));
    }
    document.getElementById("route").hidden = false;
}
