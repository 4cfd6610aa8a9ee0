#!/usr/bin/env bash
# Makes sure the Windows build can be made and tested here: the MinGW-w64 cross
# compiler (posix thread model), wine, and python3 (a test types into the game on a
# pseudo-terminal). As root the missing packages are installed
# with apt-get; otherwise the one command to run is printed and the build stops.
set -u

packages=(g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 python3)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null 2>&1; then
    echo "The Windows build needs: sudo apt-get install -y ${missing[*]}"
    exit 1
fi

echo "Installing ${missing[*]} for the Windows build..."
export DEBIAN_FRONTEND=noninteractive
if ! { apt-get update -qq &&
    apt-get install -y -qq -o DPkg::Lock::Timeout=600 "${missing[@]}"; } \
    >/dev/null; then
    echo "Could not install ${missing[*]}."
    exit 1
fi
