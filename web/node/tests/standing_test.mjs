// standing under node against the native standing: the same savegame files and arguments give
// the same bytes on standard output and standard error and the same exit status, the error
// cases included. The savegames are written by the native build's own generator.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, truncateSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { nativePath, runBoth, runInShell, webPath } from "./programs.mjs";

let folder;

// make_savegame FILE NAME KILLS FEDERAL IMPERIAL, the name given as bytes.
function makeSavegame(file, name, kills, federal, imperial) {
    const made = spawnSync(
        nativePath("standing", "make_savegame"),
        [
            join(folder, file),
            Buffer.from(name, "latin1").toString("latin1"),
            String(kills),
            String(federal),
            String(imperial),
        ],
        { encoding: "buffer" },
    );
    assert.equal(made.status, 0, String(made.stderr));
}

before(() => {
    folder = mkdtempSync(join(tmpdir(), "standing-node-"));
    makeSavegame("jameson.sav", "JAMESON", 250, 300, 100);
    makeSavegame("top.sav", "Elite", 32767, 32767, 32767);
    makeSavegame("negative.sav", "Minus", -1, -300, -32768);
    makeSavegame("markup.sav", "<b>&#\x1b[", 12, 34, 56);
    // Name bytes that no argument can carry, over the sample's name (at byte 35144, 7 bytes).
    const high = readFileSync(join(folder, "jameson.sav"));
    Buffer.from([0x80, 0x9b, 0xe9, 0xff, 0x01, 0x7f, 0x20]).copy(high, 35144);
    writeFileSync(join(folder, "high.sav"), high);
    // Cut inside the federal points: the name and the imperial points are not there at all.
    makeSavegame("short.sav", "Short", 300, 2000, 5000);
    truncateSync(join(folder, "short.sav"), 35121);
    makeSavegame("empty.sav", "", 0, 0, 0);
    truncateSync(join(folder, "empty.sav"), 0);
    mkdirSync(join(folder, "folder.sav"));
});

after(() => rmSync(folder, { recursive: true, force: true }));

describe("standing under node", () => {
    // Each case: the arguments, and the status the native program is known to end with.
    const cases = [
        ["the sample savegame", ["jameson.sav"], 0],
        ["the top of every ladder", ["top.sav"], 0],
        ["negative counts", ["negative.sav"], 0],
        ["a name of markup and control bytes", ["markup.sav"], 0],
        ["a name of bytes above 127", ["high.sav"], 0],
        ["a file that ends inside the fields", ["short.sav"], 0],
        ["an empty file", ["empty.sav"], 0],
        ["no argument: the usage screen", [], 0],
        ["a second argument: the usage screen, then the report", ["jameson.sav", "/?"], 0],
        ["a file that does not exist", ["missing.sav"], 254],
        ["a folder", ["folder.sav"], 254],
    ];
    for (const [name, args, status] of cases) {
        test(name, () => {
            const { native, node } = runBoth("standing", args, { cwd: folder });
            assert.equal(native.status, status, native.stdout.toString("latin1"));
            assert.deepEqual(node.stdout, native.stdout);
            assert.deepEqual(node.stderr, native.stderr);
            assert.equal(node.status, native.status);
        });
    }

    test("the sample savegame the web build wrote", () => {
        const sample = webPath("standing", "jameson.sav");
        assert.deepEqual(readFileSync(sample), readFileSync(join(folder, "jameson.sav")));
        const { native, node } = runBoth("standing", [sample]);
        assert.equal(native.status, 0);
        assert.deepEqual(node.stdout, native.stdout);
    });

    // A pipe opens as a file but cannot be positioned in: the first seek fails.
    test("a savegame through a pipe", () => {
        const script = `"$@" <(cat '${join(folder, "jameson.sav")}')`;
        const native = runInShell("standing", "native", script);
        const node = runInShell("standing", "node", script);
        assert.equal(native.status, 252);
        assert.deepEqual(node.stdout, native.stdout);
        assert.equal(node.status, native.status);
    });

    // On a terminal (script(1)'s) the name's control bytes are shown in caret notation.
    test("the report on a terminal", () => {
        for (const file of ["markup.sav", "high.sav"]) {
            const script = `script -qec "$(printf '%q ' "$@") ${file}" /dev/null`;
            const native = runInShell("standing", "native", script, { cwd: folder });
            const node = runInShell("standing", "node", script, { cwd: folder });
            assert.equal(native.status, 0);
            assert.match(native.stdout.toString("latin1"), /Commander [^\x1b]+\./);
            assert.deepEqual(node.stdout, native.stdout);
        }
    });

    test("standard output that cannot take the report", () => {
        for (const args of [["jameson.sav"], []]) {
            const options = { cwd: folder, stdoutPath: "/dev/full" };
            const { native, node } = runBoth("standing", args, options);
            assert.equal(native.status, 1);
            assert.deepEqual(node.stderr, native.stderr);
            assert.equal(node.status, native.status);
        }
    });
});
