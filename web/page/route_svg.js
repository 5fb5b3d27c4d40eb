// The route's drawing on the page: the layout of route_layout.js made into the SVG of the
// figure "route", its legend and its caption. Everything is made with DOM methods and
// textContent, so no value is ever read as markup.
import { kLabelFontSize, kMarks, layoutRoute, monospaceWidth } from "./route_layout.js";

const kSvg = "http://www.w3.org/2000/svg";
const kDrawingSize = 400;

function svgElement(name, attributes, text) {
    const element = document.createElementNS(kSvg, name);
    for (const [key, value] of Object.entries(attributes)) {
        element.setAttribute(key, String(value));
    }
    if (text !== undefined) element.textContent = text;
    return element;
}

// The width of a label's line in the font the page gives it, measured on the shown drawing by
// a text element put there for it (the estimate where the browser measures nothing).
function measurer(svg) {
    const probe = svgElement("text", { class: "label" });
    svg.append(probe);
    const width = (text, fontSize) => {
        probe.style.fontSize = `${fontSize}px`;
        // A space at the end of the probe's text would be dropped, as a text element's last
        // one is, where the label's first line keeps it: a no-break space is as wide.
        probe.textContent = text.replace(/ $/, "\u00a0");
        return probe.getComputedTextLength() || monospaceWidth(text, fontSize);
    };
    return { width, done: () => probe.remove() };
}

// A point's mark, centred on (x, y): a circle, a square or a diamond `radius` wide each way.
function markElement(name, shape, x, y, radius) {
    const attributes = { class: `point ${name}` };
    if (shape === "circle") {
        return svgElement("circle", { ...attributes, cx: x, cy: y, r: radius });
    }
    if (shape === "square") {
        const side = 2 * radius;
        const at = { x: x - radius, y: y - radius, width: side, height: side };
        return svgElement("rect", { ...attributes, ...at });
    }
    const corners = [
        [x, y - radius],
        [x + radius, y],
        [x, y + radius],
        [x - radius, y],
    ];
    return svgElement("polygon", { ...attributes, points: corners.join(" ") });
}

// The legend: each point's mark and the two kinds of line, with what they stand for. Its
// small drawings repeat the words, so a screen reader skips them.
const kLegend = [
    ["departure", "departure"],
    ["destination", "destination"],
    ["intermediate", "intermediate point"],
    ["straight", "straight route (the distance)"],
    ["leg", "the two equal legs"],
];

// Each legend entry's sample, in px: a mark at its centre, or a line across it.
const kSampleWidth = 28;
const kSampleHeight = 20;

function drawLegend() {
    const legend = document.getElementById("route-legend");
    if (legend.childElementCount > 0) return;
    const [middleX, middleY] = [kSampleWidth / 2, kSampleHeight / 2];
    for (const [name, words] of kLegend) {
        const sample = svgElement("svg", {
            viewBox: `0 0 ${kSampleWidth} ${kSampleHeight}`,
            width: kSampleWidth,
            height: kSampleHeight,
            "aria-hidden": "true",
        });
        if (kMarks[name]) {
            const { shape, radius } = kMarks[name];
            sample.append(markElement(name, shape, middleX, middleY, radius));
        } else {
            const across = { x1: 1, y1: middleY, x2: kSampleWidth - 1, y2: middleY };
            sample.append(svgElement("line", { class: name, ...across }));
        }
        const item = document.createElement("li");
        item.append(sample, Object.assign(document.createElement("span"), { textContent: words }));
        legend.append(item);
    }
}

function labelElement({ lines, x, y, fontSize, lineHeight }) {
    const label = svgElement("text", { class: "label", y });
    if (fontSize !== kLabelFontSize) label.style.fontSize = `${fontSize}px`;
    lines.forEach((line, index) => {
        label.append(svgElement("tspan", { x, dy: index === 0 ? 0 : lineHeight }, line));
    });
    return label;
}

export function clearRoute() {
    document.getElementById("route").hidden = true;
    document.getElementById("route-drawing").replaceChildren();
    document.getElementById("route-caption").replaceChildren();
}

export function drawRoute(route) {
    // Shown from the start: the labels are measured as they are placed.
    document.getElementById("route").hidden = false;
    const svg = document.getElementById("route-drawing");
    svg.replaceChildren();
    svg.setAttribute("viewBox", `0 0 ${kDrawingSize} ${kDrawingSize}`);
    const measure = measurer(svg);
    const layout = layoutRoute(route, { size: kDrawingSize, textWidth: measure.width });
    measure.done();

    const grid = svgElement("g", { class: "grid" });
    for (const line of layout.grid) grid.append(svgElement("line", line));
    svg.append(grid);
    svg.append(svgElement("line", { class: "straight", ...layout.straight }));
    for (const leg of layout.legs) svg.append(svgElement("line", { class: "leg", ...leg }));

    for (const point of layout.points) {
        const group = svgElement("g", { class: `place ${point.name}`, "data-point": point.name });
        group.append(svgElement("title", {}, point.title));
        group.append(markElement(point.name, point.shape, point.x, point.y, point.radius));
        group.append(labelElement(point.label));
        svg.append(group);
    }

    drawLegend();
    const caption = document.getElementById("route-caption");
    caption.replaceChildren();
    for (const text of layout.caption) {
        caption.append(Object.assign(document.createElement("div"), { textContent: text }));
    }
}
