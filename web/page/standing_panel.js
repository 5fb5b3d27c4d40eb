// The standing panel: the player picks a savegame (the file input, or a drop on the panel); a
// fresh instance of the program's module gets the file in its own file system, under the
// file's name in a folder of its own, and runs with that name as its argument, as
// `standing NAME` runs in a terminal. A file that cannot be read (a dropped folder, a file
// gone or barred) is not put there, so the program reports it as it does a file it cannot
// open. Its output bytes are shown as the game's DOS screen shows them (code page 437), never
// decoded or read as markup, then its exit status. The terminal is a report to read: it takes
// no keys and no focus; "Copy" and "Download report" take its text away.

import { standingStatusWords } from "./exit_status_words.js";
import { LineAnnouncer } from "./line_announcer.js";
import { offerDownload, withdrawDownload } from "./report_download.js";
import { shownName, standingScreen } from "./standing_screen.js";
import { copyToClipboard } from "./terminal_keys.js";
import { terminalText } from "./terminal_text.js";
import { makeTerminal } from "./terminal_widget.js";
import { instantiateEmbedded, standingFactory } from "./wasm_loading.js";

// standing reads four fields at fixed positions within the first 35,151 bytes of the file and
// nothing else, so the first MiB gives the same report as the whole file, whatever its size,
// without holding all of a large one in memory.
const kSavegameBytesRead = 1 << 20;

// The file's bytes, or null when it cannot be read. A file no larger than what is read is read
// whole: a part of it is not read at all when the browser takes the file for an empty one (one
// gone before it was dropped), where the whole is read and fails.
async function savegameBytes(file, unreadable) {
    if (unreadable) return null;
    const read = file.size > kSavegameBytesRead ? file.slice(0, kSavegameBytesRead) : file;
    try {
        return new Uint8Array(await read.arrayBuffer());
    } catch {
        return null;
    }
}

export function setUpStandingPanel() {
    const box = document.getElementById("standing-terminal");
    const terminal = makeTerminal(box, { rows: 32, columns: 80, readOnly: true });
    const announcer = new LineAnnouncer(terminal, document.getElementById("standing-log"));
    const panel = document.getElementById("panel-standing");
    const chooser = document.getElementById("savegame-file");
    const status = document.getElementById("standing-status");
    const meaning = document.getElementById("standing-meaning");
    const note = document.getElementById("standing-note");
    const copy = document.getElementById("standing-copy");
    const copyNote = document.getElementById("standing-copy-note");
    const download = document.getElementById("standing-download");
    let latest = 0;

    // What the terminal shows, in place of the report before it.
    const showScreen = (text) => {
        terminal.reset();
        announcer.restart();
        terminal.write(`\x1b[?25l${text}`);
    };
    const run = async (file, ticket, { unreadable = false } = {}) => {
        status.textContent = `Reading ${shownName(file.name)}...`;
        meaning.textContent = "";
        copyNote.textContent = "";
        withdrawDownload(download);
        const contents = await savegameBytes(file, unreadable);
        const output = [];
        let exitStatus = null;
        const collect = (byte) => output.push(byte & 0xff);
        const module = await standingFactory()({
            instantiateWasm: instantiateEmbedded("standing-wasm"),
            stdin: () => null,
            stdout: collect,
            stderr: collect,
            onExit: (code) => (exitStatus = code),
            quit: (code, toThrow) => {
                exitStatus = code;
                throw toThrow;
            },
        });
        module.FS.mkdir("/savegame");
        module.FS.chdir("/savegame");
        if (contents) module.FS.writeFile(file.name, contents);
        module.callMain([file.name]);
        if (ticket !== latest) return;
        showScreen(standingScreen(output, file.name));
        status.textContent = `standing ended with exit status ${exitStatus ?? 0}.`;
        meaning.textContent = standingStatusWords(exitStatus ?? 0);
        copy.disabled = false;
        offerDownload(download, output, file.name);
    };
    // Only the last file chosen shows its report, should an earlier one finish after it. A run
    // that fails leaves no earlier report behind: the terminal says what the status says.
    const runSafely = (file, how) => {
        const ticket = ++latest;
        run(file, ticket, how).catch(() => {
            if (ticket !== latest) return;
            const failure = "standing could not be run on that file.";
            showScreen(`${failure}\r\n`);
            status.textContent = failure;
            meaning.textContent = "";
        });
    };

    chooser.addEventListener("change", () => {
        note.textContent = "";
        if (chooser.files.length > 0) runSafely(chooser.files[0]);
    });
    panel.addEventListener("dragover", (event) => {
        event.preventDefault();
        event.dataTransfer.dropEffect = "copy";
        box.classList.add("dragging");
    });
    panel.addEventListener("dragleave", () => {
        box.classList.remove("dragging");
    });
    panel.addEventListener("drop", (event) => {
        event.preventDefault();
        box.classList.remove("dragging");
        const { files, items } = event.dataTransfer;
        const file = files[0];
        if (!file) return;
        // The file control names the file the report is of.
        const taken = new DataTransfer();
        taken.items.add(file);
        chooser.files = taken.files;
        note.textContent =
            files.length > 1 ? `Only one savegame is read at a time: ${file.name} was taken.` : "";
        // A folder comes as a file of its name that cannot be read.
        const entry = [...items].find((item) => item.kind === "file")?.webkitGetAsEntry?.();
        runSafely(file, { unreadable: entry?.isDirectory === true });
    });
    copy.addEventListener("click", () => copyToClipboard(terminalText(terminal), copyNote));
    // A report to read, not a prompt: no cursor (DECTCEM off).
    terminal.write("\x1b[?25lChoose a savegame file, or drop one here.\r\n");
    // Nothing to focus: the tab keeps it.
    return { focus() {} };
}
