#!/usr/bin/env bash
# Makes sure the game can build with music and its benchmarks: SDL2_mixer's
# development files (and pkg-config) and Google Benchmark. As root they are installed
# with apt-get; otherwise the one command to run is printed and the build goes on
# without them. Never fails the build.
set -u

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

packages=()
if command -v dpkg-query >/dev/null 2>&1; then
    installed libsdl2-mixer-dev || packages+=(libsdl2-mixer-dev)
    installed libbenchmark-dev || packages+=(libbenchmark-dev)
else
    command -v pkg-config >/dev/null 2>&1 && pkg-config --exists SDL2_mixer || packages+=(libsdl2-mixer-dev)
fi
[ ${#packages[@]} -eq 0 ] && exit 0
command -v pkg-config >/dev/null 2>&1 || packages+=(pkg-config)

if ! command -v apt-get >/dev/null 2>&1; then
    echo "Angel Seal builds without ${packages[*]} (not installed): no music or no benchmarks."
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "Angel Seal builds without music or benchmarks. For them, run: sudo apt-get install -y ${packages[*]}"
    exit 0
fi

echo "Installing ${packages[*]} for the game's music and benchmarks..."
export DEBIAN_FRONTEND=noninteractive
if ! { apt-get update -qq && apt-get install -y -qq -o DPkg::Lock::Timeout=600 "${packages[@]}"; } >/dev/null 2>&1; then
    echo "Could not install ${packages[*]}; Angel Seal builds without them."
fi
exit 0
