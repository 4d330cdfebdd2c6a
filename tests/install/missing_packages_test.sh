#!/usr/bin/env bash
# `make run`, `make test`, `make format` and `make lint` run by a user who cannot install (not
# root, no sudo) while a package is missing: each stops before building, names the missing
# packages, and only those, and gives the command to run as root.
#
# Usage: missing_packages_test.sh <source directory>
set -euo pipefail

source_dir=$(realpath "$1")
source "$(dirname "${BASH_SOURCE[0]}")/scratch.sh"

missing=eightpuzzle-no-such-package
# The tools the front door needs, and no sudo.
mkdir "$work/bin"
for tool in bash env make dpkg-query grep id; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
as_player=()
[[ $(id -u) != 0 ]] || as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
# The front door, copied where that user can read it whoever owns the checkout (a clone in
# /root is closed to nobody).
mkdir -p "$work/checkout/tools"
cp "$source_dir/Makefile" "$work/checkout/"
cp "$source_dir/tools/install_packages.sh" "$work/checkout/tools/"
chmod -R a+rX "$work"

# Runs `make $1` with the package lists $2... set and checks that it stops before building and
# names $missing alone, with the command to run as root.
stops_for_missing() {
  local target=$1 status=0
  shift
  "${as_player[@]}" env -i PATH="$work/bin" HOME="$work" \
    make --no-print-directory -C "$work/checkout" "$target" "$@" >"$work/out" 2>&1 || status=$?
  ((status != 0)) || fail "make $target went on without $missing"
  grep -q "not installed: " "$work/out" ||
    { cat "$work/out" >&2; fail "make $target stopped before it looked for missing packages"; }
  grep -qxF "    apt-get install --no-install-recommends $missing" "$work/out" ||
    { cat "$work/out" >&2; fail "make $target does not say what to run as root"; }
  grep -q "not installed: $missing\$" "$work/out" ||
    { cat "$work/out" >&2; fail "make $target does not name just the missing package"; }
  ! grep -q cmake "$work/out" || { cat "$work/out" >&2; fail "make $target started building"; }
}

for target in run test; do
  stops_for_missing "$target" GAME_PACKAGES="make $missing" TEST_PACKAGES="bash"
done
# make format and make lint ask for their own tools only, none of the other tests' packages.
stops_for_missing format FORMAT_PACKAGES="$missing" TEST_PACKAGES="$missing-test-only"
stops_for_missing lint FORMAT_PACKAGES="$missing" BUILD_PACKAGES="" \
  TEST_PACKAGES="$missing-test-only"

echo "missing packages test: all checks passed"
