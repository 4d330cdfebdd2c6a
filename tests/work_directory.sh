# shellcheck shell=bash
# Sourced by the test scripts: a fresh work directory $work, removed however the test ends. The
# script's own exit trap removes it as it ends (and may do more first: call remove_work_directory
# from a trap of its own). CTest stops a test at its time limit with SIGKILL, which no trap
# sees, together with every process the test started: a watcher outside the test's process
# tree removes the directory once the test is gone.
work=$(mktemp -d)
(setsid bash -c 'tail --pid="$1" -f /dev/null; rm -rf "$2"' remove_when_gone "$$" "$work" \
  </dev/null >/dev/null 2>&1 &)

remove_work_directory() { rm -rf "$work"; }
trap remove_work_directory EXIT
