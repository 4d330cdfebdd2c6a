#!/usr/bin/env bash
# The README's first two commands on a fresh Debian machine (make fresh-check; not in make test):
# a root made by debootstrap's default variant from Debian's registry (the tarball cached in the
# work directory), where `apt-get install make git`, a clone and `make run` must bring up the
# window, on this machine's X server, showing the main screen as the headless machine shows it
# with the same pictures, built without a compiler warning. `make package` there, and the
# package installed in a second fresh root with its dependencies alone (no recommends), started
# as its menu entry starts it: its Exec in its Path=, with root's PATH, which has no /usr/games.
# With `test`, `make test` in the first root too. Prints apt's figures for each step, the time
# from make run to the first frame and how long each step took.
#
# Runs in a mount namespace of its own, so that the roots' mounts end with it.
#
# Usage: fresh_check.sh <bookworm|trixie> <work directory> <run_script> [test]   (as root)
set -euo pipefail

dist=${1:?usage: fresh_check.sh <bookworm|trixie> <work directory> <run_script> [test]}
work_dir=$(realpath "${2:?}")
run_script=$(realpath "${3:?}")
with_test=${4:-}
repository=$(git -C "$(dirname "${BASH_SOURCE[0]}")" rev-parse --show-toplevel)
if [[ ${FRESH_CHECK_NAMESPACE:-} != 1 ]]; then
  FRESH_CHECK_NAMESPACE=1 exec unshare --mount --propagation private "$0" "$@"
fi

source "$repository/tests/sdl/x_session.sh"
source "$repository/tests/install/main_screen_colours.sh"
# A fresh root installs hundreds of packages and builds the game on a busy machine: only a hang
# should reach the guard.
hang_guard_seconds=3600
export LC_ALL=C

# The registry this machine's apt uses, and its security suites beside it.
mirror=$(awk '$1 == "URIs:" { print $2; exit } $1 == "deb" { print $2; exit }' \
  /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null)
[[ -n $mirror ]] || fail "this machine's apt names no registry"

tarball=$work_dir/$dist.tgz
if [[ ! -s $tarball ]]; then
  mkdir -p "$work_dir"
  debootstrap --make-tarball="$tarball.part" "$dist" "$work_dir/tarball-$dist" "$mirror" \
    >"$work/tarball.log" 2>&1 || fail "debootstrap could not fetch $dist"
  mv "$tarball.part" "$tarball"
fi

# Makes a fresh root in $1 from the tarball, with the release's updates and security suites as
# an installed system has them, /dev, /proc, /sys and this machine's X sockets mounted in it.
# This machine reaches the npm registry through a proxy whose certificate only its own CA bundle
# holds: the root's Node.js is handed that bundle (NODE_EXTRA_CA_CERTS in in_root).
new_root() {
  local root=$1
  ! findmnt -rn -o TARGET | grep -q "^$root/" || fail "$root has mounts of another run in it"
  rm -rf "$root"
  mkdir -p "$root"
  debootstrap --unpack-tarball="$tarball" "$dist" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    fail "debootstrap could not make a $dist root"
  cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror $dist main
deb $mirror $dist-updates main
deb $mirror-security $dist-security main
EOF
  mount -t proc proc "$root/proc"
  mount --rbind /sys "$root/sys"
  mount --rbind /dev "$root/dev"
  mkdir -p "$root/tmp/.X11-unix"
  mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
  cp /etc/ssl/certs/ca-certificates.crt "$root/etc/host-ca-certificates.crt"
}

# Runs the shell command $2 as root in root $1, in a login's environment: root's PATH on Debian,
# no locale set up but C.UTF-8, this machine's display; and make's JOBS, when given.
in_root() {
  chroot "$1" env -i HOME=/root TERM=dumb LANG=C.UTF-8 DISPLAY="$DISPLAY" ${JOBS:+JOBS="$JOBS"} \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    NODE_EXTRA_CA_CERTS=/etc/host-ca-certificates.crt bash -c "cd /root && $2"
}

# Prints apt's figures in log $2 (every install it ran, added up) under label $1, and how many
# seconds $3 the step took.
report() {
  echo "$dist, $1: $(awk -f "$repository/tools/apt_figures.awk" "$2"), $3 s"
}

seconds_since() { awk -v from="$1" -v to="$EPOCHREALTIME" 'BEGIN { printf "%.0f", to - from }'; }

start_x_server

# --- The player's root: make and git, a clone, make run.
player_root=$work_dir/$dist-player
new_root "$player_root"
started=$EPOCHREALTIME
in_root "$player_root" 'apt-get update -q && apt-get install -y -q make git' \
  >"$work/make_git.log" 2>&1 || fail "apt-get install make git failed"
