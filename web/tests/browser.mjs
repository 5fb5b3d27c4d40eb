import assert from "node:assert/strict";
import { tmpdir } from "node:os";
import { pathToFileURL } from "node:url";

export { chromium, launchOptions } from "../tools/chromium_launch.mjs";

// What the browser tests are given: the page (its path and its file: address), the native build
// folder, and where screenshots go (the system's temporary folder unless told).
export function pageTestEnvironment() {
    const pagePath = process.env.STARWAKE_PAGE;
    const nativeBuild = process.env.STARWAKE_NATIVE_BUILD;
    const screenshots = process.env.STARWAKE_SCREENSHOTS ?? tmpdir();
    assert.ok(pagePath && nativeBuild, "STARWAKE_PAGE and STARWAKE_NATIVE_BUILD must be set");
    return { pagePath, pageUrl: pathToFileURL(pagePath).href, nativeBuild, screenshots };
}
