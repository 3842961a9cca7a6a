# make test  - install what is missing, build with sanitizers, run every test
# make bench - optimised build, run the benchmarks
JOBS ?= $(shell nproc)
CMAKE_GEN := -G Ninja

.PHONY: all deps test test-asan test-tsan test-fuzz bench clean

all: test

deps:
	./scripts/install-deps

test: deps test-asan test-tsan test-fuzz

test-asan:
	cmake -S . -B build/test $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=address,undefined
	cmake --build build/test -j$(JOBS)
	cd build/test && ctest --output-on-failure -j$(JOBS) -LE tsan

# Threaded code again under ThreadSanitizer; only the tests labelled tsan are built.
test-tsan:
	cmake -S . -B build/tsan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=thread -DKV_TSAN_ONLY=ON
	cmake --build build/tsan -j$(JOBS)
	cd build/tsan && ctest --output-on-failure -j$(JOBS) -L tsan --no-tests=ignore

# The record reader under libFuzzer for FUZZ_SECONDS, seeded with the fixtures and the
# real corpus; a crashing input is kept in tests/data/record/fuzz as a regression fixture.
# Then the game-index and move-list readers for INDEX_FUZZ_SECONDS (kept inputs go to
# tests/data/collection/fuzz).
FUZZ_SECONDS ?= 60
INDEX_FUZZ_SECONDS ?= 30
test-fuzz:
	cmake -S . -B build/fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DKV_TESTS=OFF -DKV_FUZZ=ON -DKV_SANITIZE=address,undefined,fuzzer-no-link
	cmake --build build/fuzz -j$(JOBS) --target record_reader_fuzz record_format_seeds index_reader_fuzz
	./scripts/run-record-fuzz build/fuzz/tests/fuzz/record_reader_fuzz $(FUZZ_SECONDS)
	./scripts/run-index-fuzz build/fuzz/tests/fuzz/index_reader_fuzz $(INDEX_FUZZ_SECONDS)

bench: deps
	./scripts/fetch-sgf-corpus
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF -DKV_BENCH=ON
	cmake --build build/release -j$(JOBS) --target run_benchmarks

clean:
	rm -rf build
