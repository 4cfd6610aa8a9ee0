#!/usr/bin/env bash
# Fails when a source file of one layer includes a header of a layer above it.
# Usage: check-layers.sh <src folder>
set -u
src=${1:?usage: check-layers.sh <src folder>}

# The layers each layer may include, itself among them.
declare -A allowed=(
    [core]="core"
    [console]="console core"
    [audio]="audio console core"
    [items]="items core"
    [characters]="characters items console core"
    [adventure]="adventure characters items console core"
    [game]="game adventure characters items console core"
)

status=0
for layer in "${!allowed[@]}"; do
    [ -d "$src/$layer" ] || continue
    while IFS= read -r hit; do
        file=${hit%%:*}
        included=$(sed -E 's/.*#include[[:space:]]*"([a-z_]+)\/.*/\1/' <<<"$hit")
        if [[ " ${allowed[$layer]} " != *" $included "* ]]; then
            echo "layering: ${file#"$src"/} includes $included/, above the $layer layer" >&2
            status=1
        fi
    done < <(grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' -r "$src/$layer")
done
[ "$status" -eq 0 ] && echo "layering: every include points down the layers"
exit "$status"
