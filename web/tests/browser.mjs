import assert from "node:assert/strict";
import { tmpdir } from "node:os";
import { pathToFileURL } from "node:url";

// How the tests and the start-up benchmark launch Debian's Chromium through playwright-core:
// the system's browser (playwright downloads none), headless, with nothing of its own that
// reaches the network; the sandbox is left out only where it cannot run, as root.
export function launchOptions(executablePath = "/usr/bin/chromium") {
    const args = [
        "--headless",
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
    ];
    if (process.getuid?.() === 0) args.push("--no-sandbox");
    return { executablePath, headless: true, args };
}

// What the browser tests are given: the page (its path and its file: address), the native build
// folder, and where screenshots go (the system's temporary folder unless told).
export function pageTestEnvironment() {
    const pagePath = process.env.STARWAKE_PAGE;
    const nativeBuild = process.env.STARWAKE_NATIVE_BUILD;
    const screenshots = process.env.STARWAKE_SCREENSHOTS ?? tmpdir();
    assert.ok(pagePath && nativeBuild, "STARWAKE_PAGE and STARWAKE_NATIVE_BUILD must be set");
    return { pagePath, pageUrl: pathToFileURL(pagePath).href, nativeBuild, screenshots };
}
