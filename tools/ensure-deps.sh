#!/usr/bin/env bash
# Makes sure the game plays music and builds its benchmarks: the SDL2_mixer library
# (the game opens it itself at run time) and Google Benchmark. As root they are installed
# with apt-get; otherwise the one command to run is printed and the build goes on
# without them. Never fails the build.
set -u

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

packages=()
if command -v dpkg-query >/dev/null 2>&1; then
    installed libsdl2-mixer-2.0-0 || packages+=(libsdl2-mixer-2.0-0)
    installed libbenchmark-dev || packages+=(libbenchmark-dev)
else
    ldconfig -p 2>/dev/null | grep -q 'libSDL2_mixer-2\.0\.so\.0' || packages+=(libsdl2-mixer-2.0-0)
fi
[ ${#packages[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
    echo "Not installed: ${packages[*]}; Angel Seal plays in silence or builds without benchmarks."
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "For music and benchmarks, run: sudo apt-get install -y ${packages[*]}"
    exit 0
fi

echo "Installing ${packages[*]} for the game's music and benchmarks..."
export DEBIAN_FRONTEND=noninteractive
if ! { apt-get update -qq && apt-get install -y -qq -o DPkg::Lock::Timeout=600 "${packages[@]}"; } >/dev/null 2>&1; then
    echo "Could not install ${packages[*]}; Angel Seal builds without them."
fi
exit 0
