// waypoint under node against the native waypoint without a terminal: the same answers give the
// same bytes on standard output and standard error and the same exit status, run-time error
// reports included.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { runBoth, runInShell } from "./programs.mjs";

// Each case: the bytes on standard input, and the status the native program is known to end
// with, so that a case that stops reaching its path shows.
const cases = [
    ["the distance example", "0\n0\n3\n4\n\n", 0],
    ["fractions, exponents, text after the number", "-3.5\n.5\n12 abc\n1e3\n\n", 0],
    ["blanks and empty lines before an answer", "\n  \n 7\n\t8\n\n9\n10\nend\n", 0],
    ["CR LF and CR line ends, a last line without one", "1\r\n2\r3\r\n4\r\nx", 0],
    ["Backspace, Esc, Ctrl-D and Ctrl-F", "123\x7f\x7f4\n5\x1b6\n98\x04\x06\n1\x08\x137\n\n", 0],
    ["escape sequences and control keys ignored", "1\x1b[A\x1bOP\t2\n3\x1b[1;5C\n4\n5\n\n", 0],
    ["a line cut at 126 characters", `${"0".repeat(125)}12345\n0\n3\n4\n\n`, 0],
    ["bytes above 127 in the pause", "0\n0\n1\n1\n\xe9\x80\xff\n", 0],
    ["end of input at the pause", "0\n0\n3\n4\n", 0],
    ["end of input at the departure x", "", 106],
    ["end of input at the departure y", "0\n", 106],
    ["end of input at the destination x", "0\n0\n", 106],
    ["end of input at the destination y", "0\n0\n3\n", 106],
    ["not a number at the departure x", "x\n", 106],
    ["not a number at the departure y", "0\n--1\n", 106],
    ["not a number at the destination x", "0\n0\n1.2.3\n", 106],
    ["not a number at the destination y", "0\n0\n0\n\xc3\xa9\n", 106],
    ["an exponent beyond the range", "1e5000\n", 106],
    ["an answer too large to store", "0\n0\n0\n1e39\n", 205],
    ["a squared distance too large to store", "0\n0\n1e20\n0\n", 205],
    ["two times the leg squared beyond 32 bits", "0\n0\n4100\n0\n", 215],
    ["the leg squared beyond 32 bits", "0\n0\n5800\n0\n", 215],
    ["the leg beyond 65535 light years", "0\n0\n8200\n0\n", 215],
    ["more than 65535 legs", "0\n0\n5.5e6\n0\n", 201],
    ["a leg count one past the 32-bit range", "0\n0\n177167400900\n0\n", 215],
    ["a leg count far beyond the 32-bit range", "0\n0\n2e11\n0\n", 201],
];

describe("waypoint under node, without a terminal", () => {
    for (const [name, answers, status] of cases) {
        test(name, () => {
            const input = Buffer.from(answers, "latin1");
            const { native, node } = runBoth("waypoint", [], { input });
            assert.equal(native.status, status, native.stdout.toString("latin1"));
            assert.deepEqual(node.stdout, native.stdout);
            assert.deepEqual(node.stderr, native.stderr);
            assert.equal(node.status, native.status);
        });
    }

    test("standard output that cannot take the dialogue", () => {
        const input = Buffer.from("0\n0\n3\n4\n\n");
        const { native, node } = runBoth("waypoint", [], { input, stdoutPath: "/dev/full" });
        assert.equal(native.status, 1);
        assert.deepEqual(node.stderr, native.stderr);
        assert.equal(node.status, native.status);
    });

    // Standard input (a pipe) made non-blocking by the program that starts this one (perl here):
    // reads that find the pipe empty wait for the answers all the same. The answers come a
    // moment later, so that the first reads find nothing.
    test("standard input made non-blocking by the program that started it", () => {
        const nonBlocking =
            "perl -MFcntl -e " +
            "'fcntl(STDIN, F_SETFL, fcntl(STDIN, F_GETFL, 0) | O_NONBLOCK); exec @ARGV'";
        const script = `{ sleep 1; printf '0\\n0\\n3\\n4\\n\\n'; } | ${nonBlocking} "$@"`;
        const native = runInShell("waypoint", "native", script);
        const node = runInShell("waypoint", "node", script);
        assert.equal(native.status, 0);
        assert.match(native.stdout.toString(), /Intermediate point is \[   67,  -47\]/);
        assert.deepEqual(node.stdout, native.stdout);
        assert.equal(node.status, native.status);
    });

    // Whether the reader has gone before the first write or only after it, the run ends with
    // its own status.
    for (const [answers, status] of [
        ["0\n0\n3\n4\n\n", 0],
        ["0\n0\n0\n1e39\n", 205],
    ]) {
        test(`a reader of standard output that has gone (status ${status})`, () => {
            const script = '"$@" | true; echo "${PIPESTATUS[0]}"';
            const input = Buffer.from(answers);
            for (const build of ["native", "node"]) {
                const run = runInShell("waypoint", build, script, { input });
                assert.equal(run.stdout.toString(), `${status}\n`, build);
            }
        });
    }
});
