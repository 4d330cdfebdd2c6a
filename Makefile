# The front door: `make run` builds the game alone and plays it, `make test` builds and passes
# every test. Each first installs what a fresh Debian machine lacks of what it needs.

SHELL := /bin/bash
JOBS ?= $(shell nproc)

# What the desktop game needs to be built and played: all that `make run` installs.
# The painter's faces: DejaVu Sans and Serif (fonts-dejavu-core), Sans Bold Oblique and Sans
# Condensed Bold (fonts-dejavu-extra).
GAME_PACKAGES := g++ cmake ninja-build make pkg-config libsdl2-dev libwayland-dev \
  libfreetype-dev fonts-dejavu-core fonts-dejavu-extra libpng-dev
# What `make package` needs beyond the game's: dpkg-shlibdeps (dpkg-dev) and file, with which
# CPack finds the program's libraries for the package's Depends.
PACKAGE_PACKAGES := dpkg-dev file
# What the release build compiles beyond the game: its tests and benchmarks.
BUILD_PACKAGES := libgtest-dev libgmock-dev libbenchmark-dev
BUILD_PACKAGES += libxtst-dev  # the click benchmark: XTest presses the mouse button
# make format and make lint: clang-19's tools, the LLVM the fuzzers are built with already. One
# version, named: clang-format's output differs from version to version. Both read the sources
# as git lists them; clang-tidy reads the release build.
FORMAT_PACKAGES := clang-format-19 git
LINT_PACKAGES := $(GAME_PACKAGES) $(BUILD_PACKAGES) $(FORMAT_PACKAGES) clang-tidy-19
# What the tests, fuzzers, the page and the package need beyond those (`make test`): one line a
# purpose.
TEST_PACKAGES := $(BUILD_PACKAGES) $(FORMAT_PACKAGES) clang-tidy-19
TEST_PACKAGES += xvfb xauth xdotool imagemagick openbox  # the real-window tests
TEST_PACKAGES += clang-19 libclang-rt-19-dev  # the fuzzers (libFuzzer)
TEST_PACKAGES += emscripten chromium nodejs  # the page and its browser test
# npm only when missing: some nodejs packages carry their own and conflict with Debian's.
TEST_PACKAGES += $(if $(shell command -v npm),,npm)
TEST_PACKAGES += lintian  # the package test: Debian's checks of the .deb
TEST_PACKAGES += desktop-file-utils  # the package test: desktop-file-validate
TEST_PACKAGES += appstream  # the package test: appstreamcli validate
TEST_PACKAGES += $(PACKAGE_PACKAGES)  # the package test: the package, dpkg-buildflags
TEST_PACKAGES += brotli  # the page's precompressed .br copies (make web)
TEST_PACKAGES += x11-utils  # the window tests: xprop (class, icon) and xwininfo (parent)
TEST_PACKAGES += weston  # the window test on Wayland: weston nested in Xvfb
TEST_PACKAGES += python3  # the window test on Wayland: whether weston's socket takes connections
TEST_PACKAGES += xwayland  # the window test under XWayland: weston's X server for X clients
TEST_PACKAGES += libdecor-0-plugin-1-cairo  # the window's title bar on Wayland

# The page's tests in the two engines beside Chromium: Firefox ESR (Puppeteer over WebDriver
# BiDi) and WebKitGTK (its WebDriver driving MiniBrowser on Xvfb).
TEST_PACKAGES += firefox-esr webkit2gtk-driver

.PHONY: all deps deps-game deps-package deps-fresh deps-format deps-lint run build-play test \
  bench fuzz screenshot \
  build-release build-asan build-tsan build-fuzz clean web serve test-web build-tsan-window package \
  bench-wasm bench-page format lint format-check tidy

all: build-release

# Installs those of the packages that are missing: as root directly, otherwise through sudo;
# with neither, it stops and says what to run as root.
deps-game: PACKAGES = $(GAME_PACKAGES)
deps-package: PACKAGES = $(GAME_PACKAGES) $(PACKAGE_PACKAGES)
deps-format: PACKAGES = $(FORMAT_PACKAGES)
deps-lint: PACKAGES = $(LINT_PACKAGES)
deps: PACKAGES = $(GAME_PACKAGES) $(TEST_PACKAGES)
deps-fresh: PACKAGES = debootstrap
deps deps-game deps-package deps-fresh deps-format deps-lint:
	@PACKAGES='$(PACKAGES)' tools/install_packages.sh

