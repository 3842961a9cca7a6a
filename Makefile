# make test  - install what is missing, build with sanitizers (the benchmarks too, not
#              run), run every test
# make test-long - only the long tests (label long), which make test runs too
# make bench - optimised build, run the benchmarks
# make match - optimised build, the built-in engine plays GNU Go (MATCH_ARGS="--games 20")
# make run   - optimised build, start the application (ARGS="game.sgf ..."; under Xvfb
#              when there is no display)
# make install PREFIX=/usr/local - the application, its resources and desktop entry
JOBS ?= $(shell nproc)
# The tests run one more at a time than there are cores: the window's tests spend about
# half their time waiting on engines and timers, and on 2 cores a third test fills that
# (the run's tests take 11 minutes instead of 16).
TEST_JOBS ?= $(shell echo $$(($(JOBS) + 1)))
CMAKE_GEN := -G Ninja
CLANG := -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++

.PHONY: all deps test test-asan test-tsan test-fuzz test-long test-big-collection bench match release run install clean

all: test

deps:
	./scripts/install-deps

test: deps test-asan test-tsan test-fuzz

# A test without a timeout of its own gets 900 s: a hang fails the run instead of holding it.
# The ASan/UBSan build uses clang (it compiles unoptimised test code at half gcc's cost and
# warns as well at -O0); the ThreadSanitizer build uses gcc, so both compilers' warnings
# go over the core.
# The fuzz targets (make test-fuzz) are built here too: the readers are compiled once for
# both runs. So are the benchmarks, which nothing runs here: one that no longer compiles
# fails `make test` rather than the next `make bench`.
ASAN_CONFIG := -DCMAKE_BUILD_TYPE=Debug $(CLANG) -DKV_SANITIZE=address,undefined -DKV_FUZZ=ON -DKV_BENCH=ON
# The tests run with a quarantine of 64 MB instead of ASan's 256: a freed block stays
# poisoned until 64 MB more have been freed, so a use soon after the free is still
# caught, while tests that churn memory fault in fewer fresh pages (about a sixth less
# CPU for the slowest tests). ASAN_OPTIONS given to make come after it and win.
TEST_ASAN_OPTIONS = ASAN_OPTIONS=quarantine_size_mb=64$${ASAN_OPTIONS:+:$$ASAN_OPTIONS}
test-asan:
	cmake -S . -B build/test $(CMAKE_GEN) $(ASAN_CONFIG)
	cmake --build build/test -j$(JOBS)
	cd build/test && $(TEST_ASAN_OPTIONS) ctest --output-on-failure -j$(TEST_JOBS) -LE tsan --timeout 900

# Tests labelled long alone: the same checks as quicker tests on fresh inputs that take
# minutes to make (engine games played against GNU Go), in the ASan/UBSan build.
test-long: deps
	cmake -S . -B build/test $(CMAKE_GEN) $(ASAN_CONFIG)
	cmake --build build/test -j$(JOBS)
	cd build/test && $(TEST_ASAN_OPTIONS) ctest --output-on-failure -j$(TEST_JOBS) -L long --timeout 1800

# Threaded code again under ThreadSanitizer; only the tests labelled tsan are built.
test-tsan:
	cmake -S . -B build/tsan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=thread -DKV_TSAN_ONLY=ON
	cmake --build build/tsan -j$(JOBS)
	cd build/tsan && ctest --output-on-failure -j$(JOBS) -L tsan --timeout 900 --no-tests=ignore

# Every reader of outside input under libFuzzer (tests/fuzz) for FUZZ_SECONDS each, seeded
# with the fixtures and the real corpus; a failing input is kept beside the target's
# fixtures as a regression input that the unit tests replay. The game-index and move-list
# readers run for INDEX_FUZZ_SECONDS (kept inputs go to tests/data/collection/fuzz).
# The targets run side by side, one per core. 15 s each keeps `make test` short; for a
# longer search: make test-fuzz FUZZ_SECONDS=600 INDEX_FUZZ_SECONDS=600.
FUZZ_SECONDS ?= 15
INDEX_FUZZ_SECONDS ?= 15
# They share the ASan/UBSan build of the tests (build/test).
test-fuzz:
	cmake -S . -B build/test $(CMAKE_GEN) $(ASAN_CONFIG)
	cmake --build build/test -j$(JOBS) --target fuzz_targets
	./scripts/run-index-fuzz build/test/tests/fuzz/index_reader_fuzz $(INDEX_FUZZ_SECONDS) & index=$$!; \
	  status=0; ./scripts/run-fuzz build/test/tests/fuzz/fuzz-targets.txt $(FUZZ_SECONDS) || status=1; \
	  wait $$index || status=1; exit $$status

# The whole-board position index against the scan on the big collection of 100,000
# games, every symmetry and colour swap of 200 positions; optimised, as it is long. No part
# of `make test`, which runs the same on 10,000 games.
test-big-collection: deps
	./scripts/fetch-sgf-corpus
	cmake -S . -B build/bigtest $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release
	cmake --build build/bigtest -j$(JOBS) --target make_big_collection file_store_corpus_tests
	build/bigtest/scripts/big-collection/make_big_collection --corpus build/sgf-corpus \
	  --out build/bigtest/big-collection-100k --games 100000 --seed 1
	KV_BIG_COLLECTION=build/bigtest/big-collection-100k KV_BIG_COLLECTION_GAMES=100000 \
	  KV_LIBRARY_INDEX_EVERY_SYMMETRY=1 KV_SGF_CORPUS=build/sgf-corpus \
	  build/bigtest/tests/collection/file_store_corpus_tests --gtest_filter='LibraryPositionIndexBigTest.*'

bench: deps
	./scripts/fetch-sgf-corpus
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF -DKV_BENCH=ON
	cmake --build build/release -j$(JOBS) --target run_benchmarks kovaldi
	./bench/app_startup.py build/release/src/app/kovaldi build/sgf-corpus/goban/M-70-6.sgf
	./bench/app_large_file.sh build/release/src/app/kovaldi build/release/big-collection/large-records.sgf

# A long match of the built-in engine against GNU Go; it judges nothing, so it is no part
# of `make test`. Shares build/release with the benchmarks.
MATCH_ARGS ?=
match: deps
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF -DKV_BENCH=ON
	cmake --build build/release -j$(JOBS) --target engine_match
	build/release/bench/engine_match $(MATCH_ARGS)

# The application, optimised; shares build/release with the benchmarks.
release: deps
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF
	cmake --build build/release -j$(JOBS) --target kovaldi

ARGS ?=
run: release
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  exec build/release/src/app/kovaldi $(ARGS); \
	else \
	  echo "run: no display, starting under Xvfb"; \
	  exec scripts/with-xvfb build/release/src/app/kovaldi $(ARGS); \
	fi

PREFIX ?= /usr/local
install: release
	cmake --install build/release --prefix "$(PREFIX)"

clean:
	rm -rf build
