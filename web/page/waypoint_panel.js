// The waypoint panel: each run is a fresh instance of the program's module, on the panel's
// terminal widget. The module finds `starwakeTerminal` on itself and runs its dialogue there:
// it asks for key bytes one at a time (awaited, so the page goes on while it waits), writes the
// screen's bytes, and, once it has the results, hands over the route it computed, which the
// drawing shows; the final pause follows, which the page points out. Its standard output
// (where a run-time error report goes) is shown on the same terminal, as a terminal shows it.
// The exit status, in figures and in words, and a "Run again" button end each run; "Stop" is
// the break key while it goes on. Each run fits the terminal to the panel's width as it then
// is (a phone turned, a window resized, a zoom).

import { waypointStatusWords } from "./exit_status_words.js";
import { KeyQueue } from "./key_queue.js";
import { answerKeys, linkedAnswers } from "./route_link.js";
import { offerRouteLink } from "./route_link_offer.js";
import { LineAnnouncer } from "./line_announcer.js";
import { clearRoute, drawRoute } from "./route_svg.js";
import { attachTerminalKeys, copyToClipboard } from "./terminal_keys.js";
import { lookOptions } from "./terminal_look.js";
import { terminalText } from "./terminal_text.js";
import { fittingColumns, makeTerminal } from "./terminal_widget.js";
import { instantiateEmbedded, waypointFactory } from "./wasm_loading.js";

const kRows = 24;
const kBreak = 0x03;

const encoder = new TextEncoder();
// What the program wrote, as bytes: its screen comes as bytes, its standard output as ASCII text.
const bytesOf = (piece) => (typeof piece === "string" ? encoder.encode(piece) : piece);

function joinedBytes(pieces) {
    const joined = new Uint8Array(pieces.reduce((length, piece) => length + piece.length, 0));
    pieces.reduce((at, piece) => (joined.set(piece, at), at + piece.length), 0);
    return joined;
}

