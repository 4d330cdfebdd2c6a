#!/usr/bin/env bash
# Runs a figures script (such as bench/window_figures.sh) three times and prints each of its
# lines once, every number after its label (up to the first ": ") replaced by the median of the
# three rounds and their range, after the machine's load average as each round began.
#
# Usage: bench/three_rounds.sh <figures script> [its arguments]
set -euo pipefail

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for round in 1 2 3; do
  echo "round $round: load average $(cut -d' ' -f1-3 /proc/loadavg)"
  "$@" >"$work/round$round"
done
python3 - "$work"/round1 "$work"/round2 "$work"/round3 <<'PYTHON'
import re
import statistics
import sys

number = re.compile(r"-?\d+(?:\.\d+)?")
rounds = [open(path).read().splitlines() for path in sys.argv[1:]]
for lines in zip(*rounds):
    label, _, figures_text = lines[0].partition(": ")
    values = [[float(v) for v in number.findall(line.partition(": ")[2])] for line in lines]
    if len({len(v) for v in values}) != 1:
        print(lines[0], "(the rounds differ in form)")
        continue
    figures = iter(zip(*values))
    def summary(match):
        three = next(figures)
        return "%g [%g..%g]" % (statistics.median(three), min(three), max(three))
    print(label + ": " + number.sub(summary, figures_text))
PYTHON
