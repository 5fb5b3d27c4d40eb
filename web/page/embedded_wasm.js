// The programs' WebAssembly sits in the page as base64 text in script blocks of a type that is
// never run; a module gets it decoded as its wasmBinary, so loading one requests nothing.
function embeddedWasm(id) {
    const text = document.getElementById(id).textContent.trim();
    const bytes = atob(text);
    const binary = new Uint8Array(bytes.length);
    for (let i = 0; i < bytes.length; ++i) {
        binary[i] = bytes.charCodeAt(i);
    }
    return binary;
}
