// The standing panel: the player picks a savegame (the file input, or a drop on the panel); a
// fresh instance of the program's module gets the file in its own file system, under the
// file's name in a folder of its own, and runs with that name as its argument, as
// `standing NAME` runs in a terminal. Its output bytes are shown as the game's DOS screen shows
// them (code page 437), never decoded or read as markup, then its exit status.

import { codePage437Screen } from "./code_page_437.js";
import { makeTerminal } from "./terminal_widget.js";
import { instantiateEmbedded, standingFactory } from "./wasm_loading.js";

// standing reads four fields at fixed positions within the first 35,151 bytes of the file and
// nothing else, so the first MiB gives the same report as the whole file, whatever its size,
// without holding all of a large one in memory.
const kSavegameBytesRead = 1 << 20;

export function setUpStandingPanel() {
    const terminal = makeTerminal(document.getElementById("standing-terminal"), {
        rows: 32,
        columns: 80,
        readOnly: true,
    });
    const panel = document.getElementById("panel-standing");
    const chooser = document.getElementById("savegame-file");
    const status = document.getElementById("standing-status");
    let latest = 0;

    const run = async (file) => {
        // Only the last file chosen shows its report, should an earlier one finish after it.
        const ticket = ++latest;
        status.textContent = `Reading ${file.name}...`;
        const contents = new Uint8Array(await file.slice(0, kSavegameBytesRead).arrayBuffer());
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
        module.FS.writeFile(file.name, contents);
        module.callMain([file.name]);
        if (ticket !== latest) return;
        terminal.reset();
        terminal.write(`\x1b[?25l${codePage437Screen(output)}`);
        status.textContent = `standing ended with exit status ${exitStatus ?? 0}.`;
    };
    const runSafely = (file) =>
        run(file).catch(() => {
            status.textContent = "standing could not be run on that file.";
        });

    chooser.addEventListener("change", () => {
        if (chooser.files.length > 0) runSafely(chooser.files[0]);
    });
    panel.addEventListener("dragover", (event) => {
        event.preventDefault();
        event.dataTransfer.dropEffect = "copy";
        terminal.element.parentElement.classList.add("dragging");
    });
    panel.addEventListener("dragleave", () => {
        terminal.element.parentElement.classList.remove("dragging");
    });
    panel.addEventListener("drop", (event) => {
        event.preventDefault();
        terminal.element.parentElement.classList.remove("dragging");
        const file = event.dataTransfer.files[0];
        if (file) runSafely(file);
    });
    // A report to read, not a prompt: no cursor (DECTCEM off).
    terminal.write("\x1b[?25lChoose a savegame file, or drop one here.\r\n");
    return terminal;
}
