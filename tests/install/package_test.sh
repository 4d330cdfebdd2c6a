#!/usr/bin/env bash
# The Debian package, built by CPack from the build tree: built with the hardening flags Debian
# builds its packages with, lintian finds no error and no missing hardening or section Debian
# strips, the menu entry
# and the AppStream metadata validate, and the package holds the program, the whole picture set
# as the build paints it, the menu entry, an icon at every size, the metadata, the manual page
# and the copyright file.
#
# The package recommends the plugin that gives the window its title bar on Wayland.
#
# Usage: package_test.sh <CPackConfig.cmake> <game directory>
set -euo pipefail

cpack_config=$(realpath "$1")
game_dir=$(realpath "$2")
source "$(dirname "${BASH_SOURCE[0]}")/scratch.sh"

cpack --config "$cpack_config" -B "$work/package" >"$work/cpack.out" 2>&1 ||
  { cat "$work/cpack.out" >&2; fail "cpack did not build the package"; }
debs=("$work"/package/*.deb)
((${#debs[@]} == 1)) || fail "cpack made ${#debs[@]} packages"
deb=${debs[0]}
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# Every hardening flag dpkg-buildflags gives is in the program's compile and link commands.
build_dir=$(dirname "$cpack_config")
main_source=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../../hosts/sdl/eightpuzzle_main.cpp")
compile=$(grep -F "\"command\": " "$build_dir/compile_commands.json" | grep -F "$main_source")
# The link command is the last of those ninja runs for the program.
link=$(ninja -C "$build_dir" -t commands game/eightpuzzle | tail -n 1)
for flag in $(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS) \
  $(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS); do
  [[ $flag == -D_FORTIFY_SOURCE=* || $flag == -fstack-* || $flag == -fcf-protection* ||
     $flag == -Wformat* || $flag == -Werror=format* ]] || continue
  [[ " $compile " == *" $flag "* ]] || fail "the program is compiled without $flag"
done
for flag in $(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS); do
  [[ $flag == -Wl,-z,* ]] || continue
  [[ " $link " == *" $flag "* ]] || fail "the program is linked without $flag"
done

# The control fields the package manager and the archive's tools sort and install it by.
field() { dpkg-deb --field "$deb" "$1"; }
expect_field() {
  [[ $(field "$1") == "$2" ]] || fail "the package's $1 is '$(field "$1")', not '$2'"
}
expect_field Package eightpuzzle
expect_field Section games
expect_field Priority optional
expect_field Architecture "$(dpkg --print-architecture)"
# Its Depends hold for the release it was built on, which its version names.
release=$(. /etc/os-release && echo "${VERSION_ID:-}")
[[ -z $release || $(field Version) == *+deb$release ]] ||
  fail "the package's version $(field Version) does not name Debian $release"
[[ $(field Depends) == *libsdl2-2.0-0* ]] ||
  fail "the package does not depend on SDL2: $(field Depends)"
# On Wayland SDL draws the title bar and close box through libdecor, which needs a plugin.
[[ ", $(field Recommends)," =~ ,\ libdecor-0-plugin-1-(cairo|gtk)[\ ,] ]] ||
  fail "the package does not recommend a libdecor plugin: '$(field Recommends)'"
[[ $(field Maintainer) == *@* ]] ||
  fail "the package's Maintainer has no address: $(field Maintainer)"

# Warnings are shown and listed in the note; only errors fail, and informational tags of
# missing hardening or of sections Debian strips.
lintian --fail-on error --pedantic -I "$deb" | tee "$work/lintian.out" || fail "lintian found errors"
! grep -E ' (hardening-[a-z-]+|binary-has-unneeded-section) ' "$work/lintian.out" ||
  fail "lintian finds the program built or stripped otherwise than Debian's"

dpkg-deb --contents "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' |
  sed 's|^\./|/|' >"$work/contents"
holds() { grep -qxF "$1" "$work/contents" || fail "the package lacks $1"; }

holds /usr/games/eightpuzzle
pictures=0
for picture in "$game_dir"/*; do
  name=$(basename "$picture")
  [[ $name != eightpuzzle ]] || continue
  holds "/usr/share/games/eightpuzzle/$name"
  pictures=$((pictures + 1))
done
packaged_pictures=$(grep -c '^/usr/share/games/eightpuzzle/.' "$work/contents")
((packaged_pictures == pictures)) ||
  fail "the package holds $packaged_pictures pictures, the game directory $pictures"
for size in 16 22 24 32 48 64 128 256; do
  holds "/usr/share/icons/hicolor/${size}x${size}/apps/eightpuzzle.png"
done
holds /usr/share/man/man6/eightpuzzle.6.gz
holds /usr/share/doc/eightpuzzle/copyright
holds /usr/share/doc/eightpuzzle/changelog.gz

dpkg-deb --extract "$deb" "$work/root"
desktop_files=("$work"/root/usr/share/applications/*.desktop)
metainfo_files=("$work"/root/usr/share/metainfo/*.metainfo.xml)
((${#desktop_files[@]} == 1 && ${#metainfo_files[@]} == 1)) ||
  fail "the package holds ${#desktop_files[@]} menu entries and ${#metainfo_files[@]} metadata files"
desktop_file=${desktop_files[0]}
metainfo_file=${metainfo_files[0]}
desktop-file-validate "$desktop_file" || fail "desktop-file-validate rejects $(basename "$desktop_file")"
appstreamcli validate --no-net --pedantic "$metainfo_file" ||
  fail "appstreamcli rejects $(basename "$metainfo_file")"

# The pieces point at one another: the menu entry at the program and the icon, the metadata at
# the menu entry.
grep -qx 'Categories=Game;LogicGame;' "$desktop_file" || fail "the menu entry's categories"
grep -qx 'Path=/usr/share/games/eightpuzzle' "$desktop_file" ||
  fail "the menu entry does not start the game in its installed picture set"
# By its whole path: root's PATH has no /usr/games.
program=$(sed -n 's/^Exec=//p' "$desktop_file")
[[ $program == /usr/games/eightpuzzle && -x $work/root$program ]] ||
  fail "the menu entry starts '$program', not /usr/games/eightpuzzle"
icon_name=$(sed -n 's/^Icon=//p' "$desktop_file")
[[ -f $work/root/usr/share/icons/hicolor/48x48/apps/$icon_name.png ]] ||
  fail "no icon named '$icon_name'"
grep -qF "<launchable type=\"desktop-id\">$(basename "$desktop_file")</launchable>" "$metainfo_file" ||
  fail "the metadata does not launch $(basename "$desktop_file")"
for size in 16 22 24 32 48 64 128 256; do
  [[ $(identify -format '%wx%h' "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/eightpuzzle.png") == "${size}x${size}" ]] ||
    fail "the ${size}x${size} icon has another size"
done
zcat "$work/root/usr/share/man/man6/eightpuzzle.6.gz" | grep -q '^\.TH EIGHTPUZZLE 6 ' ||
  fail "the manual page is not in section 6"

# The pictures are those the build painted for the game.
for picture in "$game_dir"/*; do
  name=$(basename "$picture")
  [[ $name != eightpuzzle ]] || continue
  cmp -s "$picture" "$work/root/usr/share/games/eightpuzzle/$name" ||
    fail "the packaged $name differs from the game directory's"
done

echo "package test: all checks passed"
