#!/usr/bin/env bash
# Checks the Debian package in two steps:
# 1. lintian, Debian's package checker: any error or warning fails (information and
#    pedantic notes are shown, and do not fail);
# 2. unless --lintian-only: installs the package into a fresh Debian 12 root, checks that the
#    program starts from the desktop entry's command and that a user's folder is seeded,
#    then removes the package and checks that nothing of it is left (the user's own folder
#    stays).
# The test command runs step 1 alone; step 2 needs root and takes a few minutes the first time.
# Usage (as root): scripts/check-package.sh [--lintian-only] PACKAGE.deb [ROOT]
#   ROOT defaults to run/debian12; it is made with debootstrap when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
lintian_only=false
if [ "${1:-}" = "--lintian-only" ]; then
    lintian_only=true
    shift
fi
[ $# -ge 1 ] || { echo "Usage: $0 [--lintian-only] PACKAGE.deb [ROOT]" >&2; exit 2; }
deb="$(realpath "$1")"
root="$(realpath -m "${2:-run/debian12}")"

bash scripts/install-deps.sh lintian
# lintian's notice that it runs as root says nothing about the package.
if ! lintian --fail-on error,warning --display-info --pedantic "$deb" 2> >(
    grep -v '^running with root privileges is not recommended!$' >&2); then
    echo "FAIL: lintian reports errors or warnings on $deb (or could not check it)"
    exit 1
fi
echo "lintian: no error, no warning"
$lintian_only && exit 0

bash scripts/install-deps.sh debootstrap
if [ ! -x "$root/usr/bin/apt-get" ]; then
    debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
mountpoint -q "$root/proc" || mount -t proc proc "$root/proc"
trap 'umount "$root/proc" 2>/dev/null || true' EXIT
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

cp "$deb" "$root/tmp/zorvik.deb"
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/zorvik.deb >/dev/null
echo "installed: $(in_root dpkg-query -W -f='${Package} ${Version}' zorvik)"

exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/io.github.zorvik.Zorvik.desktop")
in_root id -u zorvikcheck >/dev/null 2>&1 || in_root useradd -m zorvikcheck
# The program keeps running until it is closed: still running after 5 s means it started.
set +e
in_root su zorvikcheck -c "QT_QPA_PLATFORM=offscreen timeout 5 $exec_line"
status=$?
set -e
[ "$status" -eq 124 ] || { echo "FAIL: '$exec_line' ended with status $status"; exit 1; }
files=$(ls "$root/home/zorvikcheck/.local/share/zorvik" | wc -l)
[ "$files" -eq 25 ] || { echo "FAIL: the user's folder holds $files files, not 25"; exit 1; }
echo "started from the desktop entry ($exec_line); user's folder seeded"

in_root env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq zorvik >/dev/null
left=$(in_root sh -c 'ls -d /usr/bin/zorvik* /usr/share/zorvik /usr/share/doc/zorvik /usr/share/man/man1/zorvik* /usr/share/lintian/overrides/zorvik /usr/share/applications/io.github.zorvik.* /usr/share/metainfo/io.github.zorvik.* /usr/share/icons/hicolor/scalable/apps/io.github.zorvik.* 2>/dev/null' || true)
[ -z "$left" ] || { echo "FAIL: left after removal: $left"; exit 1; }
[ -f "$root/home/zorvikcheck/.local/share/zorvik/view_DISTANCE.txt" ] \
    || { echo "FAIL: the user's folder was touched by the removal"; exit 1; }
echo "removed cleanly; the user's folder stays"
