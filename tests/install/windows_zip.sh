#!/usr/bin/env bash
# The Windows zip as a player unpacks it: angelseal.exe stripped (no symbols, no debug
# sections, well under the unstripped size) and built to load at a random, high base
# with data that cannot run, carrying the game's icon and the zip's version
# (exe_resources.sh); the music folder with its six tunes; README.txt and LICENSE.txt
# with Windows' CRLF line ends throughout. Prints the zip's listing.
set -euo pipefail
zip=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $1 ($zip)"; exit 1; }

python3 - "$zip" "$work" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as archive:
    for entry in archive.infolist():
        print(f"{entry.file_size:>10}  {entry.filename}")
    archive.extractall(sys.argv[2])
PY
folder=$(find "$work" -mindepth 1 -maxdepth 1 -type d)
[ -n "$folder" ] || fail "the zip holds no folder"
files=$(cd "$folder" && find . -type f | sort | tr '\n' ' ')
expected="./LICENSE.txt ./README.txt ./angelseal.exe ./music/DoskBoss.wav ./music/HarlBattle.wav \
./music/PimIntro.wav ./music/Prelude.wav ./music/TolvoVictory.wav ./music/WembDefeat.wav "
[ "$files" = "$expected" ] || fail "the zip holds $files"

exe=$folder/angelseal.exe
triple=x86_64-w64-mingw32
# Read whole before looking: grep -q ending early would fail the reader's pipe.
symbols=$("$triple-nm" "$exe" 2>&1 || true)
sections=$("$triple-objdump" -h "$exe")
header=$("$triple-objdump" -p "$exe")
grep -q 'no symbols' <<<"$symbols" || fail "angelseal.exe keeps its symbols"
! grep -q '\.debug' <<<"$sections" || fail "angelseal.exe keeps debug sections"
size=$(stat -c %s "$exe")
# Stripped, the game is about 2.6 MB; with its symbols it is twice that.
[ "$size" -lt 3500000 ] || fail "angelseal.exe is $size bytes, not stripped"
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    grep -qw "$flag" <<<"$header" || fail "angelseal.exe is not built $flag"
done
version=$(basename "$zip" | sed -n 's/^angelseal-\(.*\)-windows\.zip$/\1/p')
"$(dirname "$0")/../platform/windows/scripts/exe_resources.sh" "$exe" "$version"
for text in README.txt LICENSE.txt; do
    lines=$(wc -l <"$folder/$text")
    crlf=$(grep -c $'\r$' "$folder/$text")
    [ "$lines" -gt 0 ] && [ "$lines" -eq "$crlf" ] || fail "$text has lines without CRLF"
done
grep -q 'MIT' "$folder/LICENSE.txt" || fail "LICENSE.txt names no licence"
echo "the Windows zip: a stripped angelseal.exe of $size bytes, its music, README.txt and LICENSE.txt"