# Configures and builds CMake preset $(1): $(call build,<preset>).
build = cmake --preset $(1) >/dev/null && cmake --build --preset $(1) -j $(JOBS)

# A static pattern: make skips implicit rules for phony targets, so a plain build-% would
# never run for them.
build-release build-debug build-asan build-tsan build-fuzz: build-%: deps
	$(call build,$*)

# Only the game and its pictures (the play preset builds no tests or benchmarks), installing
# only what they need.
build-play: deps-game
	cmake --preset play >/dev/null
	cmake --build --preset play -j $(JOBS)

run: build-play
	cd build/play/game && ./eightpuzzle

# The tests of the desktop window's two threads, and of two games on two threads of one process,
# run under ThreadSanitizer too.
TSAN_TESTS := ^window_real_window$$|^window_fullscreen_|^WindowHost|^Table/KeyboardMouseHostTest\.
TSAN_TESTS := $(TSAN_TESTS)|^window_play_by_|^SeparateRunsTest\.|^window_event_wait$$

# CTest runs one test a core (JOBS): more at a time would stretch each test's running time
# towards its limit on a machine with few cores. When tests fail, their output comes again at
# the end of the log. Usage: $(call ctest,<preset>[,<more options>]).
ctest = ctest --preset $(1) -j $(JOBS) $(2) || { tools/failed_test_output.sh build/$(1); exit 1; }

test: build-release build-asan build-tsan-window web
	$(call ctest,release)
	$(call ctest,asan)
	$(call ctest,tsan,-R '$(TSAN_TESTS)')
	$(MAKE) --no-print-directory test-web
	$(MAKE) fuzz FUZZ_SECONDS=60
	$(MAKE) --no-print-directory lint

# The code's form. Formatted: the project's C++ sources and headers as git lists them (not the
# fuzz corpora).
CLANG_FORMAT := clang-format-19
FORMATTED = git ls-files -z '*.cpp' '*.h'

format: deps-format
	$(FORMATTED) | xargs -0 -n 16 -P $(JOBS) $(CLANG_FORMAT) -i

# Lint: clang-tidy's checks (.clang-tidy) on every source the release build compiles, then the
# formatting; each names what it finds and how to mend it.
lint: tidy format-check

format-check: deps-format
	@git rev-parse --git-dir >/dev/null 2>&1 || \
	  { echo "The sources to check are those git lists: run make lint in a git checkout."; exit 1; }
	@off=$$($(FORMATTED) | xargs -0 -r -n 1 -P $(JOBS) sh -c \
	    '$(CLANG_FORMAT) --dry-run -Werror "$$0" >/dev/null 2>&1 || echo "$$0"' | sort); \
	if [ -n "$$off" ]; then \
	  echo "Not formatted as .clang-format says:"; printf '  %s\n' $$off; \
	  echo "Run 'make format' and commit the result."; exit 1; \
	fi

tidy: deps-lint
	$(call build,release)
	@echo "clang-tidy over the release build's sources"
	@run-clang-tidy-19 -p build/release -j $(JOBS) -quiet >build/release/tidy.log 2>&1 || { \
	  grep -E -A 3 '(error|warning): ' build/release/tidy.log; \
	  echo "clang-tidy found the above (whole report: build/release/tidy.log): mend the code, or"; \
	  echo "leave a check out in .clang-tidy with the reason."; exit 1; }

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

# The desktop window's two threads under ThreadSanitizer: only what its tests need (the game
# played by keys and gamepad, its pictures too), and two games run side by side.
build-tsan-window: deps
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS) --target window_guest close_window sdl_window_host_test \
	  sdl_keyboard_mouse_host_test eightpuzzle pad_game pictures scripts_separate_runs_test \
	  window_picture event_wait_on_x

# The game's figures, each the median and range of three rounds beside the machine's load (not
# part of make test): the benchmark programs (the solver's in CPU time a solve), then the real
# window under Xvfb and on Wayland.
bench: build-release
	for b in build/release/bench/bench_*; do \
	  [[ $$b == */bench_solver ]] || bench/three_rounds.sh $$b || exit; \
	done
	bench/solver_rounds.sh build/release
	bench/three_rounds.sh bench/window_responsiveness.sh build/release
	bench/three_rounds.sh bench/window_figures.sh build/release
	bench/three_rounds.sh bench/window_click_latency.sh build/release
	bench/three_rounds.sh bench/wayland_figures.sh build/release

