#!/usr/bin/env bash
# Installs a built game with `cmake --install` to a scratch prefix, copies the installed
# tree to another folder, and plays the copy (play_installed.sh): the game must find its
# music in the tree it sits in. The build's own music folder is moved away meanwhile
# (and put back afterwards), so that it cannot be where the music came from; with
# --keep-build-music it stays, for a suite that runs other tests on the same build at once.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
keep_build_music=${2:-}
work=$(mktemp -d)
moved_music=
cleanup() {
    if [ -n "$moved_music" ]; then mv "$moved_music" "$build/music"; fi
    rm -rf "$work"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" ||
    { cat "$work/install.log"; exit 1; }
game=$(find "$work/prefix" -type f -name angelseal -perm -u+x | head -1)
[ -n "$game" ] || { echo "FAILED: no game installed under $work/prefix"; exit 1; }
relative=${game#"$work/prefix/"}
cp -a "$work/prefix" "$work/elsewhere"
rm -rf "$work/prefix"

# The game keeps no path of the machine it was built on to look for music in.
if grep -qaF "$build/music" "$work/elsewhere/$relative"; then
    echo "FAILED: the game names its build's music folder $build/music"
    exit 1
fi
if [ "$keep_build_music" != --keep-build-music ]; then
    moved_music="$work/build-music"
    mv "$build/music" "$moved_music"
fi
"$here/play_installed.sh" "$work/elsewhere/$relative"
