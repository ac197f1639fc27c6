# Wildscope: thin wrapper over CMake presets. `make play` and `make test` do the whole set-up.
PRESET ?= release
BUILD_DIR := build
JOBS ?= $(shell nproc)
BENCH_RUNS ?= 5

# The tests and benchmarks are built by the targets that run them; the others build the game alone.
TESTS ?= OFF
test asan bench soak: TESTS = ON

.PHONY: deps configure build test play bench asan fuzz soak kills clean install uninstall package web serve-web

deps:
	@bash tools/deps.sh $(if $(filter ON,$(TESTS)),--tests)

configure: deps
	@cmake --preset $(PRESET) -DWS_TESTS=$(TESTS) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

# The browser test plays the site, so the site is built too.
test: build web
	@ctest --preset $(PRESET) -j $(JOBS)

# Installs into PREFIX (default /usr/local); DESTDIR works as usual. `make uninstall` removes
# what the last install wrote (build/install_manifest.txt).
install: build
	@cmake --install $(BUILD_DIR) --strip --prefix $(or $(PREFIX),/usr/local)

uninstall:
	@cmake -DMANIFEST=$(BUILD_DIR)/install_manifest.txt -P cmake/Uninstall.cmake

# The Debian packages in build-package/: wildscope_<version>_<arch>.deb (the game) and
# wildscope-data_<version>_all.deb (its content), built with Debian's hardening flags, then checked
# by lintian. Installs nothing: a missing tool is named.
package:
	@bash tools/deps.sh --package --check
	@cmake --preset package >/dev/null
	@cmake --build --preset package -j $(JOBS)
	@cd build-package && cpack -G DEB
	@lintian --info build-package/wildscope_*.deb build-package/wildscope-data_*.deb

play: build
	@$(BUILD_DIR)/bin/wildscope play $(ARGS)

bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target benchmarks
	@cmake --build --preset release -j $(JOBS) --target wildscope
	@python3 bench/report.py $(BUILD_DIR)/bin bench/REPORT.md $(BENCH_RUNS)
	@$(MAKE) --no-print-directory web
	@BENCH_RUNS=$(BENCH_RUNS) node bench/web.js build-web/site $(BUILD_DIR)/bin/wildscope bench/WEB-REPORT.md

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

# The demo hunt killed at random moments (KILLS=100), headless and offscreen: no finished hunt is lost.
kills: build
	@python3 soak/kills.py $(BUILD_DIR)/bin $(KILLS)

# The game as a web page in build-web/site/ (WebAssembly, WebGL2): sets up emscripten and the
# libraries it needs the first time (cached in $XDG_CACHE_HOME/wildscope-web).
web:
	@JOBS=$(JOBS) bash tools/web/build.sh

# Serves the site on this machine; ADDRESS=0.0.0.0 serves it to the local network (a phone).
serve-web: web
	@python3 tools/web/serve.py build-web/site --bind $(or $(ADDRESS),127.0.0.1) --port $(or $(PORT),8080)

clean:
	@rm -rf build build-*
