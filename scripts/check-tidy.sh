#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) on the core and the launcher with the dev build's compile
# commands; any finding fails. Usage: scripts/check-tidy.sh [build folder, default build/dev]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/dev}"
[ -f "$build/compile_commands.json" ] || { echo "No $build/compile_commands.json: build the dev preset first"; exit 1; }
log="$build/clang-tidy.log"
status=0
git ls-files -z -- 'src/catalogue/*.cpp' 'src/conversion/*.cpp' 'src/wording/*.cpp' \
        'src/runtime/*.cpp' 'src/launcher/*.cpp' \
    | xargs -0 -n 2 -P "$(nproc)" clang-tidy -p "$build" --quiet >"$log" 2>&1 || status=1
if [ "$status" -ne 0 ] || grep -q -E ': (warning|error): ' "$log"; then
    grep -v -E '^[0-9]+ warnings? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^Use -system-headers' "$log" || true
    echo "clang-tidy found the problems above"
    exit 1
fi
echo "clang-tidy: core and launcher clean"
