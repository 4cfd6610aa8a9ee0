#!/usr/bin/env bash
# Unpacks the Debian package into a scratch root (dpkg-deb -x: nothing is installed on
# the machine), checks its layout, its hardening and that the game's --version is the package's, and
# plays the unpacked game in a fresh folder (play_installed.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
deb=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

for file in usr/games/angelseal usr/share/man/man6/angelseal.6.gz \
    usr/share/doc/angelseal/copyright usr/share/doc/angelseal/changelog.gz \
    usr/share/applications/angelseal.desktop; do
    [ -f "$root/$file" ] || { echo "FAILED: the package has no /$file"; exit 1; }
done
tunes=$(find "$root/usr/share/games/angelseal/music" -name '*.wav' | wc -l)
[ "$tunes" -eq 6 ] || { echo "FAILED: /usr/share/games/angelseal/music holds $tunes tunes, not 6"; exit 1; }

# Debian's hardening, every check of hardening-check passed but control-flow protection,
# which no program can show on Debian 12: its C runtime's start files are built without it.
hardening-check --nocfprotection "$root/usr/games/angelseal" ||
    { echo "FAILED: the packaged game lacks some of Debian's hardening"; exit 1; }

version=$(dpkg-deb -f "$deb" Version)
printed=$("$root/usr/games/angelseal" --version)
[ "$printed" = "angelseal $version" ] ||
    { echo "FAILED: the package is $version, the game says '$printed'"; exit 1; }

"$here/play_installed.sh" "$root/usr/games/angelseal"
