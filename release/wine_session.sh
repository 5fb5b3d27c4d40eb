#!/bin/sh
# Runs a command with a Wine of its own: wine_session.sh PREFIX COMMAND [ARGUMENT...]
# COMMAND runs with WINEPREFIX=PREFIX (made when missing) and WINEDEBUG=-all, and one Wine
# server runs for the whole of it, started here with its output off COMMAND's pipes: otherwise
# the first program run under Wine starts the server and Wine's services, which keep that run's
# output open, and whatever waits for that output (CTest, a pipe) waits for them. The server
# ends with COMMAND, whose status this returns.
set -eu
WINEPREFIX=$1
WINEDEBUG=-all
export WINEPREFIX WINEDEBUG
shift
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
mkdir -p "$WINEPREFIX"
"$wineserver" -p </dev/null >/dev/null 2>&1
trap '"$wineserver" -k >/dev/null 2>&1 || true' EXIT
# No Mono or Gecko installer (where a display is set it would wait for a click), and no menu
# entries or file associations in the user's home folder.
WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" timeout 300 "$wine" wineboot --init \
  </dev/null >/dev/null 2>&1
"$@"
