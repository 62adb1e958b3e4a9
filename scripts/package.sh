#!/usr/bin/env bash
# Builds a release of Zorvik and makes its Debian package, build/package/zorvik_<version>_<arch>.deb,
# whose dependencies are computed from the binaries (dpkg-shlibdeps).
# Install it with: sudo apt install ./build/package/zorvik_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh dpkg-dev file
cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DZORVIK_BENCHMARKS=OFF >/dev/null
cmake --build build/package -j "$(nproc)"
(cd build/package && cpack -G DEB >/dev/null)
ls build/package/zorvik_*.deb
