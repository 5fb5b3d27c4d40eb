// The waypoint panel: each run is a fresh instance of the program's module, on the panel's
// terminal widget. The module finds `starwakeTerminal` on itself and runs its dialogue there:
// it asks for key bytes one at a time (awaited, so the page goes on while it waits), writes the
// screen's bytes, and, once it has the results, hands over the route it computed, which the
// drawing shows; the final pause follows, which the page points out. Its standard output
// (where a run-time error report goes) is shown on the same terminal, as a terminal shows it.
// The exit status, in figures and in words, and a "Run again" button end each run; "Stop" is
// the break key while it goes on. Each run fits the terminal to the panel's width as it then
// is (a phone turned, a window resized, a zoom); narrowed during a run, the terminal keeps its
// columns in a smaller font.

import { waypointStatusWords } from "./exit_status_words.js";
import { KeyQueue } from "./key_queue.js";
import { kPagePadding, kTerminalPadding } from "./copied_facts.js";
import { answerKeys, linkedAnswers } from "./route_link.js";
import { offerRouteLink } from "./route_link_offer.js";
import { LineAnnouncer } from "./line_announcer.js";
import { clearRoute, drawRoute } from "./route_svg.js";
import { attachTerminalKeys, copyToClipboard } from "./terminal_keys.js";
import { lookOptions, terminalFontSize } from "./terminal_look.js";
import { terminalText } from "./terminal_text.js";
import { fittingColumns, makeTerminal } from "./terminal_widget.js";
import { instantiateEmbedded, waypointFactory } from "./wasm_loading.js";

const kRows = 24;
const kBreak = 0x03;
// The smallest font a narrowed run's terminal is set in, in px.
const kSmallestFont = 4;
// Room kept between the prompt's row and the on-screen keys, in px.
const kPromptRoom = 4;
const touchScreen = matchMedia("(pointer: coarse)");

const encoder = new TextEncoder();
// What the program wrote, as bytes: its screen comes as bytes, its standard output as ASCII text.
const bytesOf = (piece) => (typeof piece === "string" ? encoder.encode(piece) : piece);

function joinedBytes(pieces) {
    const joined = new Uint8Array(pieces.reduce((length, piece) => length + piece.length, 0));
    pieces.reduce((at, piece) => (joined.set(piece, at), at + piece.length), 0);
    return joined;
}

// One run of the program: a fresh instance of its module, the keys typed for it, the run-time
// error report it printed, and its end (an exit status, or a failure inside).
class WaypointRun {
    // `answers` (a route link's) are typed into it first, as keys.
    constructor(panel, answers) {
        this.panel = panel;
        this.keys = new KeyQueue();
        this.report = "";
        this.ended = false;
        if (answers) this.keys.push(answerKeys(answers));
    }

    // A run that a route link has replaced while it went on ends without a word: the page is
    // the new run's.
    get superseded() {
        return this.panel.run !== this;
    }

    start() {
        const panel = this.panel;
        waypointFactory()({
            instantiateWasm: instantiateEmbedded("waypoint-wasm"),
            starwakeTerminal: {
                columns: panel.columns,
                readByte: () => this.keys.next(),
                // A copy: the bytes may be a view of the module's memory, which changes.
                write: (bytes) => panel.show(new Uint8Array(bytes)),
                route: (route) => panel.showRoute(route),
            },
            print: (line) => this.print(line),
            printErr: (line) => this.print(line),
            onExit: (code) => this.exited(code),
            onAbort: () => this.failed(),
        })
            // main is called as an asynchronous function: its promise settles when the run is
            // over, with main's return value, or with the ExitStatus of an exit() (which has
            // called onExit too). Started the usual way instead, a main that has waited for a
            // key would return to nobody, and its status would be lost. It returns to here when
            // it first waits for a key, with its first screen written.
            .then((module) => {
                const run = module.ccall("main", "number", ["number", "number"], [0, 0], {
                    async: true,
                });
                panel.openTerminal();
                return run;
            })
            .then(
                (code) => this.exited(code),
                (error) => {
                    if (error?.name === "ExitStatus") this.exited(error.status);
                    else this.failed();
                },
            );
    }

