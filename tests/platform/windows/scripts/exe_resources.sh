#!/usr/bin/env bash
# angelseal.exe as Explorer and the taskbar read it: an icon group whose images include
# the small and the large sizes, and version information naming the game and the given
# version (read back with icoutils' wrestool).
# Usage: exe_resources.sh <angelseal.exe> <version>
set -euo pipefail
exe=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $1 ($exe)"; exit 1; }

wrestool --extract --type=group_icon "$exe" >"$work/icon.ico" 2>/dev/null || true
wrestool --extract --raw --type=version "$exe" >"$work/version.bin" 2>/dev/null || true
[ -s "$work/icon.ico" ] || fail "angelseal.exe carries no icon"
[ -s "$work/version.bin" ] || fail "angelseal.exe carries no version information"
sizes=$(icotool --list "$work/icon.ico" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n | tr '\n' ' ')
for size in 16 32 48 256; do
    [[ " $sizes" == *" $size "* ]] || fail "angelseal.exe's icon has no ${size}px image (it has $sizes)"
done
python3 - "$work/version.bin" "$version" <<'PY'
import sys
data = open(sys.argv[1], "rb").read().decode("utf-16-le", errors="replace")
version = sys.argv[2]
for name, value in [("ProductName", "Angel Seal"), ("FileDescription", "Angel Seal"),
                    ("ProductVersion", version), ("FileVersion", version),
                    ("OriginalFilename", "angelseal.exe")]:
    at = data.find(name + "\0")
    if at < 0:
        sys.exit(f"FAILED: angelseal.exe's version information has no {name}")
    # The value follows its name, after the padding to a 32-bit boundary.
    seen = data[at + len(name) + 1:].lstrip("\0").split("\0", 1)[0]
    if seen != value:
        sys.exit(f"FAILED: angelseal.exe's {name} is {seen!r}, not {value!r}")
PY
echo "angelseal.exe carries its icon (${sizes% } px) and version information ($version)"
