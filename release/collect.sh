#!/bin/sh
# Packs the release's downloads from its builds:
#
#   collect.sh VERSION SOURCE_DIR X86_64 AARCH64 ARMHF WIN64 WEB WORK_DIR DIST_DIR SOURCE_ARCHIVE
#
# X86_64, AARCH64, ARMHF, WIN64 and WEB are the platforms' build folders; WORK_DIR is made anew
# for the packing. DIST_DIR gets every download and SHA256SUMS, in place of an earlier release's
# (starwake-tools* files); other files there are left alone and not listed. SOURCE_ARCHIVE is
# ON when the source tree is a git clone, whose HEAD then becomes the source archive (with the
# page's npm packages, release/npm_packages.mjs).
# SOURCE_DATE_EPOCH (set) is the time of every file in every archive. Archives hold their names
# sorted, owner and group 0, the usual modes whatever the umask, and gzip's output no name or
# time, so that the same builds always give the same bytes.
set -eu
version=$1
top=$2
x86_64=$3
aarch64=$4
armhf=$5
win64=$6
web=$7
work=$8
dist=$9
source_archive=${10}
: "${SOURCE_DATE_EPOCH:?SOURCE_DATE_EPOCH must be set}"
# C.UTF-8 sorts names as C does (by code point, for UTF-8 the bytes' order) and keeps the bytes
# of a path with non-ASCII letters, which in the C locale CPack cannot add to a package.
export LC_ALL=C.UTF-8 TZ=UTC0
# Packages made with CPack take their folders' modes from the umask.
umask 022

name=starwake-tools
rm -rf "$work"
mkdir -p "$dist" "$work"
rm -f "$dist/SHA256SUMS" "$dist/SHA256SUMS.minisig" "$dist/$name"-* "$dist/$name"_*

# A tarball of one folder: tarball OUTPUT PARENT FOLDER
tarball() {
  tar -C "$2" --sort=name --format=gnu --owner=0 --group=0 --numeric-owner \
    --mtime="@$SOURCE_DATE_EPOCH" -cf "$work/tarball.tar" "$3"
  gzip -9n <"$work/tarball.tar" >"$1"
  rm "$work/tarball.tar"
}

# The Linux programs as unpacked and run, in a folder named for the download (so that
# tarballs unpacked side by side do not mix): linux_tarball BUILD_DIR ARCH
linux_tarball() {
  folder=$work/$2/$name-$version-linux-$2
  cmake --install "$1" --prefix "$work/$2/prefix" --strip >/dev/null
  mkdir -p "$folder"
  cp "$work/$2/prefix/bin/standing" "$work/$2/prefix/bin/waypoint" "$folder/"
  cp "$top/man/standing.1" "$top/man/waypoint.1" "$top/README.md" "$top/LICENSE" \
    "$top/CHANGELOG.md" "$folder/"
  # The notice of the libraries linked into the programs, as the build's Debian doc has it.
  gzip -dc "$work/$2/prefix/share/doc/$name/THIRD-PARTY-NOTICES.gz" >"$folder/THIRD-PARTY-NOTICES"
  cp "$work/$2/prefix/share/doc/$name/examples/jameson.sav" "$folder/"
  chmod 755 "$folder" "$folder/standing" "$folder/waypoint"
  find "$folder" -type f ! -name standing ! -name waypoint -exec chmod 644 {} +
  tarball "$dist/$name-$version-linux-$2.tar.gz" "$work/$2" "$name-$version-linux-$2"
}

# The build's Debian package: deb BUILD_DIR
deb() {
  rm -rf "$work/deb"
  (cd "$1" && cpack -G DEB -B "$work/deb" >/dev/null)
  cp "$work/deb"/${name}_${version}_*.deb "$dist/"
}

# The build's RPM package: rpm BUILD_DIR (cmake/rpm_package.cmake). rpmbuild takes no path
# with a space, which the build folder may hold, so CPack packs it in a folder of its own in the
# temporary folder, removed however the packing ends.
rpm_work=""
trap '[ -z "$rpm_work" ] || rm -rf "$rpm_work"' EXIT
rpm() {
  rpm_work=$(mktemp -d)
  case $rpm_work in
  *' '*)
    echo "collect.sh: rpmbuild cannot take the temporary folder $rpm_work (a space in it)" >&2
    exit 1
    ;;
  esac
  (cd "$1" && cpack -G RPM -B "$rpm_work" >/dev/null)
  cp "$rpm_work"/${name}-${version}-*.rpm "$dist/"
  rm -rf "$rpm_work"
  rpm_work=""
}

linux_tarball "$x86_64" x86_64
linux_tarball "$aarch64" aarch64
linux_tarball "$armhf" armhf
deb "$x86_64"
deb "$aarch64"
deb "$armhf"
rpm "$x86_64"
rpm "$aarch64"
rpm "$armhf"

# The Windows ZIP holds what CPack's would (the build's install), with its names sorted and
# no extra fields (zip -X: no owner, no times but the one), every time SOURCE_DATE_EPOCH's in
# UTC (ZIP keeps local times).
folder=$work/win64/$name-$version-win64
cmake --install "$win64" --prefix "$folder" --strip >/dev/null
for file in THIRD-PARTY-NOTICES.txt jameson.sav; do
  if [ ! -f "$folder/$file" ]; then
    echo "collect.sh: the Windows build made no $file" >&2
    exit 1
  fi
done
chmod 755 "$folder" "$folder"/*.exe
find "$folder" -type f ! -name '*.exe' -exec chmod 644 {} +
find "$folder" -exec touch -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$work/win64" && find "$name-$version-win64" -type f | sort |
  zip -q -X -D -9 "$dist/$name-$version-win64.zip" -@)

if ! grep -q "Emscripten's runtime and libraries" "$web/starwake-tools.html"; then
  echo "collect.sh: the page holds no notice of Emscripten's runtime (see the web configure)" >&2
  exit 1
fi
cp "$web/starwake-tools.html" "$dist/$name-$version.html"
chmod 644 "$dist/$name-$version.html"

# The source archive: HEAD as git archive gives it, with the registry tarballs of the page's npm
# packages, which its lock file then names, so that it builds every download with no network.
if [ "$source_archive" = ON ]; then
  mkdir "$work/source"
  # Unpacked with this umask's modes, whoever unpacks it: git archive's own are group-writable.
  git -C "$top" archive --format=tar --prefix="$name-$version/" HEAD |
    tar -xf - -C "$work/source" --no-same-owner --no-same-permissions
  node "$top/release/npm_packages.mjs" "$work/source/$name-$version/web" "$(npm config get cache)"
  tarball "$dist/$name-$version.tar.gz" "$work/source" "$name-$version"
fi

(cd "$dist" && ls -d "$name"-* "$name"_* | sort | xargs sha256sum) >"$work/SHA256SUMS"
mv "$work/SHA256SUMS" "$dist/SHA256SUMS"
echo "Release $version in $dist:"
(cd "$dist" && ls -l SHA256SUMS "$name"-* "$name"_*)