// Returns what the tabs focus: the terminal, once it is open.
export function setUpWaypointPanel() {
    const box = document.getElementById("waypoint-terminal");
    const end = document.getElementById("waypoint-end");
    const status = document.getElementById("waypoint-status");
    const meaning = document.getElementById("waypoint-meaning");
    const guidance = document.getElementById("waypoint-guidance");
    const again = document.getElementById("waypoint-again");
    const stop = document.getElementById("waypoint-stop");
    const copyNote = document.getElementById("waypoint-copy-note");
    const touchKeys = document.querySelector("#panel-waypoint .touch-keys");
    let columns = fittingColumns();
    let terminal = null;
    let announcer = null;
    let keys = null;
    let running = false;
    let focusWanted = false;
    const linkOffer = offerRouteLink();

    // The terminal opens once the first run's program has written its first screen, which is
    // held until then: so the terminal's first drawing already shows the first prompt, rather
    // than an empty screen a frame before it.
    const held = [];
    const show = (bytes) => (terminal ? terminal.write(bytes) : held.push(bytes));
    const openTerminal = () => {
        if (terminal) return;
        terminal = makeTerminal(box, { rows: kRows, columns, readOnly: false });
        announcer = new LineAnnouncer(terminal, document.getElementById("waypoint-log"));
        attachTerminalKeys(terminal, box, { programOwnsTab: () => running, note: copyNote });
        // xterm.js hands typed text over as a string of characters, which the program reads as
        // UTF-8; a few keys (with the meta key as Esc off) come as binary strings of byte values.
        terminal.onData((data) => keys?.push(encoder.encode(data)));
        terminal.onBinary((data) => keys?.push(Array.from(data, (c) => c.charCodeAt(0) & 0xff)));
        // The held screen goes in as one piece, which the widget parses at once when it follows
        // a key (otherwise it parses a write a turn later): an empty key, which the program never
        // sees, stands in for one. So the terminal's first drawing already holds the screen.
        const first = held.splice(0);
        if (first.length > 0) {
            terminal.input("", true);
            terminal.write(joinedBytes(first.map((piece) => bytesOf(piece))));
        }
        if (focusWanted) terminal.focus();
    };

    // A finished run's terminal takes no keys, and looks it: no cursor, no blinking.
    const showEnded = () => {
        box.classList.add("ended");
        terminal.options.cursorBlink = false;
        terminal.options.disableStdin = true;
        terminal.write("\x1b[?25l");
    };
    const showRunning = () => {
        box.classList.remove("ended");
        terminal.options.cursorBlink = lookOptions({ readOnly: false }).cursorBlink;
        terminal.options.disableStdin = false;
    };

    // Makes a run's module and starts its main; `answers` (a route link's) are typed into it
    // first, as keys.
    const launch = (answers = null) => {
        keys?.close();
        const runKeys = new KeyQueue();
        keys = runKeys;
        if (answers) runKeys.push(answerKeys(answers));
        running = true;
        stop.hidden = false;
        touchKeys.hidden = false;
        let ended = false;
        let report = "";
        // A run that a route link has replaced while it went on ends without a word: the
        // page is the new run's.
        const superseded = () => keys !== runKeys;
        const finish = (text, words = "") => {
            if (ended) return;
            ended = true;
            runKeys.close();
            if (superseded()) return;
            running = false;
            openTerminal();
            showEnded();
            guidance.textContent = "The run has ended: the terminal takes no more keys.";
            stop.hidden = true;
            touchKeys.hidden = true;
            status.textContent = text;
            meaning.textContent = words;
            end.hidden = false;
        };
        // Standard output carries only a run-time error report, a line of ASCII; the module,
        // which has no file system, hands it over a line at a time without its line feed.
        const toScreen = (line) => {
            report = line;
            show(`${line}\n`);
        };
        const exited = (code) => {
            if (ended || superseded()) return finish("");
            finish(`waypoint ended with exit status ${code}.`, waypointStatusWords(code, report));
            if (code === 0) linkOffer.offer(terminal);
        };
        const failed = () => finish("waypoint stopped: the program failed inside.");
        waypointFactory()({
            instantiateWasm: instantiateEmbedded("waypoint-wasm"),
            starwakeTerminal: {
                columns,
                readByte: () => runKeys.next(),
                // A copy: the bytes may be a view of the module's memory, which changes.
                write: (bytes) => show(new Uint8Array(bytes)),
                route: (route) => {
                    drawRoute(route);
                    guidance.textContent = "Press Enter to finish.";
                },
            },
            print: toScreen,
            printErr: toScreen,
            onExit: exited,
            onAbort: failed,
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
                openTerminal();
                return run;
            })
            .then(exited, (error) => {
                if (error?.name === "ExitStatus") exited(error.status);
                else failed();
            });
    };

    const restart = (answers = null) => {
        columns = fittingColumns();
        terminal.reset();
        if (terminal.cols !== columns) terminal.resize(columns, kRows);
        announcer.restart();
        showRunning();
        clearRoute();
        linkOffer.withdraw();
        end.hidden = true;
        status.textContent = "";
        meaning.textContent = "";
        guidance.textContent = "";
        copyNote.textContent = "";
        launch(answers);
        terminal.focus();
    };
    again.addEventListener("click", () => restart());
    // A route link opened on the page already open starts its route afresh.
    window.addEventListener("hashchange", () => {
        const answers = linkedAnswers(location.hash);
        if (answers && terminal) restart(answers);
    });
    stop.addEventListener("click", () => keys?.push([kBreak]));
    // The on-screen keys of a touch screen: each types its key's byte. They keep the focus
    // where it is, so that a phone's own keyboard stays up.
    for (const key of touchKeys.querySelectorAll("button")) {
        key.addEventListener("mousedown", (event) => event.preventDefault());
        key.addEventListener("click", () => keys?.push([Number(key.dataset.byte)]));
    }
    document.getElementById("waypoint-copy").addEventListener("click", () => {
        if (terminal) copyToClipboard(terminalText(terminal), copyNote);
    });
    box.addEventListener("click", () => terminal?.focus());
    launch(linkedAnswers(location.hash));
    return {
        focus() {
            focusWanted = true;
            terminal?.focus();
        },
    };
}
