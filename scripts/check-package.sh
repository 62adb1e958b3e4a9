#!/usr/bin/env bash
# Installs the Debian package into a fresh Debian 12 root, checks that the program starts
# from the desktop entry's command and that a user's folder is seeded, then removes the
# package and checks that nothing of it is left (the user's own folder stays).
# Usage (as root): scripts/check-package.sh PACKAGE.deb [ROOT]
#   ROOT defaults to run/debian12; it is made with debootstrap when missing (a few minutes).
set -euo pipefail
cd "$(dirname "$0")/.."
deb="$(realpath "$1")"
root="$(realpath -m "${2:-run/debian12}")"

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
left=$(in_root sh -c 'ls -d /usr/bin/zorvik* /usr/share/zorvik /usr/share/applications/io.github.zorvik.* /usr/share/metainfo/io.github.zorvik.* /usr/share/icons/hicolor/scalable/apps/io.github.zorvik.* 2>/dev/null' || true)
[ -z "$left" ] || { echo "FAIL: left after removal: $left"; exit 1; }
[ -f "$root/home/zorvikcheck/.local/share/zorvik/view_DISTANCE.txt" ] \
    || { echo "FAIL: the user's folder was touched by the removal"; exit 1; }
echo "removed cleanly; the user's folder stays"
