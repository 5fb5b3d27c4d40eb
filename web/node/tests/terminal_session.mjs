// waypoint on a terminal object of the kind the page gives it (Module.starwakeTerminal), in a
// fresh module instance per run: keys handed over one byte per readByte() promise, each a little
// later than the last, the screen's bytes and the routes collected, standard output (where a
// run-time error report goes) taken byte by byte as the page takes it.
import { createRequire } from "node:module";
import { setTimeout as sleep } from "node:timers/promises";

const require = createRequire(import.meta.url);
const createWaypoint = require(process.env.WAYPOINT_TERMINAL_MODULE);

// `keys`: a string of key bytes (each character one byte), or an array of such strings, each
// handed over only once the program has asked for the next key and `pause` milliseconds have
// passed (a key the user types later). After the last key, readByte() gives -1 (the terminal is
// gone) when `hangUp` is set, and never settles otherwise.
export async function runOnTerminal(keys, { columns = 80, pause = 0, hangUp = false } = {}) {
    const groups = (Array.isArray(keys) ? keys : [keys]).map((keys) => Buffer.from(keys, "latin1"));
    const screen = [];
    const stdout = [];
    const routes = [];
    // The screen as it was each time the program asked for a key.
    const screenAtReads = [];
    // Each byte, and whether it is the first of a group after the first one.
    const pending = groups.flatMap((group, index) =>
        [...group].map((byte, at) => ({ byte, first: at === 0 && index > 0 })),
    );
    const status = await new Promise((resolve, reject) => {
        const terminal = {
            columns,
            readByte: async () => {
                screenAtReads.push(Buffer.concat(screen).toString("latin1"));
                if (pending.length === 0) return hangUp ? -1 : new Promise(() => {});
                const key = pending.shift();
                await (key.first ? sleep(pause) : Promise.resolve());
                return key.byte;
            },
            write: (bytes) => screen.push(Buffer.from(bytes)),
            route: (route) => routes.push(route),
        };
        createWaypoint({
            starwakeTerminal: terminal,
            stdin: () => null,
            stdout: (byte) => stdout.push(byte & 0xff),
            stderr: (byte) => stdout.push(byte & 0xff),
            // The exit status comes through onExit only: quit is also called, with 0, when main
            // first sleeps on a key and the runtime is kept alive for the rest of the run.
            onExit: (code) => resolve(code),
            quit: (code, toThrow) => {
                throw toThrow;
            },
            onAbort: (what) => reject(new Error(`aborted: ${what}`)),
        }).catch(reject);
    });
    return {
        status,
        screen: Buffer.concat(screen).toString("latin1"),
        stdout: Buffer.from(stdout).toString("latin1"),
        routes,
        screenAtReads,
    };
}
