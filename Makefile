# A thin wrapper over the CMake presets: `make play` and `make test` are all a player needs.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# No "Entering/Leaving directory" lines from the builds CMake runs under make.
MAKEFLAGS += --no-print-directory

.PHONY: play build test test-debug test-sanitize deps fuzz-build fuzz test-fuzz bench bench-web format clean \
	stress web serve-web test-web \
	windows windows-build windows-deps test-windows \
	package package-deps test-package test-reproducible

# Builds quietly (a percentage on a terminal; the build's output shows only when it
# fails) and plays in the current directory; `make play ARGS="--seed 5"` passes options
# on. Ctrl-C reaches make as well as the game: the recipe's shell outlives it (trap) and
# takes the game's interrupted end as its own quiet one, so make says nothing of it and
# ends as interrupted; any other failing end of the game is make's failure too.
play: deps
	@./tools/build-for-play.sh $(JOBS)
	@trap : INT; ./build/release/angelseal $(ARGS); status=$$?; [ $$status -eq 130 ] || exit $$status

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

test: test-debug test-sanitize test-fuzz

test-debug: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)

test-sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# The races between processes, many more rounds than the suite plays (1,000 a process):
# STRESS_ROUNDS is each racing process's count of starts.
STRESS_ROUNDS ?= 20000

stress: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS) --target angelseal_stress_tests
	ANGELSEAL_LOCK_RACE_ROUNDS=$(STRESS_ROUNDS) ctest --preset debug -L stress --output-on-failure

FUZZERS := save_file input game replay key_editor screen_reader
# The save file is read in 64 KiB chunks and a replay line may be 64 KiB long: their
# fuzzers' inputs reach past two of them. Typed keys are read 4 KiB at a time and a line
# holds up to 16 KiB: the keys' inputs reach past both. The screen reader's lines hold
# names of any length: one of its seeds is a name as long as one that once overflowed
# the stack.
fuzz_max_len = $$(case $$name in save_file|replay) echo -max_len=262144;; \
	key_editor) echo -max_len=65536;; screen_reader) echo -max_len=32768;; esac)
# Seconds each fuzzer runs in `make fuzz`; `make test` only replays the corpora, so a
# chance finding never fails an unrelated change.
FUZZ_SECONDS ?= 300

fuzz-build: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

# Every input of the seed corpora, once: what the fuzzers found before must still pass.
test-fuzz: fuzz-build
	@for name in $(FUZZERS); do \
		./build/fuzz/fuzz_$$name -runs=0 $(fuzz_max_len) -timeout=10 -rss_limit_mb=2048 fuzz/corpus/$$name \
			2>build/fuzz/$$name.log || { tail -40 build/fuzz/$$name.log; exit 1; }; \
		echo "fuzz corpus $$name: $$(ls fuzz/corpus/$$name | wc -l) inputs replayed"; \
	done

# New inputs the fuzzers find go to a scratch corpus, never into the repository's.
fuzz: fuzz-build
	@for name in $(FUZZERS); do \
		scratch=$$(mktemp -d); \
		echo "fuzzing $$name for $(FUZZ_SECONDS) s"; \
		./build/fuzz/fuzz_$$name -max_total_time=$(FUZZ_SECONDS) $(fuzz_max_len) -timeout=10 -rss_limit_mb=2048 \
			-print_final_stats=1 -artifact_prefix=build/fuzz/ $$scratch fuzz/corpus/$$name 2>build/fuzz/$$name.log \
			|| { tail -40 build/fuzz/$$name.log; rm -rf $$scratch; exit 1; }; \
		grep -E 'stat::number_of_executed_units' build/fuzz/$$name.log; \
		rm -rf $$scratch; \
	done

# The game against its anchors, whole processes in one alternating run (a few minutes).
# BENCH_ARGS="--baseline path/to/older/angelseal" measures another build alongside.
# Then the page's start on a phone's link against a floor page (web/bench/bench.mjs),
# when the web build is there (`make bench-web` builds it first);
# WEB_BENCH_BASELINE=path/to/an/older/site measures that site alongside.
BENCH_ARGS ?=
WEB_BENCH_ROUNDS ?= 7
WEB_BENCH_BASELINE ?=
bench: deps
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	python3 bench/bench.py --build build/bench $(BENCH_ARGS)
	@if [ -f build/web/index.html ] && [ -d web/node_modules/puppeteer-core ] && [ -x /usr/bin/chromium ]; then \
		node web/bench/bench.mjs build/web $(WEB_BENCH_ROUNDS) $(WEB_BENCH_BASELINE); \
	else \
		echo "The page's bench needs the web build and the browser: run 'make bench-web'."; \
	fi

bench-web: web
	@./tools/ensure-web-deps.sh --with-browser
	node web/bench/bench.mjs build/web $(WEB_BENCH_ROUNDS) $(WEB_BENCH_BASELINE)

# Windows: angelseal.exe cross-built with MinGW-w64, packed with its music and the
# README into build/windows/angelseal-<version>-windows.zip for a Windows player.
windows: windows-build
	cd build/windows && cpack -G ZIP >/dev/null
	@ls build/windows/angelseal-*-windows.zip

windows-build: deps windows-deps
	cmake --preset windows >/dev/null
	cmake --build --preset windows -j $(JOBS) --target angelseal angelseal_tunes

# The Windows game and its tests under wine (its prefix lives in the build tree), then
# a scripted game through a pipe and the same sessions as the Linux game, compared.
test-windows: deps windows-deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target angelseal
	cmake --preset windows -DANGELSEAL_LINUX_GAME=$(CURDIR)/build/release/angelseal >/dev/null
	cmake --build --preset windows -j $(JOBS)
	# A program wine failed to start is started again (tests/platform/windows/scripts/wine-start.sh),
	# and the session's last lines say how often; any test that fails otherwise fails the run.
	./tests/platform/windows/scripts/wine-session.sh $(CURDIR)/build/windows/wineprefix ctest --preset windows -j $(JOBS)

