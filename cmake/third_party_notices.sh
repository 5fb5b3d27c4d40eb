#!/bin/sh
# Writes the notices of the third-party code that a build links or bundles into what it ships,
# from the building system's own copies of their copyright files and licence texts:
#
#   third_party_notices.sh KIND VERSION COMPILER OUTPUT_DIR [DEBIAN_COPYRIGHT]
#
# KIND is linux (programs linked statically against the GNU C Library and GCC's runtime
# libraries), windows (linked statically against mingw-w64's runtime and winpthreads and GCC's
# runtime libraries) or web (compiled with Emscripten: its runtime, musl, libc++, libc++abi and
# compiler-rt). COMPILER is the build's C++ compiler, which names the library files it links
# (-print-file-name); dpkg-query then names the Debian package each comes from, its version and
# source package, and its copyright file. OUTPUT_DIR gets THIRD-PARTY-NOTICES: what is in the
# programs, with each one's licence, then each copyright file and the licence texts it refers
# to. For linux, with DEBIAN_COPYRIGHT (the package's own machine-readable copyright file),
# OUTPUT_DIR also gets copyright, that file with a paragraph for the programs and the licences
# added, and built-using, the value of the Debian package's Built-Using field. The same system
# always gives the same bytes. Fails, saying why, where a file or a package cannot be found.
set -eu
kind=$1
version=$2
compiler=$3
out=$4
debian_copyright=${5:-}
export LC_ALL=C

fail() {
  echo "third_party_notices.sh: $*" >&2
  exit 1
}
command -v dpkg-query >/dev/null ||
  fail "no dpkg-query: the licences are taken from Debian's packages"
mkdir -p "$out"
notices=$out/THIRD-PARTY-NOTICES.new
texts=$out/texts.new
: >"$texts"

# The Debian package that holds FILE (its real path), with the architecture qualifier.
package_of() {
  real=$(readlink -f "$1") || fail "no file $1"
  [ -e "$real" ] || fail "no file $1"
  dpkg-query -S "$real" 2>/dev/null | sed -n '1s/: .*//p' | grep . ||
    fail "$real belongs to no Debian package"
}
field() { dpkg-query -W -f="\${$2}" "$1"; }

# The packages of the library files LIBRARY... as the compiler finds them, one a line, sorted.
packages_of_libraries() {
  for library in "$@"; do
    path=$("$compiler" -print-file-name="$library")
    [ "$path" != "$library" ] || fail "$compiler finds no $library"
    package_of "$path"
  done | sort -u
}

# Appends a file to the texts that follow the list: its heading and the file as it is.
add_text() {
  printf '\n\n==> %s (%s) <==\n\n' "$1" "$2" >>"$texts"
  cat "$2" >>"$texts"
}

# One component: component NUMBER TITLE LICENCE PACKAGE... Lists it, with each package's
# version and source package, and adds the first package's copyright file (the packages of one
# component share it) to the texts.
component() {
  number=$1 title=$2 licence=$3
  shift 3
  {
    printf '%s. %s\n' "$number" "$title"
    for package in "$@"; do
      printf '   Debian package %s %s (source package %s %s)\n' "${package%%:*}" \
        "$(field "$package" Version)" "$(field "$package" source:Package)" \
        "$(field "$package" source:Version)"
    done
    printf '   Licence: %s\n\n' "$licence"
  } >>"$notices"
  copyright=/usr/share/doc/${1%%:*}/copyright
  [ -f "$copyright" ] || fail "no copyright file $copyright"
  add_text "$number. $title: the copyright file of Debian's ${1%%:*}" "$copyright"
}

common_licence() {
  [ -f "/usr/share/common-licenses/$2" ] || fail "no /usr/share/common-licenses/$2"
  add_text "$1" "/usr/share/common-licenses/$2"
}

# The paragraphs of a machine-readable copyright file (Debian's copyright format) that cover the
# file patterns PATTERN... exactly (a Files field naming one of them), then the stand-alone
# License paragraphs they refer to, in the file's order.
copyright_paragraphs() {
  file=$1
  shift
  awk -v patterns="$*" '
    BEGIN { RS = ""; n = split(patterns, list, " "); for (i = 1; i <= n; i++) wanted[list[i]] = 1 }
    { paragraph[NR] = $0 }
    /^Files:/ {
      keep = 0
      count = split($0, lines, "\n")
      for (i = 1; i <= count; i++) {
        line = lines[i]
        if (i > 1 && line !~ /^[ \t]/) break
        sub(/^Files:/, "", line)
        words = split(line, names, /[ \t]+/)
        for (w = 1; w <= words; w++) if (names[w] in wanted) keep = 1
      }
      if (!keep) next
      kept[NR] = 1
      for (i = 1; i <= count; i++) {
        if (lines[i] !~ /^License:/) continue
        expression = lines[i]
        sub(/^License:[ \t]*/, "", expression)
        gsub(/ with [^ ]+ exception/, "", expression)
        names_count = split(expression, names, / (or|and) /)
        for (w = 1; w <= names_count; w++) licences[names[w]] = 1
      }
    }
    END {
      for (i = 1; i <= NR; i++) {
        p = paragraph[i]
        if (p ~ /^License:/) {
          name = p
          sub(/^License:[ \t]*/, "", name)
          sub(/\n.*/, "", name)
          if (name in licences) kept[i] = 1
        }
        if (i in kept) printf "%s\n\n", p
      }
    }' "$file"
}

