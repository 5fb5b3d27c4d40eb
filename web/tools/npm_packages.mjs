// The npm packages the page's build installs (`npm ci`, as web/package-lock.json locks them)
// live in the build folder, not beside the sources: STARWAKE_NPM_PACKAGES names their
// node_modules folder. The tools, the tests and the start-up benchmark take them from there.
import { createRequire } from "node:module";
import { join } from "node:path";

export function npmPackages() {
    const folder = process.env.STARWAKE_NPM_PACKAGES;
    if (!folder) throw new Error("STARWAKE_NPM_PACKAGES must name the build's node_modules folder");
    return folder;
}

// A package's module, as require() gives it from that folder.
export const npmRequire = (name) => createRequire(join(npmPackages(), "..", "package.json"))(name);

// A file of an installed package: npmFile("axe-core", "axe.min.js").
export const npmFile = (...path) => join(npmPackages(), ...path);
