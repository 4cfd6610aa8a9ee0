#!/usr/bin/env bash
# Fails when a source file of one layer includes a header of a layer above it, or when
# a file outside src/platform/ includes a system header only one platform has.
# Usage: check-layers.sh <src folder>
set -u
src=${1:?usage: check-layers.sh <src folder>}

# The layers each layer may include, itself among them. The game knows the save only as
# the store it is handed; the save's file and the replays reach the platform only for
# the save's file-system steps, and the replays for their own (the record file, the
# scratch folder) (checked below).
declare -A allowed=(
    [core]="core"
    [console]="console core"
    [music]="music core"
    [replay]="replay game save adventure characters items screens console music platform core"
    [platform]="platform console music core"
    [items]="items screens save core"
    [screens]="screens console core"
    [characters]="characters items screens save core"
    [adventure]="adventure characters items screens music core"
    [save]="save characters items screens console core platform"
    [game]="game adventure save characters items screens console music core"
)
# What items and characters may see of the save: their records and the records' text,
# never the file.
save_format_headers=" save/save_records.h save/save_format.h "
# The save as a file, which the game never sees: it is handed a store.
save_file_headers=" save/file_save_store.h save/save_file.h save/save_folder.h save/save_lock.h save/save_temporary.h "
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
        elif [[ "$layer" == @(items|characters) ]] && [ "$included" = save ] &&
            [[ "$save_format_headers" != *" $header "* ]]; then
            echo "layering: $relative includes $header; the $layer layer sees only the save's records" >&2
            status=1
        elif [ "$layer" = game ] && [[ "$save_file_headers" == *" $header "* ]]; then
            echo "layering: $relative includes $header; the game knows only the save store it is handed" >&2
            status=1
        elif [[ "$layer" == @(replay|save) ]] && [ "$included" = platform ] &&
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
