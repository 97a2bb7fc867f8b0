# The two commands: `make run` starts the game, `make test` runs the test suite.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Tests run headless: a virtual X server with Mesa's software GL, and no sound device.
HEADLESS   := SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x800x24"

FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS    ?= 1
FUZZ_TARGETS ?=

.PHONY: run test test-asan build deps deps-fuzz fuzz

deps:
	@tools/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD) && ./ondric

test: build
	cd $(BUILD) && $(HEADLESS) ctest --output-on-failure -j $(JOBS)

# The sanitizer run: the whole suite with the end-to-end runs, built at -O1 under AddressSanitizer
# (with leak checks) and UndefinedBehaviorSanitizer; any report fails its test.
# ASAN_SCRIPT_TESTS=OFF leaves out the game scripts' own unit tests (CI, for time); the
# end-to-end runs still play the game's scripts.
ASAN_SCRIPT_TESTS ?= ON
ASAN_ENV := ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DONDRIC_SANITIZE=ON -DONDRIC_SCRIPT_TESTS=$(ASAN_SCRIPT_TESTS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(ASAN_ENV) $(HEADLESS) ctest --output-on-failure -j $(JOBS)

# Fuzz targets, one per reader, built with clang's libFuzzer and the sanitizers; each runs
# FUZZ_SECONDS on seeds taken from the generated content (FUZZ_TARGETS picks some: "Save Scene"; FUZZ_JOBS run side by side).
deps-fuzz:
	@tools/install-deps.sh --fuzz

$(FUZZ_BUILD)/CMakeCache.txt: | deps-fuzz
	CC=clang-16 CXX=clang++-16 cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DONDRIC_FUZZ=ON

fuzz: deps-fuzz $(BUILD)/CMakeCache.txt $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target content
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	FUZZ_JOBS=$(FUZZ_JOBS) tools/fuzz/fuzz.sh $(BUILD) $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)
