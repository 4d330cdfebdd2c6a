# shellcheck shell=bash
# Sourced by the window benchmarks: how much of one core a process uses.

# Percent of one core process $1 used (user and system time) over the next $2 seconds of wall
# time, with two decimals.
cpu_percent() {
  local pid=$1 seconds=$2 ticks_before ticks_after ns_before ns_after
  ticks_before=$(process_ticks "$pid")
  ns_before=$(date +%s%N)
  sleep "$seconds"
  ticks_after=$(process_ticks "$pid")
  ns_after=$(date +%s%N)
  awk -v ticks=$((ticks_after - ticks_before)) -v hz="$(getconf CLK_TCK)" \
    -v ns=$((ns_after - ns_before)) 'BEGIN {printf "%.2f", 100 * ticks / hz / (ns / 1e9)}'
}

# Clock ticks the process has run: user and system time, fields 14 and 15 of its stat line.
process_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# How often the threads of process $1 woke over the next $2 seconds, a second, with one decimal:
# their voluntary and involuntary context switches together (a thread that sleeps and wakes
# switches once). Run beside cpu_percent over the same seconds.
wakeups_per_second() {
  local pid=$1 seconds=$2 before after
  before=$(process_switches "$pid")
  sleep "$seconds"
  after=$(process_switches "$pid")
  awk -v switches=$((after - before)) -v seconds="$seconds" \
    'BEGIN {printf "%.1f", switches / seconds}'
}

# Context switches of all threads of process $1 so far.
process_switches() {
  cat /proc/"$1"/task/*/status | awk '/^(non)?voluntary_ctxt_switches:/ {sum += $2} END {print sum}'
}
