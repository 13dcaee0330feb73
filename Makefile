# Two commands do all set-up on a fresh Debian machine:
#   make run    install missing packages, build, start the program
#   make test   install missing packages, build, run every test headless
#   make package  the Debian package build/brelvan-sim_<version>_<arch>.deb
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 120
CMAKE_FLAGS ?=

.PHONY: run test setup lint build build-asan build-fuzz test-main test-asan test-fuzz fuzz crash-loop soak bench package format clean

setup:
	@scripts/setup.sh

lint: setup
	@scripts/check_boundary.sh
	@scripts/check_format.sh

build: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRELVAN_WERROR=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

build-asan: setup
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRELVAN_WERROR=ON -DBRELVAN_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

# The fuzz targets: clang with libFuzzer, ASan and UBSan, in a build folder of their own.
build-fuzz: setup
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DBRELVAN_FUZZ=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)

test-main: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	@cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# A short fuzz run of every target from a fixed seed.
test-fuzz: build-fuzz
	@scripts/fuzz.sh $(FUZZ_BUILD) short

test: lint test-main test-asan test-fuzz

# Every fuzz target for FUZZ_SECONDS (all at once); the corpus grows in $(FUZZ_BUILD)/corpus.
fuzz: build-fuzz
	@scripts/fuzz.sh $(FUZZ_BUILD) time $(FUZZ_SECONDS)

# The long crash-safety loop: the program killed CRASH_KILLS times during its shutdown.
CRASH_KILLS ?= 1000
crash-loop: build
	@$(BUILD)/tools/brelvan-crash-loop $(BUILD)/shell/brelvan-sim --kills $(CRASH_KILLS)

# The soak of the exchange folder: SOAK_COPIES copies each sending SOAK_CALLS calls, then
# the same with SOAK_KILLS copies killed and started again, then the folder misbehaving.
SOAK_COPIES ?= 30
SOAK_CALLS ?= 1000
SOAK_KILLS ?= 10
soak: build
	@$(BUILD)/tools/brelvan-soak --copies $(SOAK_COPIES) --calls $(SOAK_CALLS)
	@$(BUILD)/tools/brelvan-soak --copies $(SOAK_COPIES) --calls $(SOAK_CALLS) --kills $(SOAK_KILLS) --seed 2
	@$(BUILD)/tools/brelvan-soak --trouble folder
	@$(BUILD)/tools/brelvan-soak --trouble disk; code=$$?; [ $$code -eq 0 ] || [ $$code -eq 77 ]

bench: build
	@$(BUILD)/bench/brelvan_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

package: build
	@cd $(BUILD) && cpack -G DEB >/dev/null
	@ls $(BUILD)/brelvan-sim_*.deb

run: build
	@if [ -x $(BUILD)/shell/brelvan-sim ]; then $(BUILD)/shell/brelvan-sim $(ARGS); \
	else echo "make run: there is no program to start yet (the program window is not built yet)."; exit 1; fi

format:
	@git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | xargs -r clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
