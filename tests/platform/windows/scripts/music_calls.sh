#!/usr/bin/env bash
# The Windows game hands its music to winmm's PlaySoundW as it asks for it: the exact
# flag words, the files from the music folder beside angelseal.exe, a stop with no
# name. Seen through wine's trace of winmm (no sound card needed); a first run: the
# intro's tune takes over, stops after the first save, the menu's tune yields, and the
# game stops all sound on its way out. The text is the same as without music.
set -euo pipefail
# wine, with a second start only when wine failed to start the game.
start=$(dirname "$0")/wine-start.sh
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/music" "$work/quiet"
printf 'Ann\n0\n' > "$work/input.txt"
(cd "$work/music" && WINEDEBUG=trace+winmm "$start" "$game" --seed 3 < ../input.txt > out.txt 2> trace.txt)
(cd "$work/quiet" && WINEDEBUG=-all "$start" "$game" --seed 3 --no-music < ../input.txt > out.txt)

trace=$work/music/trace.txt
# The calls, in the game's order (the playing itself runs on wine's own threads).
calls=$(grep -oE 'MULTIMEDIA_PlaySound .*fdwSound=[0-9a-fA-F]+' "$trace" |
    sed -E 's/.*pszSound=.0+. .*fdwSound=/stop /; s/MULTIMEDIA_PlaySound .*fdwSound=/play /')
expected=$'play 0002000B\nstop 00000000\nplay 00020019\nstop 00000000'
# The files that were opened: from the music folder beside the game.
folder=$(printf 'Z:%s\\music\\' "${game%/*}" | sed 's#/#\\#g')
files=$(grep -oE 'SoundName=L"[^"]*"' "$trace" | sed -E 's/SoundName=L"(.*)"/\1/; s/\\\\/\\/g' | sort -u)
status=0
if [ "$calls" != "$expected" ]; then
    echo "PlaySoundW was called as:"
    echo "$calls"
    echo "expected:"
    echo "$expected"
    status=1
fi
if [ -z "$files" ] || printf '%s\n' "$files" |
    grep -qvE "^$(printf '%s' "$folder" | sed 's/\\/\\\\/g')(PimIntro|Prelude)\.wav$"; then
    echo "PlaySoundW opened: $files"
    echo "expected PimIntro.wav or Prelude.wav in $folder"
    status=1
fi
if ! cmp -s "$work/music/out.txt" "$work/quiet/out.txt"; then
    echo "the game printed other text with music than without"
    status=1
fi
[ "$status" -eq 0 ] && echo "music went to PlaySoundW with the game's own flag words"
exit "$status"
