#!/usr/bin/env bash
# Start-up of the offline page in headless Chromium: the median over 20 loads of the time from
# navigation to waypoint's first prompt on the page's terminal, next to the median time of a
# page that only shows an empty terminal widget (the same xterm.js, inlined the same way), and
# their ratio (the goal: at most 1.3); then the size of starwake-tools.html (the goal: at most
# 1 MiB). Both times come from one run on one machine, so only their ratio means much.
#
#   bench/web-startup.sh [build-web-dir [loads]]   (default: build-web, where the page must be
#                                                   built, and 20 loads of each page)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-web}
loads=${2:-20}
page=$build/starwake-tools.html

[ -f "$page" ] || { echo "no $page: cmake --build --preset web first" >&2; exit 1; }
[ -d web/node_modules/playwright-core ] || (cd web && npm ci --no-audit --no-fund >/dev/null)

node bench/web_startup.mjs "$page" "$loads"
