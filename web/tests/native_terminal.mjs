// Runs a native program on a real terminal, tmux's, of 80 x 24 with a UTF-8 locale, types key
// bytes on it once its first prompt shows, and returns the screen as the page's tests read a
// terminal widget's (blanks at the ends of rows and empty rows at the bottom dropped), with the
// exit status. Each run has a tmux server of its own.
// A screen, not bytes: the page's terminal widget draws what the program writes, so the page is
// compared with a terminal emulator's screen. The node tests, which compare the bytes themselves,
// run the native program on a plain pseudo-terminal instead (runOnNativeTerminal in
// web/node/programs.mjs).
import { spawn, spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

let runs = 0;

export async function nativeTerminalRun(program, keys, { until } = {}) {
    const firstPrompt = "Departure point (x):";
    const folder = mkdtempSync(join(tmpdir(), "starwake-tmux-"));
    const config = join(folder, "tmux.conf");
    // The pane stays once the program has ended, so that its last screen can be read.
    writeFileSync(
        config,
        'set -g remain-on-exit on\nset -g remain-on-exit-format ""\nset -g status off\n',
    );
    const socket = `starwake-page-${process.pid}-${++runs}`;
    const tmux = (...args) => {
        const run = spawnSync("tmux", ["-L", socket, "-f", config, ...args], { encoding: "utf8" });
        if (run.status !== 0) throw new Error(`tmux ${args.join(" ")}: ${run.stderr}`);
        return run.stdout;
    };
    const screen = () =>
        tmux("capture-pane", "-p", "-t", "run")
            .split("\n")
            .filter((line) => !line.startsWith("Pane is dead"))
            .map((line) => line.replace(/ +$/, ""));
    // The program's status comes through a shell that writes it to a file: tmux does not always
    // learn the status of a pane whose terminal it saw closed first.
    const statusFile = join(folder, "status");
    const dead = () => existsSync(statusFile) && readFileSync(statusFile, "utf8").endsWith("\n");
    const waitFor = async (done, what) => {
        for (let tries = 0; tries < 400; ++tries) {
            if (done()) return;
            await sleep(25);
        }
        const shown = screen().join("\n");
        throw new Error(`native run: ${what} never came; the screen shows:\n${shown}`);
    };
    try {
        tmux(
            "new-session",
            "-d",
            "-x",
            "80",
            "-y",
            "24",
            "-s",
            "run",
            "-e",
            "LANG=C.UTF-8",
            "-e",
            "TERM=xterm-256color",
            "sh",
            "-c",
            '"$0"; echo $? > "$1"',
            program,
            statusFile,
        );
        // The server lives no longer than this process, also when the test runner kills it
        // before the finally below: a watcher in a session of its own ends the server once this
        // process has gone (and ends itself once the server has).
        const watcher =
            'while kill -0 "$0" 2>/dev/null && tmux -L "$1" has-session 2>/dev/null; ' +
            'do sleep 1; done; tmux -L "$1" kill-server 2>/dev/null';
        spawn("sh", ["-c", watcher, String(process.pid), socket], {
            detached: true,
            stdio: "ignore",
        }).unref();
        await waitFor(
            () => screen().join("\n").includes(firstPrompt) || dead(),
            "the first prompt",
        );
        const bytes = [...Buffer.from(keys, "utf8")].map((b) => b.toString(16).padStart(2, "0"));
        for (let i = 0; i < bytes.length; i += 64) {
            tmux("send-keys", "-t", "run", "-H", ...bytes.slice(i, i + 64));
        }
        if (until) {
            await waitFor(() => screen().join("\n").includes(until), until);
        } else {
            await waitFor(dead, "the end of the program");
        }
        const lines = screen();
        while (lines.length > 0 && lines[lines.length - 1] === "") lines.pop();
        const status = until ? null : Number(readFileSync(statusFile, "utf8"));
        return { screen: lines.join("\n"), status };
    } finally {
        spawnSync("tmux", ["-L", socket, "kill-server"]);
        rmSync(folder, { recursive: true, force: true });
    }
}
