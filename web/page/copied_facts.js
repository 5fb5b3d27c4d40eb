// What the page's scripts know that another file says first: the two programs' facts, as their
// C++ sources have them, and page.css's paddings. tests/copied_facts_test.mjs compares each
// with its source, so that a change on either side fails until both agree.

// waypoint's line editor takes at most this many characters a line (LineEditor::kMaxLength).
export const kLineLength = 126;
// waypoint reads an answer's first this many characters above the blank as its number
// (kMaxNumberLength).
export const kNumberLength = 64;
// waypoint's prompts, in the dialogue's order (main.cpp).
export const kPrompts = [
    "Departure point (x):",
    "Departure point (y):",
    "Destination point (x):",
    "Destination point (y):",
];
// waypoint's exit statuses: its run-time error numbers (places.hpp) and the break key's.
export const kWaypointStatus = {
    finished: 0,
    invalidNumber: 106,
    rangeCheck: 201,
    realOverflow: 205,
    integerOverflow: 215,
    stopped: 255,
};
// The longest legs waypoint's integer arithmetic takes, in light years: the largest whole
// multiple of a leg unit (kLegUnit, 660) whose 2 x L x L fits a signed 32-bit integer.
export const kLongestLegs = 32340;
// standing's exit statuses (savegame_reader.cpp, command_line.cpp).
export const kStandingStatus = { complete: 0, unreadable: 252, unopenable: 254, noMemory: 255 };

// page.css's paddings, in px: the page's (body) and the terminal's box's (.terminal).
export const kPagePadding = 8;
export const kTerminalPadding = 4;
