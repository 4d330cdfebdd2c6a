#!/usr/bin/env bash
# Runs a figures script (such as bench/window_figures.sh) three times and prints each of its
# lines once, every number after its label (up to the first ": ", or else the first blank: a
# benchmark's name) replaced by the median of the three rounds and their range, after the
# machine's load average as each round began.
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
def split(line):
    label, separator, figures_text = line.partition(": " if ": " in line else " ")
    return label + separator, figures_text

for lines in zip(*rounds):
    label, figures_text = split(lines[0])
    values = [[float(v) for v in number.findall(split(line)[1])] for line in lines]
    if len({len(v) for v in values}) != 1:
        print(lines[0], "(the rounds differ in form)")
        continue
    figures = iter(zip(*values))
    def summary(match):
        three = next(figures)
        return "%g [%g..%g]" % (statistics.median(three), min(three), max(three))
    print(label + number.sub(summary, figures_text))
PYTHON
