#!/usr/bin/env bash
# Makes sure the packages can be made and checked here: dpkg-dev (dpkg-shlibdeps works
# out the Debian package's Depends), lintian, desktop-file-utils (the launcher's
# check) and python3 (the install tests listen to the game's sound with it). As root
# the missing packages are installed with apt-get; otherwise the one command to run is
# printed and the build stops.
set -u

packages=(dpkg-dev lintian desktop-file-utils python3)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null 2>&1; then
    echo "Making the packages needs: sudo apt-get install -y ${missing[*]}"
    exit 1
fi

echo "Installing ${missing[*]} for the packages..."
export DEBIAN_FRONTEND=noninteractive
if ! { apt-get update -qq &&
    apt-get install -y -qq -o DPkg::Lock::Timeout=600 "${missing[@]}"; } \
    >/dev/null; then
    echo "Could not install ${missing[*]}."
    exit 1
fi
