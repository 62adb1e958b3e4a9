#!/usr/bin/env bash
# Installs the Debian packages that building and testing Zorvik need, when missing.
# Usage: scripts/install-deps.sh [extra-package ...]   (as root, or with sudo available)
set -euo pipefail

packages=(cmake make g++ qt6-base-dev libbenchmark-dev fonts-dejavu-core clang libclang-rt-14-dev
          clang-format clang-tidy
          desktop-file-utils appstream python3 units
          dbus at-spi2-core python3-gi gir1.2-atspi-2.0 xvfb xauth openbox xdotool
          dpkg-dev file lintian man-db "$@")

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
