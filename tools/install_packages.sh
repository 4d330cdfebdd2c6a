#!/usr/bin/env bash
# Installs those of the Debian packages named in $PACKAGES that are missing: as root directly,
# otherwise through sudo. Without either, or when the install fails, it says which packages are
# missing and the command to run as root, and fails, so that no build starts without them.
set -uo pipefail

missing=()
for package in $PACKAGES; do
  dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed' ||
    missing+=("$package")
done
((${#missing[@]} == 0)) && exit 0

command="apt-get install --no-install-recommends ${missing[*]}"
tell_what_to_run() {
  echo "The build needs these Debian packages, which are not installed: ${missing[*]}" >&2
  echo "Install them as root, then run make again:" >&2
  echo "    $command" >&2
  exit 1
}

if [[ $(id -u) == 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  tell_what_to_run
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -q &&
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends \
    "${missing[@]}" || tell_what_to_run