# The cross compiler and wine, installed when missing and run as root.
windows-deps:
	@./tools/ensure-windows-deps.sh

# The music library, installed when missing (see the script for how).
deps:
	@./tools/ensure-deps.sh

# The browser build: a static site in build/web (see README, "In the browser").
WEB_PORT ?= 8080

web: deps
	@./tools/ensure-web-deps.sh
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(JOBS)
	@node web/bench/site_sizes.mjs build/web
	@echo "The site is in build/web/: serve it with 'make serve-web' or any static web server."

serve-web: web
	node web/serve.mjs build/web $(WEB_PORT)

# Plays the game in headless Chromium and compares it with the Linux game (Release
# build) playing the same seed and input; checks the page's screens row by row. A replay
# recorded on the page is played by the Linux game, and by the Windows game under wine
# when `make test-windows` has built it.
WINDOWS_GAME := $(wildcard $(CURDIR)/build/windows/angelseal.exe)
test-web: web
	@./tools/ensure-web-deps.sh --with-browser
	cmake --preset release >/dev/null
	cmake --build --preset release --target angelseal -j $(JOBS)
	ANGELSEAL_SITE=$(CURDIR)/build/web ANGELSEAL_LINUX_GAME=$(CURDIR)/build/release/angelseal \
		$(if $(WINDOWS_GAME),ANGELSEAL_WINDOWS_GAME=$(WINDOWS_GAME) ANGELSEAL_WINE_PREFIX=$(CURDIR)/build/windows/wineprefix) \
		ANGELSEAL_WEB_TEST_DIR=$(CURDIR)/build/web-test node --test --test-concurrency=1 \
		web/test/word_wrap.test.mjs web/test/terminal_output.test.mjs web/test/browser_game.test.mjs \
		web/test/screens.test.mjs web/test/replay.test.mjs web/test/line_editor.test.mjs \
		web/test/page_access.test.mjs web/test/live_transcript.test.mjs \
		web/test/offline_start.test.mjs

# The three downloads, side by side in build/packages/, each named with the version of
# project() in CMakeLists.txt: the Debian package (checked with lintian, which may
# report no error, no warning and no note of hardening), the Windows zip and the web
# site's zip. Dates
# written into the package are the last commit's (SOURCE_DATE_EPOCH).
PACKAGES := build/packages
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)
WITH_SOURCE_DATE := $(if $(SOURCE_DATE_EPOCH),SOURCE_DATE_EPOCH=$(SOURCE_DATE_EPOCH))

package: package-deps windows web
	$(WITH_SOURCE_DATE) cmake --preset package >/dev/null
	cmake --build --preset package -j $(JOBS)
	rm -f build/package/angelseal_*.deb
	cd build/package && $(WITH_SOURCE_DATE) cpack -G DEB >/dev/null
	cmake --build --preset web --target angelseal_site_archive
	rm -rf $(PACKAGES) && mkdir -p $(PACKAGES)
	cp build/package/angelseal_*.deb build/windows/angelseal-*-windows.zip \
		build/web-build/angelseal-*-web.zip $(PACKAGES)/
	desktop-file-validate doc/angelseal.desktop
	@# lintian may report no error, no warning and, among its notes, nothing of hardening.
	lintian --fail-on error,warning --display-info $(PACKAGES)/angelseal_*.deb >$(PACKAGES)/lintian.txt || \
		{ cat $(PACKAGES)/lintian.txt; exit 1; }
	@cat $(PACKAGES)/lintian.txt
	@! grep hardening- $(PACKAGES)/lintian.txt
	@ls -l $(PACKAGES)

# lintian, dpkg-dev and the other tools of the packages, installed when missing.
package-deps: deps
	@./tools/ensure-package-deps.sh

# The packages as a player gets them, installing nothing on this machine: the Debian
# package unpacked into a scratch root (its hardening, licence, icon and desktop entry
# checked, and started as the menu starts it), and the Release build installed with
# `cmake --install` to a scratch prefix and copied elsewhere, its build's music moved
# away; each plays, saves and sounds its music in a fresh folder. The Windows zip's
# contents are checked as unpacked.
test-package: package
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	./tests/install/unpacked_package.sh $(PACKAGES)/angelseal_*.deb
	./tests/install/windows_zip.sh $(PACKAGES)/angelseal-*-windows.zip
	./tests/install/installed_copy.sh build/release

# Two Release builds of the sources in two folders give the same bytes (a few minutes).
test-reproducible: deps
	JOBS=$(JOBS) ./tools/check-reproducible.sh

# Rewrites the expected outputs from the game as it is now and lists which changed: the
# replays' outputs (tests/replays/*.out) from the Release game, and every screen's
# standard words (tests/screens/standard_screens.txt) from the test build.
.PHONY: update-expected
update-expected: build
	@./tools/update-expected.sh build/release/angelseal
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS) --target angelseal_tests
	@before=$$(git hash-object tests/screens/standard_screens.txt 2>/dev/null); \
		ANGELSEAL_UPDATE_EXPECTED=1 ./build/debug/tests/angelseal_tests \
			--gtest_filter=StandardScreens.EveryScreenShowsTheGamesOwnWords >/dev/null; \
		[ "$$before" = "$$(git hash-object tests/screens/standard_screens.txt)" ] \
			&& echo "   tests/screens/standard_screens.txt unchanged" \
			|| echo "M  tests/screens/standard_screens.txt"

format:
	clang-format -i $$(find src tests fuzz tools bench -name '*.cpp' -o -name '*.h')

clean:
	rm -rf build
