#!/usr/bin/env bash
# Prints what each test that failed in the last CTest run of build tree $1 printed (its last
# $2 lines, 60 unless given). CTest shows a failing test's output where the test ends, among a
# thousand others; printed again after the summary, it is what the end of the log shows.
set -euo pipefail

log="$1/Testing/Temporary/LastTest.log"
lines=${2:-60}
[[ -r $log ]] || { echo "no test log in $1" >&2; exit 1; }

# A test's record runs from "<n>/<total> Testing: <name>" to its end time; its output lies between
# "Output:" and "<end of output>", and a passed test's record says "Test Passed.".
awk -v lines="$lines" '
  /^[0-9]+\/[0-9]+ Testing: / { name = substr($0, index($0, ": ") + 2); n = 0; out = 0; passed = 0 }
  /^<end of output>$/ { out = 0 }
  out { kept[n++ % lines] = $0 }
  /^Output:$/ { out = 1; getline }
  /^Test Passed\.$/ { passed = 1 }
  name != "" && index($0, "\"" name "\" end time:") == 1 {
    if (!passed) {
      print "=== output of failed test " name
      for (i = (n > lines ? n - lines : 0); i < n; i++) print kept[i % lines]
    }
    name = ""
  }
' "$log"
