// How the tests and the start-up benchmark launch Debian's Chromium through playwright-core:
// the system's browser (playwright downloads none), headless, with nothing of its own that
// reaches the network; the sandbox is left out only where it cannot run, as root.
import { npmRequire } from "./npm_packages.mjs";

export const chromium = () => npmRequire("playwright-core").chromium;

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
