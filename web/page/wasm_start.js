// The page's first script: it starts compiling waypoint's WebAssembly before the rest of the
// page is read.
import { compiledWasm } from "./wasm_loading.js";

compiledWasm("waypoint-wasm");
