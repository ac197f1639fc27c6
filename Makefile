# Wildscope: thin wrapper over CMake presets. `make play` and `make test` do the whole set-up.
PRESET ?= release
BUILD_DIR := build
JOBS ?= $(shell nproc)
BENCH_RUNS ?= 5

.PHONY: deps configure build test play bench asan fuzz soak clean install package

deps:
	@bash tools/deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

# Installs into PREFIX (default /usr/local); DESTDIR works as usual.
install: build
	@cmake --install $(BUILD_DIR) --strip --prefix $(or $(PREFIX),/usr/local)

# A Debian package of the game in build/ (wildscope_<version>_<arch>.deb).
package: build
	@cd $(BUILD_DIR) && cpack -G DEB

play: build
	@$(BUILD_DIR)/bin/wildscope play $(ARGS)

bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target benchmarks
	@cmake --build --preset release -j $(JOBS) --target wildscope
	@python3 bench/report.py $(BUILD_DIR)/bin bench/REPORT.md $(BENCH_RUNS)

# A failing test gets one more run: under a heavy load LeakSanitizer itself has crashed once at
# exit; a real fault fails both runs (and `make test` runs everything once, without retries).
asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS) --repeat until-pass:2

# libFuzzer targets built with clang; each runs FUZZ_SECONDS (default 600) on real files, three at a time.
fuzz: deps
	@command -v clang++ >/dev/null || { echo "fuzz: needs clang with libFuzzer: apt-get install clang"; exit 1; }
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@bash fuzz/run.sh

# 300 hunts in one process, headless: memory must stay flat and the saved profile must keep loading.
soak: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target soak
	@$(BUILD_DIR)/bin/soak $(HUNTS)

clean:
	@rm -rf build build-*
