// The waypoint panel: each run is a fresh instance of the program's module, on the panel's
// terminal widget. The module finds `starwakeTerminal` on itself and runs its dialogue there:
// it asks for key bytes one at a time (awaited, so the page goes on while it waits), writes the
// screen's bytes, and, once it has the results, hands over the route it computed, which the
// drawing shows. Its standard output (where a run-time error report goes) is shown on the same
// terminal, as a terminal shows it. The exit status and a "Run again" button end each run.

import { KeyQueue } from "./key_queue.js";
import { clearRoute, drawRoute } from "./route_svg.js";
import { fittingColumns, makeTerminal } from "./terminal_widget.js";
import { instantiateEmbedded, waypointFactory } from "./wasm_loading.js";

// Returns what the tabs focus: the terminal, once it is open.
export function setUpWaypointPanel() {
    const end = document.getElementById("waypoint-end");
    const status = document.getElementById("waypoint-status");
    const again = document.getElementById("waypoint-again");
    const encoder = new TextEncoder();
    const columns = fittingColumns();
    let terminal = null;
    let keys = null;
    let focusWanted = false;

    // The terminal opens once the first run's program has written its first screen, which is
    // held until then: so the terminal's first drawing already shows the first prompt, rather
    // than an empty screen a frame before it.
    const held = [];
    const show = (bytes) => (terminal ? terminal.write(bytes) : held.push(bytes));
    const openTerminal = () => {
        if (terminal) return;
        terminal = makeTerminal(document.getElementById("waypoint-terminal"), {
            rows: 24,
            columns,
            readOnly: false,
        });
        // xterm.js hands typed text over as a string of characters, which the program reads as
        // UTF-8; a few keys (with the meta key as Esc off) come as binary strings of byte values.
        terminal.onData((data) => keys?.push(encoder.encode(data)));
        terminal.onBinary((data) => keys?.push(Array.from(data, (c) => c.charCodeAt(0) & 0xff)));
        for (const bytes of held.splice(0)) terminal.write(bytes);
        if (focusWanted) terminal.focus();
    };

    // Makes a run's module and starts its main.
    const launch = () => {
        keys?.close();
        const runKeys = new KeyQueue();
        keys = runKeys;
        let ended = false;
        const finish = (text) => {
            if (ended) return;
            ended = true;
            runKeys.close();
            openTerminal();
            status.textContent = text;
            end.hidden = false;
        };
        // Standard output carries only a run-time error report, a line of ASCII; the module,
        // which has no file system, hands it over a line at a time without its line feed.
        const toScreen = (line) => show(`${line}\n`);
        const exited = (code) => finish(`waypoint ended with exit status ${code}.`);
        waypointFactory()({
            instantiateWasm: instantiateEmbedded("waypoint-wasm"),
            starwakeTerminal: {
                columns,
                readByte: () => runKeys.next(),
                // A copy: the bytes may be a view of the module's memory, which changes.
                write: (bytes) => show(new Uint8Array(bytes)),
                route: (route) => drawRoute(route),
            },
            print: toScreen,
            printErr: toScreen,
            onExit: exited,
            onAbort: () => finish("waypoint stopped: the program failed inside."),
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
                else finish("waypoint stopped: the program failed inside.");
            });
    };

    again.addEventListener("click", () => {
        terminal.reset();
        clearRoute();
        end.hidden = true;
        status.textContent = "";
        launch();
        terminal.focus();
    });
    launch();
    return {
        focus() {
            focusWanted = true;
            terminal?.focus();
        },
    };
}
