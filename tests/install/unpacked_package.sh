#!/usr/bin/env bash
# Unpacks the Debian package into a scratch root (dpkg-deb -x: nothing is installed on
# the machine), checks its layout, its AppStream metainfo, its hardening and that the
# game's --version is the package's, and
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
for file in usr/share/icons/hicolor/scalable/apps/angelseal.svg; do
    [ -f "$root/$file" ] || { echo "FAILED: the package has no /$file"; exit 1; }
done
grep -q '^License: Expat$' "$root/usr/share/doc/angelseal/copyright" &&
    grep -q 'MIT' "$root/usr/share/doc/angelseal/copyright" ||
    { echo "FAILED: the package's copyright does not name the MIT (Expat) licence"; exit 1; }
desktop="$root/usr/share/applications/angelseal.desktop"
desktop-file-validate "$desktop" || { echo "FAILED: the desktop entry does not validate"; exit 1; }
icon=$(sed -n 's/^Icon=//p' "$desktop")
python3 - "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" <<'PY' ||
import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
sys.exit(0 if root.tag == "{http://www.w3.org/2000/svg}svg" and root.get("viewBox") else 1)
PY
    { echo "FAILED: the desktop entry's icon '$icon' is no SVG image of the package"; exit 1; }

# What software centres list: AppStream's metainfo, valid, naming the packaged desktop
# entry and its icon, rated for its fights, with this package's version as its release.
metainfo=$(find "$root/usr/share/metainfo" -name '*.metainfo.xml' 2>/dev/null || true)
[ "$(wc -w <<<"$metainfo")" -eq 1 ] ||
    { echo "FAILED: the package has not one /usr/share/metainfo/*.metainfo.xml"; exit 1; }
appstreamcli validate --no-net "$metainfo" ||
    { echo "FAILED: the package's AppStream metainfo does not validate"; exit 1; }
python3 - "$metainfo" "$(dpkg-deb -f "$deb" Version)" "$icon" <<'PY' || exit 1
import os, sys, xml.etree.ElementTree as tree
path, version, icon = sys.argv[1:]
component = tree.parse(path).getroot()
def check(seen, expected, what):
    if seen != expected:
        sys.exit(f"FAILED: the metainfo's {what} is {seen!r}, not {expected!r}")
check(os.path.basename(path), component.findtext("id") + ".metainfo.xml", "file name")
check(component.findtext("project_license"), "MIT", "licence")
check(component.findtext("launchable[@type='desktop-id']"), "angelseal.desktop", "launchable")
check(component.findtext("icon[@type='stock']"), icon, "icon")
check(component.find("content_rating").get("type"), "oars-1.1", "content rating")
check(component.findtext("content_rating/content_attribute[@id='violence-fantasy']"), "moderate",
      "fantasy violence")
check(component.find("releases/release").get("version"), version, "release")
PY

# Started as the desktop entry starts it (in the home folder, the menu's working
# folder), the game keeps its save in XDG_DATA_HOME's folder for it, made for the player
# alone, or in ~/.local/share without XDG_DATA_HOME; never in the home folder itself.
# The music plays to SDL's dummy device: a sound server's client would leave its own
# files in the home folder.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ "${exec_line%% *}" = angelseal ] || { echo "FAILED: the desktop entry runs '$exec_line'"; exit 1; }
as_the_menu() { # <home> [XDG_DATA_HOME]
    mkdir -p "$1"
    (cd "$1" && printf 'Ann\n0\n' | env -u XDG_DATA_HOME HOME="$1" ${2:+XDG_DATA_HOME="$2"} SDL_AUDIODRIVER=dummy \
        "$root/usr/games/angelseal" ${exec_line#angelseal} >/dev/null 2>&1) ||
        { echo "FAILED: the game started as the desktop entry starts it failed"; exit 1; }
}
only_the_save() { # <folder holding everything written> <save folder>
    [ -f "$2/characters.txt" ] || { echo "FAILED: no save in $2"; exit 1; }
    [ "$(stat -c %a "$2")" = 700 ] || { echo "FAILED: $2 is not the player's alone"; exit 1; }
    written=$(cd "$1" && find . -type f)
    [ "$written" = "./${2#"$1/"}/characters.txt" ] ||
        { echo "FAILED: the game wrote $written in $1"; exit 1; }
}
scratch=$(mktemp -d)
trap 'rm -rf "$root" "$scratch"' EXIT
as_the_menu "$scratch/home" "$scratch/data"
[ -z "$(ls -A "$scratch/home")" ] || { echo "FAILED: the game wrote into the home folder"; exit 1; }
only_the_save "$scratch/data" "$scratch/data/angelseal"
as_the_menu "$scratch/other-home"
only_the_save "$scratch/other-home" "$scratch/other-home/.local/share/angelseal"
echo "started as the desktop entry starts it, the game saved in XDG_DATA_HOME's folder or ~/.local/share"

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