report "apt-get install make git" "$work/make_git.log" "$(seconds_since "$started")"

git clone --quiet --bare "$repository" "$player_root/srv/eightpuzzle.git"
in_root "$player_root" 'git clone --quiet /srv/eightpuzzle.git eightpuzzle' ||
  fail "git could not clone the tree"
checkout=$player_root/root/eightpuzzle

started=$EPOCHREALTIME
in_root "$player_root" 'cd eightpuzzle && exec make run' >"$work/make_run.log" 2>&1 &
game_pid=$!
own "$game_pid"
# The first frame: the main screen drawn whole (until then the window is black or part drawn),
# as the headless machine draws it with the pictures the root's build painted, which are there
# once the window is.
reference=''
shows_main_screen() {
  shown_window || return 1
  local size
  size=$(window_size) || return 1
  scale=$((${size%x*} / 640))
  ((scale >= 1)) || return 1
  [[ -n $reference ]] || reference=$(reference_colours "$checkout/build/play/game" played)
  window_shows "$reference"
}
eventually shows_main_screen ||
  { tail -n 30 "$work/make_run.log" >&2; fail "make run showed no main screen"; }
report "make run (to the main screen in the window)" "$work/make_run.log" "$(seconds_since "$started")"
close_game
echo "$dist, make run: $(grep -c '^\[[0-9]*/[0-9]*\]' "$work/make_run.log") build steps"
warnings=$(grep -c 'warning:' "$work/make_run.log" || true)
echo "$dist, make run: $warnings compiler warnings ($(in_root "$player_root" 'g++ --version | head -n 1'))"
((warnings == 0)) || { grep -A3 'warning:' "$work/make_run.log" >&2; fail "make run built with warnings"; }

# --- The package, built in the player's root and installed in a fresh one.
started=$EPOCHREALTIME
in_root "$player_root" 'cd eightpuzzle && exec make package' >"$work/make_package.log" 2>&1 ||
  { tail -n 30 "$work/make_package.log" >&2; fail "make package failed"; }
report "make package" "$work/make_package.log" "$(seconds_since "$started")"
debs=("$checkout"/build/eightpuzzle_*.deb)
((${#debs[@]} == 1)) || fail "make package left ${#debs[@]} packages"
echo "$dist, make package: $(basename "${debs[0]}"), Depends: $(dpkg-deb --field "${debs[0]}" Depends)"

installer_root=$work_dir/$dist-installer
new_root "$installer_root"
cp "${debs[0]}" "$installer_root/root/"
started=$EPOCHREALTIME
in_root "$installer_root" "apt-get update -q && apt-get install -y -q --no-install-recommends \
  ./$(basename "${debs[0]}")" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "the package did not install in a fresh root"; }
report "apt-get install the package" "$work/install.log" "$(seconds_since "$started")"

desktop_file=$installer_root$(in_root "$installer_root" 'dpkg -L eightpuzzle' | grep '^/usr/share/applications/.*\.desktop$')
menu_exec=$(sed -n 's/^Exec=//p' "$desktop_file")
menu_path=$(sed -n 's/^Path=//p' "$desktop_file")
in_root "$installer_root" "cd '$menu_path' && exec $menu_exec" >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
own "$game_pid"
await_window "$game_pid"
size=$(window_size) || fail "the window went away"
scale=$((${size%x*} / 640))
installed=$(reference_colours "$installer_root$menu_path" installed)
eventually window_shows "$installed" ||
  fail "the installed game shows '$(window_colours)', expected '$installed'"
close_game
echo "$dist, the installed package: started from its menu entry (Exec=$menu_exec, Path=$menu_path)," \
  "the main screen shown, ended by its close box"

# --- The whole suite, in the player's root.
if [[ $with_test == test ]]; then
  started=$EPOCHREALTIME
  status=0
  in_root "$player_root" "cd eightpuzzle && exec make test" \
    >"$work_dir/$dist-make-test.log" 2>&1 || status=$?
  report "make test" "$work_dir/$dist-make-test.log" "$(seconds_since "$started")"
  { grep -E 'tests passed|tests failed' "$work_dir/$dist-make-test.log" || true; } |
    sed "s/^/$dist, make test: /"
  ((status == 0)) ||
    { tail -n 30 "$work_dir/$dist-make-test.log" >&2; fail "make test failed in the $dist root"; }
fi
echo "$dist, on disk: the player's root $(du -sm -x "$player_root" | cut -f1) MB," \
  "the root with the package installed $(du -sm -x "$installer_root" | cut -f1) MB"
echo "fresh check on $dist: all checks passed"
