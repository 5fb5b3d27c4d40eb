// Makes an unpacked source tree's page build without the network: copies the registry tarball
// of every package that web/package-lock.json locks and npm installs on this platform from
// npm's cache (fetching it into the cache first where it is missing) into web/npm-packages/,
// checks it against the lock's integrity hash, and points the lock's entry at it, so that
// `npm ci` there installs the same packages offline.
//
//   node npm_packages.mjs WEB_DIR NPM_CACHE
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import fs from "node:fs";
import path from "node:path";

const [web, cache] = process.argv.slice(2);
const lockFile = path.join(web, "package-lock.json");
const lock = JSON.parse(fs.readFileSync(lockFile, "utf8"));
const folder = "npm-packages";
fs.mkdirSync(path.join(web, folder));

// An os or cpu list holds the values a package is for, or only "!value"s it is not for.
function fits(list, value) {
  if (!list) return true;
  if (list.every((item) => item.startsWith("!"))) return !list.includes(`!${value}`);
  return list.includes(value);
}

// Where cacache keeps the content with this integrity hash.
function cached(integrity) {
  const [algorithm, digest] = integrity.split("-");
  const hex = Buffer.from(digest, "base64").toString("hex");
  return path.join(cache, "_cacache", "content-v2", algorithm, hex.slice(0, 2), hex.slice(2, 4),
    hex.slice(4));
}

for (const [key, entry] of Object.entries(lock.packages)) {
  if (!key || !entry.integrity) continue;
  if (!fits(entry.os, process.platform) || !fits(entry.cpu, process.arch)) continue;
  const name = key.slice(key.lastIndexOf("node_modules/") + "node_modules/".length);
  const source = cached(entry.integrity);
  if (!fs.existsSync(source)) {
    execFileSync("npm", ["cache", "add", `${name}@${entry.version}`, "--cache", cache],
      { stdio: ["ignore", "ignore", "inherit"] });
  }
  const bytes = fs.readFileSync(source);
  const [algorithm, digest] = entry.integrity.split("-");
  if (createHash(algorithm).update(bytes).digest("base64") !== digest) {
    throw new Error(`${name}@${entry.version}: the cached tarball does not match the lock`);
  }
  const file = `${folder}/${name.replace("@", "").replace("/", "-")}-${entry.version}.tgz`;
  fs.writeFileSync(path.join(web, file), bytes, { mode: 0o644 });
  entry.resolved = `file:${file}`;
}
fs.writeFileSync(lockFile, `${JSON.stringify(lock, null, 2)}\n`);
