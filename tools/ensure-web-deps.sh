#!/usr/bin/env bash
# Makes sure the browser build can be made and tested: emscripten (the compiler), lame
# (the music's MP3s), rsvg-convert (librsvg2-bin: the PNG icons) and chromium (the tests' browser) from Debian, and the page's npm
# packages (the terminal, and puppeteer-core for the tests) in web/node_modules.
# As root the Debian packages are installed; otherwise the command to run is printed.
set -eu
cd "$(dirname "$0")/.."

missing=()
command -v emcc >/dev/null 2>&1 || missing+=(emscripten)
command -v lame >/dev/null 2>&1 || missing+=(lame)
command -v rsvg-convert >/dev/null 2>&1 || missing+=(librsvg2-bin)
if [ "${1:-}" = "--with-browser" ]; then
    [ -x /usr/bin/chromium ] || missing+=(chromium)
fi

if [ "${#missing[@]}" -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "The web build needs: sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing ${missing[*]} for the web build..."
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq -o DPkg::Lock::Timeout=600 "${missing[@]}" >/dev/null
fi

# npm ci installs exactly the committed lock file; it runs again only when that changed.
if [ ! -f web/node_modules/.package-lock.json ] ||
    [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
    (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi
