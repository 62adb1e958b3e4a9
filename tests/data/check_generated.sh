#!/usr/bin/env bash
# Regenerates the catalogues, the first-run selections and the policy file into a
# temporary folder and compares them byte for byte with the committed ones, so that a hand
# edit of a shipped file, or a generator change without regenerated files, fails.
#
#   check_generated.sh PYTHON SOURCE_DIR DATA_DIR POLICY_FILE
#   check_generated.sh PYTHON SOURCE_DIR --edited
#
# --edited runs the comparison on a copy of SOURCE_DIR/data whose TIME.txt has one factor
# changed by hand; it must report that file.
set -euo pipefail
python=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ "${3:-}" = --edited ]; then
    data="$work/edited"
    policy="$source/tests/data/catalogue_policy.txt"
    mkdir "$data"
    cp "$source"/data/*.txt "$data/"
    sed -i '0,/3600/s//3601/' "$data/TIME.txt"
else
    data=$3
    policy=$4
fi

mkdir "$work/generated"
"$python" "$source/tools/make_catalogues.py" "$work/generated" "$work/catalogue_policy.txt" \
    >/dev/null

status=0
differs() {
    echo "$1 differs from what tools/make_catalogues.py writes"
    status=1
}
for file in "$work"/generated/*.txt; do
    name=$(basename "$file")
    cmp -s "$file" "$data/$name" || differs "$name"
done
for file in "$data"/*.txt; do
    [ -e "$work/generated/$(basename "$file")" ] || differs "$(basename "$file")"
done
cmp -s "$work/catalogue_policy.txt" "$policy" || differs "$(basename "$policy")"

if [ "$status" -ne 0 ]; then
    echo "Change a unit in tools/units_catalogue.py and run python3 tools/make_catalogues.py."
else
    echo "$(ls "$work/generated" | wc -l) data files and the policy file are as generated"
fi
exit "$status"
