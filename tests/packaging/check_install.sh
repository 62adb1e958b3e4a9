#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a user gets: every file in its
# place, the data read-only, and an installed launcher that finds the installed data and
# seeds a user's folder from it.
# Usage: check_install.sh BUILD_DIR PROJECT_VERSION
set -euo pipefail
build="$1"
version="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
id=io.github.zorvik.Zorvik
for f in bin/zorvik bin/zorvik-launcher; do
    [ -x "$prefix/$f" ] || fail "$f missing or not executable"
done
for f in "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
         "share/icons/hicolor/scalable/apps/$id.svg" share/doc/zorvik/Gelasio-OFL.txt; do
    [ -f "$prefix/$f" ] || fail "$f missing"
done
count=$(find "$prefix/share/zorvik" -type f | wc -l)
[ "$count" -eq 24 ] || fail "share/zorvik holds $count files, not 24"
if find "$prefix/share/zorvik" -type f -perm /022 | grep -q .; then
    fail "installed data is writable by others than its owner"
fi
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" \
    || fail "the metainfo has no release $version"
grep -qx "Exec=zorvik-launcher" "$prefix/share/applications/$id.desktop" \
    || fail "the desktop entry does not run zorvik-launcher"

# The installed launcher, with its default data folder; /bin/pwd stands in for the program.
out=$(ZORVIK_HOME="$scratch/home/zorvik" "$prefix/bin/zorvik-launcher" --program /bin/pwd)
[ "$out" = "$scratch/home/zorvik" ] || fail "the program ran in '$out'"
for f in "$prefix"/share/zorvik/*.txt; do
    cmp -s "$f" "$scratch/home/zorvik/$(basename "$f")" || fail "$(basename "$f") not seeded"
done
[ -f "$scratch/home/zorvik/zorvik-manifest.txt" ] || fail "no manifest"
echo "install into $prefix: OK"
