// Runs a program of the native build and the same program built for node, on the same input,
// files and arguments, without a terminal, and gives what each wrote and how it ended. The runs
// are detached (a session of their own), so that no run finds the terminal the tests were
// started from.
import { spawn, spawnSync } from "node:child_process";
import { closeSync, existsSync, openSync } from "node:fs";
import { join } from "node:path";

const nativeBuild = process.env.STARWAKE_NATIVE_BUILD;
const webBuild = process.env.STARWAKE_WEB_BUILD;
if (!nativeBuild || !webBuild) {
    throw new Error("STARWAKE_NATIVE_BUILD and STARWAKE_WEB_BUILD name the two builds");
}

export const nativePath = (...parts) => join(nativeBuild, ...parts);
export const webPath = (...parts) => join(webBuild, ...parts);

for (const program of ["standing/standing", "standing/make_savegame", "waypoint/waypoint"]) {
    if (!existsSync(nativePath(program))) {
        throw new Error(
            `no ${nativePath(program)}: build the native programs first ` +
                "(cmake --preset ci && cmake --build build), or name their build folder with " +
                "-DSTARWAKE_NATIVE_BUILD=...",
        );
    }
}

// The command of a program ("standing", "waypoint") in each build.
export const builds = {
    native: (program) => [nativePath(program, program)],
    node: (program) => [process.execPath, webPath(program, `${program}.js`)],
};

// One run: `input` (a Buffer) on standard input; standard output to `stdoutPath` when given
// (/dev/full), captured otherwise.
export function run(command, args = [], { input = Buffer.alloc(0), cwd, stdoutPath } = {}) {
    const out = stdoutPath ? openSync(stdoutPath, "w") : "pipe";
    try {
        const result = spawnSync(command[0], [...command.slice(1), ...args], {
            input,
            cwd,
            detached: true,
            stdio: ["pipe", out, "pipe"],
            timeout: 120_000,
        });
        // A program that ends before it has read all its input (one whose output has failed)
        // leaves the rest unwritten: that is no failure of the run, whose status tells.
        const inputLeft = result.error?.code === "EPIPE" && result.status !== null;
        if (result.error && !inputLeft) throw result.error;
        return {
            stdout: result.stdout ?? Buffer.alloc(0),
            stderr: result.stderr,
            status: result.status,
            signal: result.signal,
        };
    } finally {
        if (stdoutPath) closeSync(out);
    }
}

// Both builds of `program` on the same run; each result as above.
export function runBoth(program, args, options) {
    return {
        native: run(builds.native(program), args, options),
        node: run(builds.node(program), args, options),
    };
}

// A run through bash, `script` given the program's command as "$@" (for a pipe whose reader has
// gone, say).
export function runInShell(program, build, script, options) {
    return run(["/bin/bash", "-c", script, "bash", ...builds[build](program)], [], options);
}

// The native waypoint on a pseudo-terminal of its own (script(1), with TERM and a UTF-8 locale
// as a terminal emulator sets them): `keys` (each character one byte) are typed once the first
// prompt shows, all in one go, and the terminal stays open until the program ends. Gives
// everything the program wrote to the terminal (its screen, and a run-time error report after
// it) and its exit status. The terminal turns no line feed into CR LF (stty -onlcr), as the
// page's terminal does not: a report written once the settings are back is then seen as the
// program wrote it. Its rows are `columns` wide.
// It gives bytes, not a screen: the node tests compare the bytes the program writes to its
// terminal with those that the build for the page writes to its terminal object, exactly. The
// page's tests compare screens instead, what xterm.js shows with what a real terminal emulator
// shows (web/tests/native_terminal.mjs, on tmux), which a byte stream cannot give.
export function runOnNativeTerminal(keys, { columns = 80 } = {}) {
    const program = nativePath("waypoint", "waypoint");
    const command = `stty -onlcr cols ${columns} rows 24; exec '${program}'`;
    return new Promise((resolve, reject) => {
        const child = spawn("script", ["-qfec", command, "/dev/null"], {
            env: { ...process.env, TERM: "xterm-256color", LANG: "C.UTF-8", LC_ALL: "" },
            stdio: ["pipe", "pipe", "inherit"],
            detached: true,
        });
        const output = [];
        let typed = false;
        child.stdout.on("data", (data) => {
            output.push(data);
            if (!typed && Buffer.concat(output).includes("Departure point (x):")) {
                typed = true;
                child.stdin.write(Buffer.from(keys, "latin1"));
            }
        });
        child.on("error", reject);
        child.on("close", (status) => {
            child.stdin.destroy();
            resolve({ status, output: Buffer.concat(output).toString("latin1") });
        });
    });
}
