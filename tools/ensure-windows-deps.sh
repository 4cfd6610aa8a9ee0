#!/usr/bin/env bash
# Makes sure the Windows build can be made and tested here: the MinGW-w64 cross
# compiler (posix thread model), wine, python3 with pyte (a test types into the game
# on a pseudo-terminal and reads the screen it draws there), and rsvg-convert
# (librsvg2-bin) and icoutils, which make the game's icon for angelseal.exe and read its
# resources back.
exec "$(dirname "$0")/ensure-packages.sh" "the Windows build" \
    g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 python3 python3-pyte \
    librsvg2-bin icoutils
