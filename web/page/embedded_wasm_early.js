// The programs' WebAssembly sits in the page as base64 text in script blocks of a type that is
// never run, so loading a module requests nothing. This script runs first of all the page's:
// it starts compiling waypoint's at once, so that the compiler works while the rest of the page
// is read. Each compiled module is kept, and every run (each "Run again") makes a fresh instance
// of it.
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

const compiledWasmModules = new Map();
function compiledWasm(id) {
    if (!compiledWasmModules.has(id)) {
        const compiling = WebAssembly.compile(embeddedWasm(id));
        const entry = { compiling, module: null };
        compiling.then((module) => (entry.module = module));
        compiledWasmModules.set(id, entry);
    }
    return compiledWasmModules.get(id);
}

// For a module factory's instantiateWasm: a new instance of the compiled module, handed to the
// module at once when the compiling is done (so the program can start in the same turn of the
// page), or when it is done; {} tells the factory that it may come later.
function instantiateEmbedded(id) {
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

// standing's module factory is only read when a savegame is first chosen: its script sits in a
// block of a type that is never run, and comes into the page as a script of its own then (the
// policy allows it by its hash, as it does the others).
function loadEmbeddedScript(id) {
    const block = document.getElementById(id);
    if (block.dataset.loaded !== "true") {
        const script = document.createElement("script");
        script.textContent = block.textContent;
        document.body.append(script);
        block.dataset.loaded = "true";
    }
}

compiledWasm("waypoint-wasm");