    // Standard output carries only a run-time error report, a line of ASCII; the module, which
    // has no file system, hands it over a line at a time without its line feed.
    print(line) {
        this.report = line;
        this.panel.show(`${line}\n`);
    }

    exited(code) {
        if (this.ended || this.superseded) return this.finish("");
        this.finish(
            `waypoint ended with exit status ${code}.`,
            waypointStatusWords(code, this.report),
        );
        if (code === 0) this.panel.linkOffer.offer(this.panel.terminal);
    }

    failed() {
        this.finish("waypoint stopped: the program failed inside.");
    }

    finish(text, words = "") {
        if (this.ended) return;
        this.ended = true;
        this.keys.close();
        if (!this.superseded) this.panel.showEnded(text, words);
    }
}

// The panel: its terminal (opened once, by the first run), its controls, and the run that owns
// the terminal's keys.
class WaypointPanel {
    // `showPanel()` shows the panel, for a route link opened while it is hidden.
    constructor(showPanel) {
        const byId = (id) => document.getElementById(id);
        this.box = byId("waypoint-terminal");
        this.end = byId("waypoint-end");
        this.status = byId("waypoint-status");
        this.meaning = byId("waypoint-meaning");
        this.guidance = byId("waypoint-guidance");
        this.stop = byId("waypoint-stop");
        this.copyNote = byId("waypoint-copy-note");
        this.log = byId("waypoint-log");
        this.touchKeys = document.querySelector("#panel-waypoint .touch-keys");
        this.columns = fittingColumns();
        this.terminal = null;
        this.announcer = null;
        this.run = null;
        this.running = false;
        this.focusWanted = false;
        this.linkOffer = offerRouteLink();
        // The terminal opens once the first run's program has written its first screen, which
        // is held until then: so the terminal's first drawing already shows the first prompt,
        // rather than an empty screen a frame before it.
        this.held = [];

        byId("waypoint-again").addEventListener("click", () => this.restart());
        // A route link opened on the page already open starts its route afresh.
        window.addEventListener("hashchange", () => {
            const answers = linkedAnswers(location.hash);
            if (!answers) return;
            showPanel();
            if (this.terminal) this.restart(answers);
        });
        this.stop.addEventListener("click", () => this.type([kBreak]));
        // The on-screen keys of a touch screen: each types its key's byte. They keep the focus
        // where it is, so that a phone's own keyboard stays up.
        for (const key of this.touchKeys.querySelectorAll("button")) {
            key.addEventListener("mousedown", (event) => event.preventDefault());
            key.addEventListener("click", () => this.type([Number(key.dataset.byte)]));
        }
        byId("waypoint-copy").addEventListener("click", () => {
            if (this.terminal) copyToClipboard(terminalText(this.terminal), this.copyNote);
        });
        this.box.addEventListener("click", () => this.terminal?.focus());
        // A run keeps its columns; the panel narrowed under it (a phone turned, a window made
        // narrower), its characters are set smaller to keep every column in view, and larger
        // again, up to the chosen size, as room comes back.
        window.addEventListener("resize", () => this.fitFont());
        byId("font-size").addEventListener("change", () => setTimeout(() => this.fitFont()));
    }

    fitFont() {
        const terminal = this.terminal;
        if (!terminal) return;
        const chosen = terminalFontSize();
        const current = terminal.options.fontSize;
        const width = this.box.querySelector(".xterm-screen").getBoundingClientRect().width;
        const room = document.documentElement.clientWidth - 2 * kPagePadding - 2 * kTerminalPadding;
        // In half pixels, down from the size that would fill the room exactly.
        const fitting = Math.floor(((current * room) / width) * 2) / 2;
        const size = Math.max(kSmallestFont, Math.min(chosen, fitting));
        if (size !== current) terminal.options.fontSize = size;
    }

    // Key bytes for the run that owns the keys.
    type(bytes) {
        this.run?.keys.push(bytes);
    }

