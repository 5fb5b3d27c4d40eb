#!/usr/bin/env bash
# Start-up of the offline page in headless Chromium: the median over 20 loads of the time from
# navigation to waypoint's first prompt on the page's terminal, next to the median times of two
# pages that only show an empty terminal widget (the same xterm.js, inlined the same way; one
# with the package's characters beyond ASCII as they are, one with them escaped as in the page),
# and the ratios (the goal: at most 1.3); then the size of starwake-tools.html (the goal: at
# most 1 MiB). The times come from one run on one machine, so only their ratios mean much.
#
#   bench/web-startup.sh [build-web-dir [loads]]   (default: build-web, where the page must be
#                                                   built, and 20 loads of each page)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-web}
loads=${2:-20}
page=$build/starwake-tools.html

[ -f "$page" ] || { echo "no $page: cmake --build --preset web first" >&2; exit 1; }
# The npm packages the web build installed: the terminal widget, esbuild and playwright-core.
export STARWAKE_NPM_PACKAGES=$(cd "$build" && pwd)/web/npm/node_modules
[ -d "$STARWAKE_NPM_PACKAGES/playwright-core" ] || { echo "no $STARWAKE_NPM_PACKAGES" >&2; exit 1; }

node bench/web_startup.mjs "$page" "$loads"
