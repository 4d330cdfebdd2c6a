# The front door: `make run` builds and plays, `make test` builds and passes every test.
# Both install what a fresh Debian machine lacks first (make deps).

SHELL := /bin/bash
JOBS ?= $(shell nproc)

# npm only when missing: some nodejs packages carry their own and conflict with Debian's.
DEBIAN_PACKAGES := g++ cmake ninja-build make pkg-config libgtest-dev libgmock-dev \
  libbenchmark-dev libsdl2-dev libfreetype-dev fonts-dejavu-core libpng-dev \
  xvfb xauth xdotool imagemagick openbox clang-19 libclang-rt-19-dev \
  emscripten chromium nodejs \
  $(if $(shell command -v npm),,npm)
DEBIAN_PACKAGES += lintian  # the package test: Debian's checks of the .deb
DEBIAN_PACKAGES += desktop-file-utils  # the package test: desktop-file-validate
DEBIAN_PACKAGES += appstream  # the package test: appstreamcli validate
DEBIAN_PACKAGES += dpkg-dev  # make package: dpkg-shlibdeps works out the package's Depends

DEBIAN_PACKAGES += brotli  # the page's precompressed .br copies (make web)

# Test side: the page's tests in the two engines beside Chromium, Firefox ESR (Puppeteer over
# WebDriver BiDi) and WebKitGTK (its WebDriver driving MiniBrowser on Xvfb).
TEST_BROWSER_PACKAGES := firefox-esr webkit2gtk-driver
DEBIAN_PACKAGES += $(TEST_BROWSER_PACKAGES)

SUDO := $(if $(filter 0,$(shell id -u)),,sudo)

.PHONY: all deps run test bench fuzz screenshot build-release build-asan build-tsan build-fuzz clean \
  web serve test-web build-tsan-window package bench-wasm

all: build-release

deps:
	@missing=$$(for p in $(DEBIAN_PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -q && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -q --no-install-recommends $$missing; \
	fi

# A static pattern: make skips implicit rules for phony targets, so a plain build-% would
# never run for them.
build-release build-debug build-asan build-tsan build-fuzz: build-%: deps
	cmake --preset $* >/dev/null
	cmake --build --preset $* -j $(JOBS)

run: build-release
	cd build/release/game && ./eightpuzzle

# CTest runs one test a core (JOBS): more at a time would stretch each test's running time
# towards its limit on a machine with few cores.
test: build-release build-asan build-tsan-window web
	ctest --preset release -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	ctest --preset tsan -j $(JOBS) -R '^window_real_window$$|^window_fullscreen_|^GuestHost'
	$(MAKE) --no-print-directory test-web
	$(MAKE) fuzz FUZZ_SECONDS=60

# The game as a web page in build/web/site: the pictures painted by the native build, the
# program built by Emscripten.
web: build-release
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(JOBS)

# The page tests' npm packages, kept in tests/web and installed again whenever their list
# changes. Puppeteer fetches no browser of its own: the tests use the system's.
tests/web/node_modules: tests/web/package-lock.json
	PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefix tests/web --no-audit --no-fund
	touch $@

SERVE_PORT ?= 8000

serve: web
	@echo "The game is at http://127.0.0.1:$(SERVE_PORT)/ (Ctrl-C stops the server)"
	python3 -m http.server $(SERVE_PORT) --bind 127.0.0.1 --directory build/web/site

# The page in the system's Chromium, Firefox ESR and WebKitGTK, driven by Playwright, Puppeteer
# and WebDriver.
test-web: web tests/web/node_modules
	node --test --test-concurrency=2 tests/web/*.test.mjs

# The desktop window's two threads under ThreadSanitizer: only what its tests need.
build-tsan-window: deps
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS) --target window_guest close_window sdl_guest_host_test

bench: build-release
	for b in build/release/bench/bench_*; do $$b; done
	bench/window_responsiveness.sh build/release
	bench/window_figures.sh build/release

# The solver's benchmark built as WebAssembly and run by node, beside bench_solver's native
# figures (not part of make test).
bench-wasm: web
	cmake --build --preset web -j $(JOBS) --target bench_solver_wasm
	node build/web/bench/wasm/bench_solver_wasm.js

# The fuzzers (clang-19 libFuzzer with ASan and UBSan): both picture readers, the script parser
# and the whole game, side by side for FUZZ_SECONDS each from the corpus kept in fuzz/; a crash
# fails the target and leaves its input in build/fuzz/.
FUZZ_SECONDS ?= 30

fuzz: build-fuzz
	fuzz/run_fuzzers.sh build/fuzz $(FUZZ_SECONDS)

# The game as a Debian package in build/: install it with `sudo apt install ./build/eightpuzzle_*.deb`.
package: build-release
	cd build/release && cpack --config CPackConfig.cmake

# A long session (not in make test): 120,000 random inputs to the game on the headless machine
# over many virtual hours, then 10,000 input events to the desktop window under Xvfb; heap
# records, open files and resident memory must stay flat after the warm-up.
.PHONY: soak
soak: build-release
	build/release/tools/soak/soak 120000
	tools/soak/window_soak.sh build/release/game/eightpuzzle build/release/game 10000

# Every window and page test, several copies side by side on a busy machine, twice over (not in
# make test): STRESS_COPIES copies, STRESS_ROUNDS rounds, STRESS_BUSY busy loops beside them.
STRESS_COPIES ?= 4
STRESS_ROUNDS ?= 2
STRESS_BUSY ?= $(shell echo $$(( $$(nproc) / 2 )))

.PHONY: stress
stress: build-release web tests/web/node_modules
	tests/stress/stress.sh build/release build/stress $(STRESS_COPIES) $(STRESS_ROUNDS) \
	  $(STRESS_BUSY)

# The README's picture of the game, played on the headless machine from a script.
screenshot: build-release
	build/release/tools/run_script/run_script -C build/release/game docs/screenshot.script

clean:
	rm -rf build
