#!/usr/bin/env bash
# Every test of the build tree has a name without blanks: CTest keeps each test's running time
# in its timing file by name, one line a test, and cannot read back a name with a blank, so such
# a test would never get the history that orders a run longest first.
#
# Usage: test_names_test.sh <ctest> <build tree>
set -euo pipefail

# CTest writes a log into the tree it lists, where the run this test is part of keeps the output
# that make test shows again for a failed test: list through a scratch tree that holds the build
# tree, so that log is left alone.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf 'subdirs("%s")\n' "$(realpath "$2")" >"$scratch/CTestTestfile.cmake"
names=$("$1" --test-dir "$scratch" --show-only=json-v1 |
  python3 -c 'import json, sys; print("\n".join(t["name"] for t in json.load(sys.stdin)["tests"]))')
count=$(wc -l <<<"$names")
((count > 100)) || { echo "FAILED: only $count tests listed"; exit 1; }
blank=$(grep ' ' <<<"$names" || true)
if [[ -n $blank ]]; then
  echo "FAILED: $(wc -l <<<"$blank") of $count test names hold a blank, such as:"
  head -n 5 <<<"$blank"
  exit 1
fi
echo "$count test names, none with a blank"
