# The two commands of the README: `make run` and `make test`. Both install what is missing.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

.PHONY: run test check build program deps test-deps lint-deps clean web web-deps web-test-deps windows windows-deps
# The web page (index.html, olt.js, olt.wasm) goes to $(WEB_BUILD)/page.
WEB_BUILD ?= build-web
WEB_PAGE = $(abspath $(WEB_BUILD))/page

# Only the program and its window modules are built before the window opens; the tests and
# benchmarks wait for `make check` and `make test`.
run: deps program
	$(BUILD)/olt $(ARGS)

test: test-deps build web web-test-deps windows
	cd $(BUILD) && OLT_WEB_PAGE=$(WEB_PAGE) OLT_WINDOWS_BUILD=$(abspath $(WIN_BUILD)) \
	  ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory -j 2 --output-sync=target test-sanitize fuzz-smoke

# The inner loop: build, then the unit and screen tests and the quick checks of the tree.
check: test-deps build lint-deps
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L '^(unit|screen|lint)$$'

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DOLT_BUILD_TESTS=ON -DOLT_BUILD_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)

# A first build for the program alone leaves the tests out of the configuration too, so that it
# needs none of their packages (GoogleTest, Google Benchmark); `make build` brings them in.
program:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release \
	  $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DOLT_BUILD_TESTS=OFF -DOLT_BUILD_BENCH=OFF)
	cmake --build $(BUILD) -j $(JOBS) --target olt

deps:
	scripts/install-deps.sh run

test-deps:
	scripts/install-deps.sh test

# The cross build takes the glyph tables, the icons and the program's codes for the page's
# script that the native build made.
web: web-deps build
	emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DOLT_GENERATED_FONTS=$(abspath $(BUILD))/generated/fonts.cpp \
	  -DOLT_NATIVE_ICONS=$(abspath $(BUILD))/packaging/icons \
	  -DOLT_PROGRAM_CODES=$(abspath $(BUILD))/generated/program_codes.js
	cmake --build $(WEB_BUILD) -j $(JOBS)

web-deps:
	scripts/install-deps.sh run web

# playwright-core for the browser test, as the lock file pins it.
web-test-deps: web-deps
	scripts/install-npm-deps.sh

# The formatter and the linter of the page's script (the same lock file), for `make check`.
lint-deps: test-deps
	scripts/install-npm-deps.sh

# olt.exe and olt-<version>-win64.zip for 64-bit Windows, cross-built with mingw-w64.
WIN_BUILD ?= build-win
windows: windows-deps build
	cmake -S . -B $(WIN_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=$(abspath cmake/mingw-w64-x86_64.cmake) \
	  -DOLT_GENERATED_FONTS=$(abspath $(BUILD))/generated/fonts.cpp \
	  -DOLT_NATIVE_ICONS=$(abspath $(BUILD))/packaging/icons
	cmake --build $(WIN_BUILD) -j $(JOBS)
	cd $(WIN_BUILD) && cpack -G ZIP -B $(abspath $(WIN_BUILD)) >/dev/null
	@ls $(WIN_BUILD)/olt.exe $(WIN_BUILD)/olt-*-win64.zip

windows-deps:
	scripts/install-deps.sh run windows

clean:
	rm -rf $(BUILD) $(WEB_BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(WIN_BUILD)

# Extras: the Debian package, and the screenshots in docs/screens.
.PHONY: package package-deps docs
# Writes $(BUILD)/olt_<version>_<arch>.deb, installing to /usr, and olt-dbgsym_<version>_<arch>.ddeb.
# The archives' times are the last commit's, so that every build of a commit gives the same bytes.
package: package-deps program
	SOURCE_DATE_EPOCH=$$(scripts/source-date-epoch.sh) cmake --build $(BUILD) --target package

package-deps:
	scripts/install-deps.sh package

# Every screen in every language, from headless runs of the program.
docs: deps program
	scripts/make-docs.sh $(BUILD)/olt docs/screens

# The benchmarks: figures beside xcalc, medians of several runs (bench/run --help).
.PHONY: bench
bench: test-deps build
	bench/run --build $(BUILD)

# olt.exe under Wine beside the GDI probe and the Linux program (bench/windows_run).
.PHONY: bench-windows
bench-windows: test-deps windows
	bench/windows_run --build $(BUILD) --win-build $(WIN_BUILD)

# --- Robustness: the suite under sanitizers, the fuzz target, the soak ----------------------
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 300
# The two builds run side by side, each with its own jobs (not the outer make's jobserver).
OWN_JOBS = MAKEFLAGS= cmake --build
SANITIZE_ENV = UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$(abspath tests/sanitize/lsan.supp)

.PHONY: test-sanitize fuzz-build fuzz-smoke fuzz soak

# The whole CTest suite, built with ASan and UBSan (the browser test checks the page and the
# package tests the package, not this).
test-sanitize: test-deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOLT_SANITIZE=ON
	$(OWN_JOBS) $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS) -LE '^package$$'

fuzz-build: test-deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DOLT_FUZZ=ON -DOLT_BUILD_TESTS=OFF -DOLT_BUILD_BENCH=OFF
	$(OWN_JOBS) $(FUZZ_BUILD) -j $(JOBS) --target program_fuzzer key_script_fuzzer fuzz_seeds
	$(FUZZ_BUILD)/fuzz_seeds tests/fuzz/corpus $(FUZZ_BUILD)/seeds

# A bounded pass for the test suite; `make fuzz` runs for FUZZ_SECONDS.
fuzz-smoke: fuzz-build
	tests/fuzz/fuzz.sh $(FUZZ_BUILD) smoke

fuzz: fuzz-build
	tests/fuzz/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

soak: build
	tests/soak/soak.sh $(BUILD)/olt_soak
