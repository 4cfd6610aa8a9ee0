#!/usr/bin/env bash
# Plays the game at the given path (an installed, copied or unpacked game) in a fresh
# folder, as a player would: names a first hero, which saves, and waits at the main
# menu until music sounds on SDL's disk audio driver (what would reach the speakers,
# written to a file), then quits. The fresh folder holds no music, so the tune can
# only come from beside the game. Needs SDL2_mixer (tools/ensure-deps.sh installs it).
set -euo pipefail
game=$1
if ! ldconfig -p 2>/dev/null | grep -q 'libSDL2_mixer-2\.0\.so\.0'; then
    echo "SDL2_mixer is not installed: the game plays in silence"
    exit 77
fi
work=$(mktemp -d)
pid=
cleanup() {
    exec 3>&- 2>/dev/null || true
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $1 ($game)"
    echo "--- the game's last words:"
    tail -5 "$work/output.txt" 2>/dev/null || true
    cat "$work/errors.txt" 2>/dev/null || true
    exit 1
}
cd "$work"
mkfifo input
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/speaker.raw" SDL_DISKAUDIODELAY=1 \
    "$game" --seed 1 <input >output.txt 2>errors.txt &
pid=$!
exec 3>input
printf 'Ann\n' >&3

# The first tune plays from the intro on; a few megabytes of the device's output hold
# some seconds of it. A device that stays silent that long has found no music.
audible() {
    python3 - "$work/speaker.raw" <<'PY'
import array, os, sys
path = sys.argv[1]
limit = 8_000_000
if not os.path.exists(path):
    sys.exit(2)
data = open(path, 'rb').read(limit)
samples = array.array('h')
samples.frombytes(data[:len(data) // 2 * 2])
if any(s > 256 or s < -256 for s in samples):
    sys.exit(0)
sys.exit(1 if len(data) >= limit else 2)
PY
}
heard=no
for _ in $(seq 600); do
    status=0
    audible || status=$?
    if [ "$status" -eq 0 ]; then heard=yes; break; fi
    if [ "$status" -eq 1 ]; then break; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
printf '0\n' >&3
exec 3>&-
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the game ended with status $status"
grep -q "Main Menu" output.txt || fail "the main menu never showed"
grep -q "^Ann " characters.txt 2>/dev/null || fail "the first hero was not saved"
[ "$heard" = yes ] || fail "no music sounded"
echo "played, saved and heard its music: $game"
