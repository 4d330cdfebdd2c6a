# shellcheck shell=bash
# Sourced (after `set -euo pipefail`) by the scripts that need no X server: a work directory
# $work removed at exit, and `fail`.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
