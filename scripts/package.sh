#!/usr/bin/env bash
# Builds a release of Zorvik and makes its Debian package, build/package/zorvik_<version>_<arch>.deb,
# whose dependencies are computed from the binaries (dpkg-shlibdeps).
# Install it with: sudo apt install ./build/package/zorvik_*.deb
# Check it with:   scripts/check-package.sh [--lintian-only] build/package/zorvik_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Debian's own compiler and linker flags: hardening (fortified functions, stack protector,
# read-only relocations bound at start) and build paths left out of the binaries.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DZORVIK_BENCHMARKS=OFF \
      -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
      -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build build/package -j "$(nproc)"
rm -f build/package/zorvik_*.deb
(cd build/package && cpack -G DEB >/dev/null)
ls build/package/zorvik_*.deb
