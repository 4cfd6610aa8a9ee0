# A thin wrapper over the CMake presets: `make play` and `make test` are all a player needs.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play build test test-debug test-sanitize deps format clean

play: build
	./build/release/angelseal

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

test: test-debug test-sanitize

test-debug: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)

test-sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# The music library, installed when missing (see the script for how).
deps:
	@./tools/ensure-deps.sh

format:
	clang-format -i $$(find src tests -name '*.cpp' -o -name '*.h')

clean:
	rm -rf build
