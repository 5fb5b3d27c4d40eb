#!/bin/sh
# The Windows build's tests under Wine: windows_tests.sh BUILD_DIR CTEST_OPTION...
# Wine gets a prefix of its own in the build folder, and one Wine server runs for the whole test
# run, started here with its output off CTest's pipes: otherwise the first program run under
# Wine starts the server and Wine's services, which keep that run's output open, and CTest waits
# for them after every test.
set -eu
build=$1
shift
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
WINEPREFIX=$build/wine
WINEDEBUG=-all
export WINEPREFIX WINEDEBUG
mkdir -p "$WINEPREFIX"
"$wineserver" -p </dev/null >/dev/null 2>&1
trap '"$wineserver" -k >/dev/null 2>&1 || true' EXIT
# No Mono or Gecko installer: where a display is set it would wait for a click.
WINEDLLOVERRIDES="mscoree,mshtml=" timeout 300 "$wine" wineboot --init </dev/null >/dev/null 2>&1
ctest --test-dir "$build" "$@"
