# A thin wrapper over the CMake presets: `make play` and `make test` are all a player needs.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play build test test-debug test-sanitize deps fuzz-build fuzz test-fuzz format clean

play: build
	./build/release/angelseal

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

FUZZERS := save_file input game
# Seconds each fuzzer runs: short within `make test`, as long as asked with `make fuzz`.
FUZZ_SECONDS ?= 300
TEST_FUZZ_SECONDS ?= 20

fuzz-build: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

# New inputs the fuzzers find go to a scratch corpus, never into the repository's.
fuzz test-fuzz: fuzz-build
	@seconds=$(if $(filter fuzz,$@),$(FUZZ_SECONDS),$(TEST_FUZZ_SECONDS)); \
	for name in $(FUZZERS); do \
		scratch=$$(mktemp -d); \
		echo "fuzzing $$name for $$seconds s"; \
		./build/fuzz/fuzz_$$name -max_total_time=$$seconds -timeout=10 -rss_limit_mb=2048 \
			-print_final_stats=1 -artifact_prefix=build/fuzz/ $$scratch fuzz/corpus/$$name 2>build/fuzz/$$name.log \
			|| { tail -40 build/fuzz/$$name.log; rm -rf $$scratch; exit 1; }; \
		grep -E 'stat::number_of_executed_units' build/fuzz/$$name.log; \
		rm -rf $$scratch; \
	done

# The music library, installed when missing (see the script for how).
deps:
	@./tools/ensure-deps.sh

format:
	clang-format -i $$(find src tests fuzz tools -name '*.cpp' -o -name '*.h')

clean:
	rm -rf build
