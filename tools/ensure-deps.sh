#!/usr/bin/env bash
# Makes sure the game can build with music: SDL2_mixer's development files (and
# pkg-config). As root they are installed with apt-get; otherwise the one command to
# run is printed and the build goes on without music. Never fails the build.
set -u

mixer_present() {
    if command -v dpkg-query >/dev/null 2>&1; then
        dpkg-query -W -f='${Status}' libsdl2-mixer-dev 2>/dev/null | grep -q "install ok installed"
    else
        command -v pkg-config >/dev/null 2>&1 && pkg-config --exists SDL2_mixer
    fi
}

mixer_present && exit 0

packages=(libsdl2-mixer-dev)
command -v pkg-config >/dev/null 2>&1 || packages+=(pkg-config)

if ! command -v apt-get >/dev/null 2>&1; then
    echo "Angel Seal builds without music: SDL2_mixer's development files are not installed."
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "Angel Seal builds without music. For music, run: sudo apt-get install -y ${packages[*]}"
    exit 0
fi

echo "Installing ${packages[*]} for the game's music..."
export DEBIAN_FRONTEND=noninteractive
if ! { apt-get update -qq && apt-get install -y -qq "${packages[@]}"; } >/dev/null 2>&1; then
    echo "Could not install ${packages[*]}; Angel Seal builds without music."
fi
exit 0
