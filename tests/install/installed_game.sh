#!/bin/bash
# Installs the build into a prefix of its own, then plays the installed game under Xvfb from
# another working directory, through a symbolic link, and after the prefix moved; the installed
# level tool checks the installed arcade.dat.
#   installed_game.sh BUILD_FOLDER E2E_FOLDER BINDIR DATADIR   (the last two relative to the prefix)
set -u
build=$1 e2e=$2 bindir=$3 datadir=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/install.log" || fail "cmake --install: $(cat "$work/install.log")"
for file in "$bindir/lonevector" "$bindir/arcade-dat" "$bindir/lonevector-sim" "$datadir/arcade.dat" \
  "$datadir/art/icon.svg" "$datadir/music/game.m3u" "$datadir/sound/die.wav" share/man/man6/lonevector.6.gz \
  share/applications/example.lonevector.LoneVector.desktop share/icons/hicolor/512x512/apps/example.lonevector.LoneVector.png \
  share/doc/lonevector/LICENSE; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
# Nothing of the build itself: no libraries, headers, objects, test programs or CMake files.
strays=$(cd "$prefix" && find . -type f \( -name '*.a' -o -name '*.h' -o -name '*.o' -o -name '*.cmake' \
  -o -name '*test*' -o -name 'CMake*' \))
[ -z "$strays" ] || fail "build-only files installed: $strays"

"$prefix/$bindir/arcade-dat" check "$prefix/$datadir/arcade.dat" || fail "the installed arcade.dat does not check clean"
"$prefix/$bindir/lonevector" --help | grep -qxF "  $prefix/$datadir" ||
  fail "--help does not name the installed data folder $prefix/$datadir"

mkdir "$work/elsewhere" "$work/links"
cd "$work/elsewhere" || fail "no working directory"
"$e2e/single_player.sh" "$prefix/$bindir" || fail "the installed game did not play"

ln -s "$prefix/$bindir/lonevector" "$work/links/lonevector"
"$e2e/single_player.sh" "$work/links" || fail "the installed game did not play through a symbolic link"

mv "$prefix" "$work/moved"
"$e2e/single_player.sh" "$work/moved/$bindir" || fail "the installed game did not play after its prefix moved"
echo "installed game played from $work/elsewhere, through a link and from a moved prefix"
