#!/usr/bin/env bash
# Makes sure the game builds, plays music and builds its benchmarks: CLI11's headers
# (the command line; without them the build stops and says so), utf8proc (Unicode's
# characters and their widths, for the line editor), the SDL2_mixer library
# (the game opens it itself at run time), Google Benchmark and libvterm (the terminal
# screen tests). As root they are installed
# with apt-get; otherwise the one command to run is printed and the build goes on
# without them. Never fails by itself.
set -u

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

packages=()
if command -v dpkg-query >/dev/null 2>&1; then
    installed libcli11-dev || packages+=(libcli11-dev)
    installed libutf8proc-dev || packages+=(libutf8proc-dev)
    installed libsdl2-mixer-2.0-0 || packages+=(libsdl2-mixer-2.0-0)
    installed libbenchmark-dev || packages+=(libbenchmark-dev)
    installed libvterm-dev || packages+=(libvterm-dev)
else
    [ -f /usr/include/CLI/CLI.hpp ] || [ -f /usr/local/include/CLI/CLI.hpp ] || packages+=(libcli11-dev)
    [ -f /usr/include/utf8proc.h ] || [ -f /usr/local/include/utf8proc.h ] || packages+=(libutf8proc-dev)
    ldconfig -p 2>/dev/null | grep -q 'libSDL2_mixer-2\.0\.so\.0' || packages+=(libsdl2-mixer-2.0-0)
fi
[ ${#packages[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
    echo "Not installed: ${packages[*]}; Angel Seal needs CLI11's headers and utf8proc to build and libvterm for its tests, and plays in silence or builds without benchmarks without the others."
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "To build Angel Seal with music, benchmarks and its tests, run: sudo apt-get install -y ${packages[*]}"
    exit 0
fi

echo "Installing ${packages[*]} for the game's build, music, benchmarks and tests..."
export DEBIAN_FRONTEND=noninteractive
if ! { apt-get update -qq && apt-get install -y -qq -o DPkg::Lock::Timeout=600 "${packages[@]}"; } >/dev/null 2>&1; then
    echo "Could not install ${packages[*]}; without CLI11 or utf8proc the build stops, without libvterm the tests do, without the others it goes on."
fi
exit 0
