#!/usr/bin/env bash
# Runs a test program with an X server of its own, which ends with it.
#
# Usage: on_x_server.sh <program> [arguments...]
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

start_x_server
"$@"
