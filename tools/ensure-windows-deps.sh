#!/usr/bin/env bash
# Makes sure the Windows build can be made and tested here: the MinGW-w64 cross
# compiler (posix thread model), wine, and python3 (a test types into the game on a
# pseudo-terminal).
exec "$(dirname "$0")/ensure-packages.sh" "the Windows build" \
    g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 python3
