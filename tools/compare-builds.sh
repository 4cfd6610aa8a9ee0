#!/usr/bin/env bash
# Usage: tools/compare-builds.sh [--keep] REV_A [REV_B]
#
# Builds the Release game of two revisions (REV_B: the working tree as it is now, new
# files included, when left out), each from its own copy of the sources in a scratch
# folder, and plays both on the same inputs: the replay corpus, the play-through script
# at three seeds, and random answer streams at five seeds, recorded and replayed
# (tools/compare_runs.py says what each run compares). A change meant to leave the
# game's bytes alone must end in "no difference"; any difference fails (status 1) and
# its first one is shown. A revision that does not build ends it with status 2.
#
# --keep leaves the scratch folder (the two builds and every run's files) in place.
# COMPARE_JOBS sets how many games play at once (8: they mostly sleep through the
# typed intro), JOBS the build's jobs (2).
set -euo pipefail
keep=0
if [ "${1:-}" = --keep ]; then
    keep=1
    shift
fi
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//'
    exit 2
fi
repository=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
cd "$repository"
jobs=${JOBS:-2}
[ -f /work/ccache-env.sh ] && source /work/ccache-env.sh
scratch=$(mktemp -d "${TMPDIR:-/tmp}/angelseal-compare.XXXXXX")
if [ "$keep" -eq 1 ]; then
    trap 'echo "scratch folder kept: $scratch"' EXIT
else
    trap 'rm -rf "$scratch"' EXIT
fi

# Copies a revision's sources into a folder: a commit as committed, or the working tree's
# files (tracked and new, as they are now, without those git ignores).
sources_of() { # <revision or "working tree"> <folder>
    mkdir -p "$2"
    if [ "$1" = "working tree" ]; then
        git ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' file; do
                [ -e "$file" ] && printf '%s\0' "$file"
            done | tar --null -T - -cf - | tar -xf - -C "$2"
    else
        git archive --format=tar "$1" | tar -xf - -C "$2"
    fi
}

# The Release game of a folder's sources, as `make build` makes it (its preset), built
# at the same depth for both revisions, so ccache finds the objects of an earlier run.
build() { # <label> <revision or "working tree">
    local folder=$scratch/$1
    local started=$SECONDS
    sources_of "$2" "$folder"
    (
        cd "$folder"
        # ccache takes paths below its base folder as relative ones: two copies of the
        # same sources share their objects.
        export CCACHE_BASEDIR=$folder
        cmake --preset release >"$scratch/$1-configure.log" 2>&1 ||
            { cat "$scratch/$1-configure.log"; exit 2; }
        cmake --build --preset release -j "$jobs" --target angelseal >"$scratch/$1-build.log" 2>&1 ||
            { tail -40 "$scratch/$1-build.log"; exit 2; }
    )
    echo "built $1: $2 ($((SECONDS - started)) s)"
}

rev_a=$1
if [ $# -eq 2 ]; then
    rev_b=$2
else
    rev_b="working tree"
fi
for revision in "$rev_a" "$rev_b"; do
    if [ "$revision" != "working tree" ] && ! git rev-parse --verify --quiet "$revision^{commit}" >/dev/null; then
        echo "compare-builds: no such revision: $revision" >&2
        exit 2
    fi
done
describe() {
    if [ "$1" = "working tree" ]; then
        echo "the working tree (on $(git rev-parse --short HEAD))"
    else
        echo "$1 ($(git rev-parse --short "$1^{commit}"))"
    fi
}
echo "A: $(describe "$rev_a")"
echo "B: $(describe "$rev_b")"
build a "$rev_a"
build b "$rev_b"
status=0
python3 tools/compare_runs.py --jobs "${COMPARE_JOBS:-8}" --work "$scratch/runs" \
    --corpus tests/replays --playthrough tests/scripts/playthrough.txt \
    "$scratch/a/build/release/angelseal" "$scratch/b/build/release/angelseal" || status=$?
if [ "$status" -ne 0 ] && [ "$keep" -eq 0 ]; then
    echo "(--keep leaves the builds and every run's files to look at)"
fi
exit "$status"