case $kind in
linux)
  about="The programs standing and waypoint are linked statically: besides the Starwake tools'
own code, under the MIT licence (LICENSE), each holds parts of the following libraries, as
the system that built them had them."
  libc=$(packages_of_libraries libc.a)
  gcc=$(packages_of_libraries libstdc++.a libgcc.a libgcc_eh.a)
  : >"$notices"
  # shellcheck disable=SC2086 # one package name a word
  component 1 "The GNU C Library (glibc)" \
    "GNU Lesser General Public License, version 2.1 or later (some parts under other free
   licences, as its copyright file says)" $libc
  # shellcheck disable=SC2086
  component 2 "GCC's runtime libraries (libstdc++, libgcc)" \
    "GNU General Public License, version 3 or later, with the GCC Runtime Library
   Exception, version 3.1 (in GCC's copyright file)" $gcc
  common_licence "The GNU Lesser General Public License, version 2.1" LGPL-2.1
  common_licence "The GNU General Public License, version 3" GPL-3
  # The GNU C Library's own source: the package's source, or, for a cross toolchain's package
  # (built from glibc's binaries), the glibc that it names as built using.
  libc_package=$(echo "$libc" | head -1)
  glibc_source=$(field "$libc_package" source:Package)
  glibc_version=$(field "$libc_package" source:Version)
  glibc_used=$(field "$libc_package" Built-Using | tr ',' '\n' |
    sed -n 's/^ *glibc (= \(.*\))$/\1/p')
  if [ "$glibc_source" != glibc ] && [ -n "$glibc_used" ]; then
    glibc_source=glibc glibc_version=$glibc_used
  fi
  relinking="Relinking with another C library

The GNU C Library's licence lets you change it and use your changed version in these
programs. The programs' complete source is the release's source archive,
starwake-tools-$version.tar.gz, made from the same commit as this download. To link them
against another C library, or another build of the GNU C Library, unpack it and build:

    tar -xzf starwake-tools-$version.tar.gz && cd starwake-tools-$version
    # linked dynamically, so the programs use the C library the system has when they run:
    cmake -S . -B build -DBUILD_TESTING=OFF -DSTARWAKE_STATIC=OFF
    # or linked statically against another libc.a, found first in FOLDER:
    cmake -S . -B build -DBUILD_TESTING=OFF -DCMAKE_EXE_LINKER_FLAGS=-LFOLDER
    # or with the compiler (or compiler wrapper) of another C library:
    cmake -S . -B build -DBUILD_TESTING=OFF -DCMAKE_CXX_COMPILER=COMPILER
    cmake --build build

The programs are then build/standing/standing and build/waypoint/waypoint. The source of the
GNU C Library in this download is Debian's source package $glibc_source, version
$glibc_version (apt-get source $glibc_source=$glibc_version, or
https://snapshot.debian.org/package/$glibc_source/$glibc_version/)."
  ;;
windows)
  about="The programs standing.exe and waypoint.exe are linked statically: besides the Starwake
tools' own code, under the MIT licence (LICENSE.txt), they hold parts of the following
libraries (winpthreads in waypoint.exe), as the system that built them had them."
  : >"$notices"
  # shellcheck disable=SC2046
  component 1 "mingw-w64's runtime: its C run-time start-up and libraries, and winpthreads" \
    "the MIT (Expat) licence, the Zope Public License 2.1 and other free licences, and
   public domain, as its copyright file says part by part" \
    $(packages_of_libraries crt2.o libmingw32.a libmingwex.a libmsvcrt.a libwinpthread.a)
  # shellcheck disable=SC2046
  component 2 "GCC's runtime libraries (libstdc++, libgcc)" \
    "GNU General Public License, version 3 or later, with the GCC Runtime Library
   Exception, version 3.1 (in GCC's copyright file)" \
    $(packages_of_libraries libstdc++.a libgcc.a libgcc_eh.a)
  common_licence "The GNU General Public License, version 3" GPL-3
  relinking=""
  ;;
web)
  about="The programs on the page are compiled to WebAssembly with Emscripten: besides the
Starwake tools' own code, under the MIT licence, the page holds Emscripten's runtime (its
JavaScript support code and its memory allocator) and the system libraries it links in: musl
(the C library), libc++ and libc++abi (the C++ library) and compiler-rt (the compiler's
built-in functions), as the system that built the page had them."
  root=$(dirname "$(readlink -f "$(command -v "$compiler")")")
  package=$(package_of "$root/emcc.py")
  : >"$notices"
  component 1 "Emscripten, its runtime and system libraries" \
    "Emscripten: the MIT (Expat) licence or the University of Illinois/NCSA Open Source
   License; musl: the MIT licence; libc++, libc++abi and compiler-rt: the Apache License,
   version 2.0, with the LLVM Exceptions" "$package"
  # Debian's copyright file covers all of Emscripten's source tree: only the paragraphs of the
  # parts in the page go in (in place of the whole file that component added).
  : >"$texts"
  printf '\n\n==> 1. %s (%s) <==\n\n' \
    "Emscripten: the parts of the copyright file of Debian's ${package%%:*} that cover the page" \
    "/usr/share/doc/${package%%:*}/copyright" >>"$texts"
  copyright_paragraphs "/usr/share/doc/${package%%:*}/copyright" '*' 'system/lib/libc/musl/*' \
    'system/lib/libcxx/*' 'system/lib/libcxxabi/*' 'system/lib/compiler-rt/*' >>"$texts"
  musl=$root/system/lib/libc/musl/COPYRIGHT
  [ -f "$musl" ] || fail "no $musl"
  add_text "musl's copyright file" "$musl"
  common_licence "The Apache License, version 2.0" Apache-2.0
  relinking=""
  ;;
*) fail "KIND is linux, windows or web, not $kind" ;;
esac

