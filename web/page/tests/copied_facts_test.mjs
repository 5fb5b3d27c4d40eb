// The page's copy of the programs' facts and of its style's paddings (copied_facts.js) against
// the files they come from: the C++ sources and page.css.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";

import * as facts from "../copied_facts.js";

const source = (path) => readFileSync(new URL(`../../../${path}`, import.meta.url), "utf8");
// The one match of `pattern` in `text`, its first group.
function only(text, pattern, what) {
    const found = [...text.matchAll(pattern)];
    assert.equal(found.length, 1, `${what}: ${found.length} matches of ${pattern}`);
    return found[0][1];
}

test("waypoint's line and number limits", () => {
    const editor = source("waypoint/console/editor/line_editor.hpp");
    const input = source("waypoint/core/number_input.hpp");
    assert.equal(Number(only(editor, /kMaxLength = (\d+);/g, "line")), facts.kLineLength);
    assert.equal(Number(only(input, /kMaxNumberLength = (\d+);/g, "number")), facts.kNumberLength);
});

test("waypoint's prompts, in order", () => {
    const main = source("waypoint/main.cpp");
    const prompts = [...main.matchAll(/Ask\(screen, editor, "([^"]*)"/g)].map((m) => m[1]);
    assert.deepEqual(prompts, facts.kPrompts);
});

test("waypoint's exit statuses and its longest legs", () => {
    const places = source("waypoint/core/places.hpp");
    const error = (name) => Number(only(places, new RegExp(`${name} = (\\d+);`, "g"), name));
    assert.equal(error("kInvalidNumber"), facts.kWaypointStatus.invalidNumber);
    assert.equal(error("kRangeCheck"), facts.kWaypointStatus.rangeCheck);
    assert.equal(error("kRealOverflow"), facts.kWaypointStatus.realOverflow);
    assert.equal(error("kIntegerOverflow"), facts.kWaypointStatus.integerOverflow);
    const signals = source("waypoint/console/platform/signals.hpp");
    const stopped = Number(only(signals, /kBreakStatus = (\d+);/g, "break"));
    assert.equal(stopped, facts.kWaypointStatus.stopped);
    assert.match(source("waypoint/main.cpp"), /std::exit\(kBreakStatus\)/);

    const unit = Number(only(source("waypoint/core/long_jump.hpp"), /kLegUnit = (\d+);/g, "unit"));
    let longest = 0;
    while (2 * (longest + unit) ** 2 <= 2 ** 31 - 1) longest += unit;
    assert.equal(longest, facts.kLongestLegs);
});

test("standing's exit statuses", () => {
    const reader = source("standing/savegame_reader.cpp");
    const exits = [...reader.matchAll(/std::exit\((\d+)\)/g)].map((m) => Number(m[1]));
    assert.deepEqual(exits, [facts.kStandingStatus.unopenable, facts.kStandingStatus.unreadable]);
    const commandLine = source("standing/command_line.cpp");
    assert.match(commandLine, new RegExp(`std::exit\\(${facts.kStandingStatus.noMemory}\\)`));
});

// The terminal's width is worked out before the page is laid out, from page.css's paddings
// (at 16 px to the rem).
test("the paddings the terminal's width is worked out from", () => {
    const css = source("web/page/page.css");
    const padding = (selector) => {
        const rule = only(css, new RegExp(`^${selector} \\{([^}]*)\\}`, "gm"), selector);
        return 16 * Number(only(rule, /^\s*padding: ([\d.]+)rem;/gm, `${selector} padding`));
    };
    assert.equal(padding("body"), facts.kPagePadding);
    assert.equal(padding("\\.terminal"), facts.kTerminalPadding);
});
