#!/usr/bin/env bash
# Makes sure Debian packages a part of the build needs are installed: as root the
# missing ones are installed with apt-get; otherwise the one command to run is printed
# and the build stops.
# Usage: ensure-packages.sh <what needs them> <package>...
set -u
purpose=${1:?usage: ensure-packages.sh <what needs them> <package>...}
shift

missing=()
for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null 2>&1; then
    echo "${purpose^} needs: sudo apt-get install -y ${missing[*]}"
    exit 1
fi

echo "Installing ${missing[*]} for $purpose..."
export DEBIAN_FRONTEND=noninteractive
if ! { apt-get update -qq &&
    apt-get install -y -qq -o DPkg::Lock::Timeout=600 "${missing[@]}"; } \
    >/dev/null; then
    echo "Could not install ${missing[*]}."
    exit 1
fi