{
  printf 'Third-party software in the Starwake tools %s\n\n%s\n\n' "$version" "$about"
  cat "$notices"
  if [ -n "$relinking" ]; then
    printf '%s\n\n' "$relinking"
  fi
  printf '%s\n%s' \
    'The copyright files and licence texts of the above follow, as the building system has' 'them.'
  cat "$texts"
} >"$out/THIRD-PARTY-NOTICES"
rm "$notices" "$texts"

if [ "$kind" = linux ] && [ -n "$debian_copyright" ]; then
  # Built-Using: the source packages of the libraries linked in, and where a package was built
  # from another's binaries (a cross toolchain), the glibc and GCC sources it names itself.
  for package in $libc $gcc; do
    printf '%s (= %s)\n' "$(field "$package" source:Package)" "$(field "$package" source:Version)"
    field "$package" Built-Using | tr ',' '\n' | sed 's/^ *//' | grep -E '^(glibc|gcc-[0-9]+) ' ||
      true
  done | sort -u | paste -sd, - | sed 's/,/, /g' >"$out/built-using"
  describe() {
    for package in "$@"; do
      printf ' %s %s (source package %s),\n' "${package%%:*}" "$(field "$package" Version)" \
        "$(field "$package" source:Package)"
    done
  }
  {
    cat "$debian_copyright"
    printf '\nFiles: usr/bin/standing usr/bin/waypoint\n'
    printf 'Copyright: 2026 the Starwake tools authors\n'
    printf ' the authors of the GNU C Library (Free Software Foundation, Inc., and others)\n'
    printf ' the authors of GCC (Free Software Foundation, Inc., and others)\n'
    printf 'License: Expat and LGPL-2.1+ and GPL-3+ with GCC-exception-3.1\n'
    printf 'Comment: Both programs are linked statically, and hold parts of the GNU C Library,\n'
    # shellcheck disable=SC2086
    describe $libc
    printf ' and of GCC'"'"'s runtime libraries libstdc++ and libgcc,\n'
    # shellcheck disable=SC2086
    describe $gcc | sed '$s/,$/./'
    printf ' Their copyright files, as Debian ships them, and the licences'"'"' texts are in\n'
    printf ' /usr/share/doc/starwake-tools/THIRD-PARTY-NOTICES.gz.\n'
    cat <<'EOF'

License: LGPL-2.1+
 The GNU C Library is free software; you can redistribute it and/or modify it
 under the terms of the GNU Lesser General Public License as published by the
 Free Software Foundation; either version 2.1 of the License, or (at your
 option) any later version.
 .
 On Debian systems, the complete text of the GNU Lesser General Public License
 version 2.1 can be found in "/usr/share/common-licenses/LGPL-2.1".

License: GPL-3+ with GCC-exception-3.1
 GCC's runtime libraries are free software; you can redistribute them and/or
 modify them under the terms of the GNU General Public License as published by
 the Free Software Foundation; either version 3, or (at your option) any later
 version, with the GCC Runtime Library Exception, version 3.1, which allows
 programs compiled with GCC to be distributed under terms of their choice.
 .
 On Debian systems, the complete text of the GNU General Public License version
 3 can be found in "/usr/share/common-licenses/GPL-3"; the exception is in GCC's
 copyright file, in /usr/share/doc/starwake-tools/THIRD-PARTY-NOTICES.gz.
EOF
  } >"$out/copyright"
fi
