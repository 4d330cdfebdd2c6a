# shellcheck shell=bash
# Sourced (after `set -euo pipefail`) by the scripts that need no X server: a work directory
# $work removed at exit, and `fail`.
source "$(dirname "${BASH_SOURCE[0]}")/../work_directory.sh"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
