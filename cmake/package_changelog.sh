#!/bin/sh
# Writes a package's changelog from the project's CHANGELOG.md:
#
#   package_changelog.sh CHANGELOG VERSION MAINTAINER OUTPUT [FORMAT]
#
# Each release's entry of CHANGELOG ("## [1.0] - 2026-12-26", then "### Added" and its "- "
# items; the [Unreleased] entry is left out) becomes one entry of the changelog, its sections
# as "Added:" with the items under them, rewrapped to 80 columns, on the release's date. FORMAT
# is debian (the default: Debian's changelog format, the time midnight UTC) or rpm (the lines
# of an RPM package's %changelog, each entry naming release 1 of its version). Fails unless
# the newest release is VERSION, the version the package is built as.
set -eu
export LC_ALL=C
awk -v version="$2" -v maintainer="$3" -v format="${5:-debian}" '
  function die(message) { print "CHANGELOG.md: " message > "/dev/stderr"; failed = 1; exit 1 }
  BEGIN { indent = (format == "debian") ? "    " : "  " }
  # A line of the entry: written at once in the Debian format, kept for the heading in RPM form.
  function emit(text) { if (format == "debian") print text; else body = body text "\n" }
  function flush_item() {
    if (item == "") return
    gsub(/`/, "", item)
    line = indent "-"
    count = split(item, words, " ")
    for (w = 1; w <= count; w++) {
      if (length(line) + 1 + length(words[w]) > 80) { emit(line); line = indent " " }
      line = line " " words[w]
    }
    emit(line)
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
    if (format == "debian") {
      printf "\n -- %s  %s, %02d %s %04d 00:00:00 +0000\n", maintainer,
        weekdays[day_of_week + 1], day, months[month], year
    } else {
      # The heading comes last, once the weekday is known: the lines of the entry wait for it.
      printf "* %s %s %02d %04d %s - %s-1\n%s", weekdays[day_of_week + 1], months[month], day,
        year, maintainer, release, body
      body = ""
    }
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
    if (format == "debian") printf "starwake-tools (%s) unstable; urgency=medium\n", release
    open = 1
    next
  }
  skipping || !open { next }
  /^### / {
    flush_item()
    sub(/^### /, "")
    if (format == "debian") { emit(""); emit("  * " $0 ":") } else emit("- " $0 ":")
    next
  }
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
