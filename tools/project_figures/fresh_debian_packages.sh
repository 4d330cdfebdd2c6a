#!/usr/bin/env bash
# What `make run` and `make test` install on a fresh Debian 12 machine, in apt's own figures:
# the packages newly installed, the megabytes of archives to get and the megabytes of disk
# space they take. The machine is a Debian root in the given directory, made there by
# debootstrap's default variant (what an installed system has, not minbase) when the directory
# is empty or missing, with the release's updates and security suites beside it as an installed
# system has them. apt is asked inside it through chroot, for the Makefile's lists as make sees
# them there, with the flags tools/install_packages.sh passes, and answered no: nothing is
# installed. apt's own lines go to standard error, the figures to standard output as
# `label: number`, for bench/three_rounds.sh.
#
# Usage: tools/project_figures/fresh_debian_packages.sh <root directory>   (as root)
set -euo pipefail

root=${1:?usage: tools/project_figures/fresh_debian_packages.sh <root directory>}
repository=$(git -C "$(dirname "${BASH_SOURCE[0]}")" rev-parse --show-toplevel)
export LC_ALL=C

if [[ ! -d $root || -z $(ls -A "$root") ]]; then
  mkdir -p "$root"
  debootstrap bookworm "$root" >&2
  # debootstrap's sources name the release alone.
  mirror=$(awk '$1 == "deb" { print $2; exit }' "$root/etc/apt/sources.list")
  cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $mirror-security bookworm-security main
EOF
fi
root=$(realpath "$root")

if ! mountpoint -q "$root/proc"; then
  mount -t proc proc "$root/proc"
  trap 'umount "$root/proc"' EXIT
fi

# A list of the Makefile's as make gives it on the fresh machine: the commands it asks after
# (whether npm is there) are looked up in the root's directories.
make_list() {
  PATH="$root/usr/local/bin:$root/usr/bin:$root/bin" "$(command -v make)" --no-print-directory \
    -s -C "$repository" -f Makefile -f - print-list <<<"print-list: ; @echo $1"
}

# What tools/install_packages.sh passes to apt-get install, less -y: here the answer is no.
flags=(-q)
grep -v '^ *#' "$repository/tools/install_packages.sh" | grep -q -- --no-install-recommends &&
  flags+=(--no-install-recommends)

chroot "$root" apt-get update -q >&2

# Prints apt's three figures for the packages `$2` under the label `$1`.
figures() {
  local label=$1 answer
  echo "== $label: apt-get install --assume-no ${flags[*]} $2" >&2
  # apt ends a run answered no with status 1.
  # shellcheck disable=SC2086 # the list is words
  answer=$(chroot "$root" apt-get install --assume-no "${flags[@]}" $2 2>&1) || true
  printf '%s\n' "$answer" >&2
  # "N packages, N MB to get, N MB on disk" as three lines.
  local figures_line
  figures_line=$(awk -f "$repository/tools/apt_figures.awk" <<<"$answer")
  [[ $figures_line == *" MB on disk" ]] || { echo "$label: apt gave no figures" >&2; exit 1; }
  tr -d , <<<"$figures_line" | awk -v label="$label" '{
    printf "%s, packages newly installed: %d\n", label, $1
    printf "%s, MB of archives to get: %s\n", label, $3
    printf "%s, MB of disk space used: %s\n", label, $7
  }'
}

# shellcheck disable=SC2016 # make expands these, not the shell
figures "make run" "$(make_list '$(GAME_PACKAGES)')"
# shellcheck disable=SC2016
figures "make test" "$(make_list '$(GAME_PACKAGES) $(TEST_PACKAGES)')"
