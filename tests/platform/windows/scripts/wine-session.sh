#!/usr/bin/env bash
# Runs a command (ctest, a test script) with a wine of its own: the prefix in the given
# folder, made once with wineboot; one wineserver kept running for the whole command,
# so that the many short runs of the tests do not each start and stop one; wine's own
# messages off; ALSA pointed at a null device on machines without a sound card. The
# programs the command starts through wine-start.sh are started again only when wine
# failed to start them; the session ends by saying how often that happened.
# Usage: wine-session.sh <prefix folder> <command> [arguments...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../../.." && pwd)
export WINEPREFIX=$1
shift
export WINEDEBUG=-all WINEARCH=win64 ALSA_CONFIG_PATH=$root/tools/alsa-null.conf
export ANGELSEAL_WINE_START=$here/wine-start.sh

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Preparing the wine prefix $WINEPREFIX (once)..."
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    wineserver -w
fi
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
# The first program of a session starts wine's own services, which live on with the
# server; started here, they do not hold the output pipes of the command's first test
# open (ctest would wait on them until its time-out).
wine cmd.exe /c exit </dev/null >/dev/null 2>&1
export ANGELSEAL_WINE_RESTARTS=$WINEPREFIX/wine-restarts.log
: >"$ANGELSEAL_WINE_RESTARTS"
status=0
"$@" || status=$?
restarts=$(wc -l <"$ANGELSEAL_WINE_RESTARTS")
echo "wine session: wine failed to start a program $restarts time(s); each was started again"
cat "$ANGELSEAL_WINE_RESTARTS"
exit "$status"
