// The programs' WebAssembly sits in the page as base64 text in script blocks of a type that is
// never run, so loading a module requests nothing. Each compiled module is kept, and every run
// (each "Run again") makes a fresh instance of it.
//
// The page's scripts are two bundles: a small one that runs first of all and starts compiling
// waypoint's at once (wasm_start.js), so that the compiler works while the rest of the page is
// read, and the page's own. Both hold this module, so the compiled modules are kept where both
// find them: the one name the page puts on the window, beside the two module factories that the
// programs' own loaders define (createWaypoint, createStanding).
const compiledModules = (globalThis.starwakeCompiledWasm ??= new Map());

function embeddedWasm(id) {
    const text = document.getElementById(id).textContent.trim();
    if (typeof Uint8Array.fromBase64 === "function") return Uint8Array.fromBase64(text);
    const bytes = atob(text);
    const binary = new Uint8Array(bytes.length);
    for (let i = 0; i < bytes.length; ++i) {
        binary[i] = bytes.charCodeAt(i);
    }
    return binary;
}

// The compiling of the WebAssembly in block `id`, started on the first call.
export function compiledWasm(id) {
    if (!compiledModules.has(id)) {
        const compiling = WebAssembly.compile(embeddedWasm(id));
        const entry = { compiling, module: null };
        compiling.then((module) => (entry.module = module));
        compiledModules.set(id, entry);
    }
    return compiledModules.get(id);
}

// For a module factory's instantiateWasm: a new instance of the compiled module, handed to the
// module at once when the compiling is done (so the program can start in the same turn of the
// page), or when it is done; {} tells the factory that it may come later.
export function instantiateEmbedded(id) {
    return (imports, receive) => {
        const compiled = compiledWasm(id);
        if (compiled.module) {
            receive(new WebAssembly.Instance(compiled.module, imports), compiled.module);
        } else {
            compiled.compiling
                .then((module) => WebAssembly.instantiate(module, imports))
                .then((instance) => receive(instance, compiled.module));
        }
        return {};
    };
}

// A script held in a block of a type that is never run, brought into the page as a script of
// its own (the policy allows it by its hash, as it does the others); once only.
function loadEmbeddedScript(id) {
    const block = document.getElementById(id);
    if (block.dataset.loaded !== "true") {
        const script = document.createElement("script");
        script.textContent = block.textContent;
        document.body.append(script);
        block.dataset.loaded = "true";
    }
}

// waypoint's module factory: its script runs with the page's, before them.
export function waypointFactory() {
    return globalThis.createWaypoint;
}

// standing's module factory, whose script is only read when a savegame is first chosen: it
// comes from the block "standing-factory".
export function standingFactory() {
    loadEmbeddedScript("standing-factory");
    return globalThis.createStanding;
}