    show(bytes) {
        if (this.terminal) this.terminal.write(bytes);
        else this.held.push(bytes);
    }

    showRoute(route) {
        drawRoute(route);
        this.guidance.textContent = "Press Enter to finish.";
    }

    openTerminal() {
        if (this.terminal) return;
        const terminal = makeTerminal(this.box, {
            rows: kRows,
            columns: this.columns,
            readOnly: false,
        });
        this.terminal = terminal;
        this.announcer = new LineAnnouncer(terminal, this.log);
        attachTerminalKeys(terminal, this.box, {
            programOwnsTab: () => this.running,
            note: this.copyNote,
        });
        // xterm.js hands typed text over as a string of characters, which the program reads as
        // UTF-8; a few keys (with the meta key as Esc off) come as binary strings of byte values.
        terminal.onData((data) => this.type(encoder.encode(data)));
        terminal.onBinary((data) => this.type(Array.from(data, (c) => c.charCodeAt(0) & 0xff)));
        if (touchScreen.matches) terminal.onCursorMove(() => this.keepPromptInView());
        // The held screen goes in as one piece, which the widget parses at once when it follows
        // a key (otherwise it parses a write a turn later): an empty key, which the program never
        // sees, stands in for one. So the terminal's first drawing already holds the screen.
        const first = this.held.splice(0);
        if (first.length > 0) {
            terminal.input("", true);
            terminal.write(joinedBytes(first.map((piece) => bytesOf(piece))));
        }
        if (this.focusWanted) terminal.focus();
    }

    // On a touch screen: the cursor's row scrolled into the viewport, above the on-screen keys
    // that stay at its bottom.
    keepPromptInView() {
        if (this.touchKeys.hidden) return;
        const row =
            this.box.querySelectorAll(".xterm-rows > div")[this.terminal.buffer.active.cursorY];
        if (!row) return;
        const { top, bottom } = row.getBoundingClientRect();
        const keysTop = this.touchKeys.getBoundingClientRect().top;
        if (bottom > keysTop) window.scrollBy(0, bottom - keysTop + kPromptRoom);
        else if (top < 0) window.scrollBy(0, top - kPromptRoom);
    }

    // Makes a run and starts it.
    launch(answers = null) {
        this.run?.keys.close();
        this.run = new WaypointRun(this, answers);
        this.running = true;
        this.stop.hidden = false;
        this.touchKeys.hidden = false;
        this.run.start();
    }

    // A finished run's terminal takes no keys, and looks it: no cursor, no blinking.
    showEnded(text, words) {
        this.running = false;
        this.openTerminal();
        const terminal = this.terminal;
        this.box.classList.add("ended");
        terminal.options.cursorBlink = false;
        terminal.options.disableStdin = true;
        terminal.write("\x1b[?25l");
        this.guidance.textContent = "The run has ended: the terminal takes no more keys.";
        this.stop.hidden = true;
        this.touchKeys.hidden = true;
        this.status.textContent = text;
        this.meaning.textContent = words;
        this.end.hidden = false;
    }

    restart(answers = null) {
        const terminal = this.terminal;
        this.columns = fittingColumns();
        terminal.options.fontSize = terminalFontSize();
        terminal.reset();
        if (terminal.cols !== this.columns) terminal.resize(this.columns, kRows);
        this.announcer.restart();
        this.box.classList.remove("ended");
        terminal.options.cursorBlink = lookOptions({ readOnly: false }).cursorBlink;
        terminal.options.disableStdin = false;
        clearRoute();
        this.linkOffer.withdraw();
        this.end.hidden = true;
        for (const line of [this.status, this.meaning, this.guidance, this.copyNote]) {
            line.textContent = "";
        }
        this.launch(answers);
        terminal.focus();
    }

    // What the tabs focus: the terminal, once it is open.
    focus() {
        this.focusWanted = true;
        this.terminal?.focus();
    }
}

// Returns what the tabs focus. `showPanel()` shows the panel.
export function setUpWaypointPanel(showPanel) {
    const panel = new WaypointPanel(showPanel);
    panel.launch(linkedAnswers(location.hash));
    return panel;
}
