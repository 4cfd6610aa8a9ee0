#!/usr/bin/env bash
# Makes sure the Windows build can be made and tested here: the MinGW-w64 cross
# compiler (posix thread model), wine, and python3 with pyte (a test types into the game
# on a pseudo-terminal and reads the screen it draws there).
exec "$(dirname "$0")/ensure-packages.sh" "the Windows build" \
    g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 python3 python3-pyte
