#!/usr/bin/env bash
# Fails when a source file of one layer includes a header of a layer above it, or when
# a file outside src/platform/ includes a system header only one platform has.
# Usage: check-layers.sh <src folder>
set -u
src=${1:?usage: check-layers.sh <src folder>}

# The layers each layer may include, itself among them. The game and the replays above
# it reach the platform only for the save's file-system steps, and the replays for their
# own (the record file, the scratch folder) (checked below).
declare -A allowed=(
    [core]="core"
    [console]="console core"
    [music]="music core"
    [replay]="replay game adventure characters items screens console music platform core"
    [platform]="platform console music core"
    [items]="items screens core"
    [screens]="screens console core"
    [characters]="characters items screens core"
    [adventure]="adventure characters items screens music core"
    [game]="game adventure characters items screens console music platform core"
)
# Entry points of a platform, linked into the program itself like main.cpp: they may
# reach the game.
entry_points=" platform/browser/page_save_check.cpp "

status=0
for layer in "${!allowed[@]}"; do
    [ -d "$src/$layer" ] || continue
    while IFS= read -r hit; do
        file=${hit%%:*}
        relative=${file#"$src"/}
        [[ "$entry_points" == *" $relative "* ]] && continue
        header=$(sed -E 's/.*#include[[:space:]]*"([a-z_/]+\.h)".*/\1/' <<<"$hit")
        included=${header%%/*}
        if [[ " ${allowed[$layer]} " != *" $included "* ]]; then
            echo "layering: $relative includes $included/, above the $layer layer" >&2
            status=1
        elif [[ "$layer" == @(game|replay) ]] && [ "$included" = platform ] &&
            [ "$header" != platform/save_platform.h ] &&
            ! { [ "$layer" = replay ] && [ "$header" = platform/replay_platform.h ]; }; then
            echo "layering: $relative includes $header; the $layer layer uses only the save's (and the replay's) steps of the platform" >&2
            status=1
        fi
    done < <(grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' -r "$src/$layer")
done

# Only the platform folders (and the entry point) know a terminal, a window or a page.
platform_headers='windows\.h|mmsystem\.h|conio\.h|io\.h|unistd\.h|termios\.h|fcntl\.h|poll\.h|dlfcn\.h|signal\.h|csignal|sys/[a-z_]+\.h|pthread\.h|emscripten[a-z_/]*\.h'
while IFS= read -r hit; do
    echo "layering: ${hit%%:*} includes a platform's system header outside src/platform/: ${hit#*:}" >&2
    status=1
done < <(grep -rHE "^[[:space:]]*#[[:space:]]*include[[:space:]]*<($platform_headers)>" \
    "$src" --include='*.h' --include='*.cpp' | grep -v "^$src/platform/" | sed "s#^$src/##")

[ "$status" -eq 0 ] && echo "layering: every include points down the layers"
exit "$status"