# The page's figures in the system's browsers (not part of make test): its cost while the game
# sits idle, how soon it shows a click, the longest gaps between its frames during a search, and
# what enlarging a whole picture sharply costs its main thread.
PAGE_ENGINES ?= chromium firefox webkit
bench-page: web tests/web/node_modules
	bench/three_rounds.sh node bench/page_idle_cpu.mjs
	bench/three_rounds.sh node bench/page_click_frame.mjs $(PAGE_ENGINES)
	node bench/page_frame_gaps.mjs $(PAGE_ENGINES)
	bench/three_rounds.sh node bench/page_sharp_scale.mjs $(PAGE_ENGINES)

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
# Only what the package holds is built, in build/package, and only what that needs installed.
package: deps-package
	cmake --preset package >/dev/null
	cmake --build --preset package -j $(JOBS)
	cd build/package && cpack --config CPackConfig.cmake

# A long session (not in make test): 120,000 random inputs to the game on the headless machine
# over many virtual hours, then 10,000 input events to the desktop window under Xvfb; heap
# records, open files and resident memory must stay flat after the warm-up.
.PHONY: soak
soak: build-release
	build/release/tools/soak/soak 120000
	tools/soak/window_soak.sh build/release/game/eightpuzzle build/release/game 10000

# Many ends of the desktop game at once (not in make test, which ends 32): EXIT_PLAYERS players
# side by side, each ending EXIT_ENDS games by its close box, by Alt+F4 and by SIGTERM in turn,
# with EXIT_BUSY_LOOPS busy loops loading the machine; every end must be clean.
EXIT_PLAYERS ?= 8
EXIT_ENDS ?= 50
EXIT_BUSY_LOOPS ?= 8
.PHONY: exit-campaign
exit-campaign: build-release
	tests/sdl/many_exits_test.sh build/release/game/eightpuzzle build/release/game \
	  $(EXIT_PLAYERS) $(EXIT_ENDS) $(EXIT_BUSY_LOOPS)

# Every window and page test, several copies side by side on a busy machine, twice over (not in
# make test): STRESS_COPIES copies, STRESS_ROUNDS rounds, STRESS_BUSY busy loops beside them.
STRESS_COPIES ?= 4
STRESS_ROUNDS ?= 2
STRESS_BUSY ?= $(shell echo $$(( $$(nproc) / 2 )))

.PHONY: stress stress-window
stress: build-release web tests/web/node_modules
	tests/stress/stress.sh build/release build/stress $(STRESS_COPIES) $(STRESS_ROUNDS) \
	  $(STRESS_BUSY)

# Its window half alone, which needs no page.
stress-window: build-release
	tests/stress/stress.sh build/release build/stress $(STRESS_COPIES) $(STRESS_ROUNDS) \
	  $(STRESS_BUSY) window

# make run and make package on a fresh Debian root of release DIST (bookworm or trixie), the
# package installed in another and started from its menu entry, and with FRESH_TEST=1 make test
# there too (not in make test). The roots and the cached debootstrap tarball are in build/fresh.
DIST ?= bookworm
.PHONY: fresh-check
fresh-check: build-release deps-fresh
	JOBS=$(JOBS) tests/fresh/fresh_check.sh $(DIST) build/fresh \
	  build/release/tools/run_script/run_script $(if $(FRESH_TEST),test)

# Slips put into the lines a change adds or alters, each built and tested (not in make test):
# the change is BASE (by default the newest commit of main it holds) to HEAD (by default the work
# tree). Every mutant no test kills is listed with its line, unless tools/mutants/equivalents.txt
# says why nothing can tell it from the code. MUTANTS_JOBS cores, so others can work beside it;
# MUTANTS_ONLY mutates only the files under those paths.
MUTANTS_JOBS ?= 5
.PHONY: mutants
mutants: deps tests/web/node_modules
	tools/mutants/mutants.py $(if $(BASE),--base $(BASE)) $(if $(HEAD),--head $(HEAD)) \
	  --jobs $(MUTANTS_JOBS) $(foreach path,$(MUTANTS_ONLY),--only $(path))

# The README's picture of the game, played on the headless machine from a script.
screenshot: build-release
	build/release/tools/run_script/run_script -C build/release/game docs/screenshot.script

clean:
	rm -rf build
