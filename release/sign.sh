#!/bin/sh
# Signs a release's checksums with minisign:
#
#   sign.sh DIST_DIR SECRET_KEY VERSION
#
# writes DIST_DIR/SHA256SUMS.minisig, the signature of DIST_DIR/SHA256SUMS by the secret key
# in the file SECRET_KEY (minisign asks for its password on the terminal, unless it has none),
# and checks it with the public key made again from that secret key. Both comments are fixed
# (minisign's default trusted comment holds the time of signing), and minisign's signatures
# are deterministic, so the same key gives the same signature of the same checksums.
set -eu
dist=$1
key=$2
version=$3
command -v minisign >/dev/null || {
  echo "sign.sh: no minisign (Debian package minisign) to sign the release with" >&2
  exit 1
}
[ -f "$key" ] || {
  echo "sign.sh: no secret key $key" >&2
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -f "$dist/SHA256SUMS.minisig"
minisign -S -s "$key" -m "$dist/SHA256SUMS" -x "$work/SHA256SUMS.minisig" \
  -c "signature of the Starwake tools $version checksums" \
  -t "starwake-tools $version SHA256SUMS"
minisign -R -s "$key" -p "$work/public.key" </dev/null >/dev/null 2>&1 ||
  minisign -R -s "$key" -p "$work/public.key"
minisign -V -q -p "$work/public.key" -m "$dist/SHA256SUMS" -x "$work/SHA256SUMS.minisig"
chmod 644 "$work/SHA256SUMS.minisig"
mv "$work/SHA256SUMS.minisig" "$dist/SHA256SUMS.minisig"
echo "SHA256SUMS signed: $dist/SHA256SUMS.minisig, by the key whose public key is:"
tail -1 "$work/public.key"
