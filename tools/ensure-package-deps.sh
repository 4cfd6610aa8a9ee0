#!/usr/bin/env bash
# Makes sure the packages can be made and checked here: dpkg-dev (dpkg-shlibdeps works
# out the Debian package's Depends), lintian, devscripts (hardening-check, which looks
# at the packaged game's hardening), desktop-file-utils (the launcher's check), appstream
# (appstreamcli checks what software centres read) and python3 (the install tests
# listen to the game's sound with it).
exec "$(dirname "$0")/ensure-packages.sh" "making the packages" \
    dpkg-dev lintian devscripts desktop-file-utils appstream python3
