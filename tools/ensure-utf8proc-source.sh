#!/usr/bin/env bash
# Makes sure utf8proc's source is at hand for the builds that compile it themselves
# (MinGW for Windows, emscripten for the browser): Debian's own source package of the
# version the Linux build uses, fetched with apt-get into build/deps/utf8proc, with
# apt's lists kept there too (the system's apt configuration is left alone).
set -eu
cd "$(dirname "$0")/.."
deps=$PWD/build/deps
target=$deps/utf8proc
[ -f "$target/utf8proc.c" ] && exit 0

apt=$deps/apt
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
echo "deb-src http://deb.debian.org/debian $suite main" >"$apt/sources.list"
options=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o APT::Sandbox::User=root)
echo "Fetching utf8proc's source for the Windows and browser builds..."
apt-get "${options[@]}" update -qq
(cd "$apt" && apt-get "${options[@]}" source --download-only -qq utf8proc >/dev/null)
rm -rf "$target" && mkdir -p "$target"
tar -xzf "$apt"/utf8proc_*.orig.tar.gz -C "$target" --strip-components=1
