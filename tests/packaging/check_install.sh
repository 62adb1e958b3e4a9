#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a user gets: every file in its
# place, the data read-only, the manual pages and Debian documents in the form Debian asks
# for, and an installed launcher that finds the installed data and seeds a user's folder
# from it.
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
         "share/icons/hicolor/scalable/apps/$id.svg" share/doc/zorvik/Gelasio-OFL.txt \
         share/doc/zorvik/copyright share/lintian/overrides/zorvik; do
    [ -f "$prefix/$f" ] || fail "$f missing"
done

# Compressed with gzip -9n: no file name or time in the header, so a rebuild gives the same
# bytes (the header's flags byte and time are 0).
pages=("$prefix/share/man/man1/zorvik.1.gz" "$prefix/share/man/man1/zorvik-launcher.1.gz")
for f in "${pages[@]}" "$prefix/share/doc/zorvik/changelog.gz"; do
    [ -f "$f" ] || fail "${f#"$prefix/"} missing"
    gzip -t "$f" || fail "${f#"$prefix/"} is not gzip data"
    header=$(od -An -tu1 -j3 -N5 "$f" | tr -s ' ')
    [ "$header" = " 0 0 0 0 0" ] || fail "${f#"$prefix/"} keeps a name or time in its header"
done
# The manual pages format without a warning, checked as Debian's package checker does.
for f in "${pages[@]}"; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
               man --warnings -E UTF-8 -l -Tutf8 -Z "$f" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$(basename "$f"): $warnings"
done
# Every option the launcher accepts is documented.
set +e
usage=$("$prefix/bin/zorvik-launcher" --no-such-option 2>&1)
status=$?
set -e
[ "$status" -eq 2 ] || fail "a wrong option ends the launcher with $status, not 2"
options=$(grep -o -- '--[a-z-]*' <<<"$usage") || fail "no options in the usage: $usage"
for option in $options; do
    zgrep -qF -- "${option//-/\\-}" "${pages[1]}" || fail "zorvik-launcher.1 lacks $option"
done
zcat "$prefix/share/doc/zorvik/changelog.gz" | head -n 1 | grep -q "^zorvik ($version) " \
    || fail "the changelog's latest entry is not $version"
head -n 1 "$prefix/share/doc/zorvik/copyright" \
    | grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
    || fail "the copyright file is not in the machine-readable format"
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
