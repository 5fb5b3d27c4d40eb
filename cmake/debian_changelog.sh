#!/bin/sh
# Writes the Debian package's changelog from the project's CHANGELOG.md:
#
#   debian_changelog.sh CHANGELOG VERSION MAINTAINER OUTPUT
#
# Each release's entry of CHANGELOG ("## [1.0] - 2026-12-26", then "### Added" and its "- "
# items; the [Unreleased] entry is left out) becomes one entry of Debian's changelog format, its
# sections as "  * Added:" with the items under them, rewrapped to 80 columns, on the release's
# date at midnight UTC. Fails unless the newest release is VERSION, the version the package is
# built as.
set -eu
export LC_ALL=C
awk -v version="$2" -v maintainer="$3" '
  function die(message) { print "CHANGELOG.md: " message > "/dev/stderr"; failed = 1; exit 1 }
  function flush_item() {
    if (item == "") return
    gsub(/`/, "", item)
    line = "    -"
    count = split(item, words, " ")
    for (w = 1; w <= count; w++) {
      if (length(line) + 1 + length(words[w]) > 80) { print line; line = "     " }
      line = line " " words[w]
    }
    print line
    item = ""
  }
  function finish_entry() {
    flush_item()
    if (!open) return
    # The weekday of the date (Sakamoto), for the RFC 5322 time Debian wants.
    split("0 3 2 5 0 3 5 1 4 6 2 4", offsets, " ")
    y = year; if (month < 3) y--
    day_of_week = (y + int(y / 4) - int(y / 100) + int(y / 400) + offsets[month] + day) % 7
    split("Sun Mon Tue Wed Thu Fri Sat", weekdays, " ")
    split("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec", months, " ")
    printf "\n -- %s  %s, %02d %s %04d 00:00:00 +0000\n", maintainer, weekdays[day_of_week + 1],
      day, months[month], year
    open = 0
  }
  /^## \[Unreleased\]/ { finish_entry(); skipping = 1; next }
  /^## \[/ {
    finish_entry()
    skipping = 0
    if (!match($0, /^## \[[^]]+\] - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$/)) {
      die("not a release heading (## [VERSION] - YYYY-MM-DD): " $0)
    }
    release = $2; gsub(/[][]/, "", release)
    if (!entries++ && release != version) {
      die("the newest release is " release ", not " version)
    }
    split($4, date, "-"); year = date[1] + 0; month = date[2] + 0; day = date[3] + 0
    if (entries > 1) print ""
    printf "starwake-tools (%s) unstable; urgency=medium\n", release
    open = 1
    next
  }
  skipping || !open { next }
  /^### / { flush_item(); sub(/^### /, ""); printf "\n  * %s:\n", $0; next }
  /^- / { flush_item(); item = substr($0, 3); next }
  /^  +[^ ]/ && item != "" { sub(/^ +/, ""); item = item " " $0; next }
  /^$/ { flush_item(); next }
  { die("a line that is no part of a release entry: " $0) }
  END {
    if (failed) exit 1
    finish_entry()
    if (!entries) die("no release")
  }
' "$1" >"$4.new" || { rm -f "$4.new"; exit 1; }
mv "$4.new" "$4"
