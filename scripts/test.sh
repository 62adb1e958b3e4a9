#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless: the developer build (warnings
# are errors), the format and clang-tidy checks, the Debian package checked by lintian, then
# the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer (leak checking
# on; any report fails the run), and last a bounded fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen

echo "== Developer build and tests"
bash scripts/build.sh dev
ctest --preset dev -j "$(nproc)"

echo "== Code habits: clang-format and clang-tidy"
bash scripts/check-format.sh
bash scripts/check-tidy.sh build/dev

echo "== Debian package, checked by lintian"
# Where Debian's packaging tools are missing (another system), the package is not made.
if command -v dpkg-buildflags >/dev/null && command -v lintian >/dev/null; then
    bash scripts/package.sh
    bash scripts/check-package.sh --lintian-only build/package/zorvik_*.deb
else
    echo "skipped: dpkg-dev and lintian are not installed"
fi

echo "== Sanitized build and tests (ASan + UBSan + LSan)"
bash scripts/build.sh asan
logs="$PWD/build/asan/sanitizer-reports"
rm -rf "$logs" && mkdir -p "$logs"
# Reports go to files as well as failing the test that met them (errors halt, leaks set
# the exit status), so one swallowed by a test that expects a failing program still counts.
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:log_path=$logs/asan"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$logs/ubsan"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
status=0
ctest --preset asan -j "$(nproc)" || status=1
if compgen -G "$logs/*" >/dev/null; then
    echo "Sanitizer reports:"
    cat "$logs"/*
    status=1
fi
[ "$status" -eq 0 ] || { echo "Sanitized tests failed"; exit 1; }

echo "== Fuzzing, bounded (libFuzzer, clang)"
bash scripts/fuzz.sh
