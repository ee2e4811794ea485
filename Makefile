# The two commands of the README: `make run` and `make test`. Both install what is missing.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

.PHONY: help run test check build program deps test-deps lint-deps clean web web-deps web-test-deps windows windows-deps
.PHONY: install uninstall
# The web page (index.html, olt.js, olt.wasm) goes to $(WEB_BUILD)/page.
WEB_BUILD ?= build-web
WEB_PAGE = $(abspath $(WEB_BUILD))/page

# Only the program and its window modules are built before the window opens; the tests and
# benchmarks wait for `make check` and `make test`.
run: deps program
	$(BUILD)/olt $(ARGS)

# What the suite is told of the other builds: the page and the Windows build.
SUITE_ENV = OLT_WEB_PAGE=$(WEB_PAGE) OLT_WINDOWS_BUILD=$(abspath $(WIN_BUILD))
test: test-deps build web web-test-deps windows
	cd $(BUILD) && $(SUITE_ENV) ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory -j 2 --output-sync=target test-sanitize fuzz-smoke

# The same suite with every core kept busy by stress-ng and twice as many tests at once as
# cores: what a loaded machine would make of a test that only passes on an idle one.
.PHONY: test-under-load
test-under-load: test-deps build web web-test-deps windows
	$(SUITE_ENV) scripts/test-under-load.sh $(BUILD)

# The inner loop: build, then the unit and screen tests, the quick checks of the tree and the
# program's own command-line tests (seconds in all).
check: test-deps build lint-deps
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L '^(unit|screen|lint|program)$$'

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DOLT_BUILD_TESTS=ON -DOLT_BUILD_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)

# A first configuration by any target but check, test and build leaves the tests and the
# micro-benchmarks out, so that it needs none of their packages (GoogleTest, Google Benchmark);
# `make build` brings them in.
LEAN_CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release \
  $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DOLT_BUILD_TESTS=OFF -DOLT_BUILD_BENCH=OFF)
program:
	$(LEAN_CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target olt

# What the cross builds take from the native one: the glyph tables, the icons, the named keys.
.PHONY: native-tables
native-tables:
	$(LEAN_CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target olt_draw olt_icons olt_program_codes_script

# Copies what the package holds under PREFIX (the program finds its modules in ../lib/olt).
# sudo only when not root and PREFIX is not writable.
PREFIX ?= /usr/local
INSTALL_AS = $(if $(filter 0,$(shell id -u)),,$(if $(shell t='$(DESTDIR)$(PREFIX)'; \
  while [ ! -e "$$t" ]; do t=$$(dirname "$$t"); done; [ -w "$$t" ] || echo no),sudo))
install: deps program
	cmake --build $(BUILD) -j $(JOBS) --target olt olt_installed_files
	$(INSTALL_AS) cmake --install $(BUILD) --prefix $(PREFIX)

uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo 'make uninstall: no $(BUILD)/install_manifest.txt (make install writes it)' >&2; exit 2; }
	$(INSTALL_AS) xargs -d '\n' rm -f -- <$(BUILD)/install_manifest.txt

deps:
	scripts/install-deps.sh run

test-deps:
	scripts/install-deps.sh test

# The cross build takes the glyph tables, the icons and the program's codes for the page's
# script that the native build made.
web: web-deps native-tables
	scripts/install-npm-deps.sh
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
# The unit suite's olt_tests.exe is built for `make test` only (WIN_TESTS=ON).
WIN_BUILD ?= build-win
WIN_TESTS ?= OFF
test test-under-load: WIN_TESTS = ON
windows: windows-deps native-tables
	cmake -S . -B $(WIN_BUILD) -DCMAKE_BUILD_TYPE=Release -DOLT_BUILD_TESTS=$(WIN_TESTS) \
	  -DCMAKE_TOOLCHAIN_FILE=$(abspath cmake/mingw-w64-x86_64.cmake) \
	  -DOLT_GENERATED_FONTS=$(abspath $(BUILD))/generated/fonts.cpp \
	  -DOLT_NATIVE_ICONS=$(abspath $(BUILD))/packaging/icons
	cmake --build $(WIN_BUILD) -j $(JOBS)
	cd $(WIN_BUILD) && cpack -G ZIP -B $(abspath $(WIN_BUILD)) >/dev/null
	@ls $(WIN_BUILD)/olt.exe $(WIN_BUILD)/olt-*-win64.zip

windows-deps:
	scripts/install-deps.sh run windows $(if $(filter ON,$(WIN_TESTS)),windows-test)

clean:
	rm -rf $(BUILD) $(WEB_BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(WIN_BUILD) $(DEB_BUILD)

# Extras: the Debian package, and the screenshots in docs/screens.
.PHONY: package package-deps docs
# Writes $(BUILD)/olt_<version>_<arch>.deb, installing to /usr, and olt-dbgsym_<version>_<arch>.ddeb.
# The archives' times are the last commit's, so that every build of a commit gives the same bytes.
package: package-deps program
	SOURCE_DATE_EPOCH=$$(scripts/source-date-epoch.sh) cmake --build $(BUILD) --target package

package-deps:
	scripts/install-deps.sh package

# $(BUILD)/olt-<version>.tar.xz: the last commit's source, the same bytes from any clone.
.PHONY: dist deb
dist:
	scripts/make-dist.sh $(BUILD)

# The Debian source package and its binaries, built by dpkg-buildpackage from the tarball of
# `make dist` as the upstream tarball, in $(DEB_BUILD).
DEB_BUILD ?= build-deb
deb: package-deps
	scripts/make-deb.sh $(BUILD) $(DEB_BUILD)

# Every screen in every language, from headless runs of the program.
docs: deps program
	scripts/make-docs.sh $(BUILD)/olt docs/screens

# The benchmarks: figures beside xcalc, medians of several runs (bench/run --help).
# BENCH_ARGS go to bench/run (--runs N).
.PHONY: bench
bench:
	scripts/install-deps.sh bench
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DOLT_BUILD_BENCH=ON \
	  $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DOLT_BUILD_TESTS=OFF)
	cmake --build $(BUILD) -j $(JOBS) --target olt olt_window olt_window_x11 bench_programs
	bench/run --build $(BUILD) $(BENCH_ARGS)

# olt.exe under Wine beside the GDI probe and the Linux program (bench/windows_run).
.PHONY: bench-windows
bench-windows: WIN_TESTS = ON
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

# The whole CTest suite, built with ASan and UBSan (the browser test checks the page, the
# package tests the package and the targets test fresh clones, not this build).
test-sanitize: test-deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOLT_SANITIZE=ON
	$(OWN_JOBS) $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS) -LE '^(package|targets)$$'

fuzz-build:
	scripts/install-deps.sh fuzz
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

# `make help` names every .PHONY target (tests/make_targets_test.sh checks it).
help:
	@echo 'make run        install what is missing, build the program alone (build/olt), open it'
	@echo '                (ARGS=... passes options)'
	@echo 'make test       everything below built, then every test'
	@echo 'make test-under-load  the same suite with every core kept busy (stress-ng), twice the'
	@echo '                cores'"'"' tests at once'
	@echo 'make check      build, then the unit, screen and command-line tests and the quick'
	@echo '                checks, in seconds'
	@echo 'make build      the program, the tests and the benchmarks, in build/'
	@echo 'make program    the program and its window modules only'
	@echo 'make native-tables  the glyph tables, icons and named keys the cross builds take'
	@echo 'make install    build/olt, its modules, manual page, desktop entry and icons under PREFIX'
	@echo '                (default /usr/local; DESTDIR is honoured); sudo only when needed'
	@echo 'make uninstall  remove what make install put under PREFIX'
	@echo 'make package    the quick Debian package: build/olt_<version>_<arch>.deb and its .ddeb'
	@echo 'make dist       the source tarball build/olt-<version>.tar.xz, from git archive'
	@echo 'make deb        the Debian source package and its binaries by dpkg-buildpackage,'
	@echo '                in build-deb/'
	@echo 'make docs       every screenshot in docs/screens, from headless runs'
	@echo 'make web        the web page, in build-web/page'
	@echo 'make windows    olt.exe and olt-<version>-win64.zip, in build-win/'
	@echo 'make bench      the benchmarks (bench/run --help)'
	@echo 'make bench-windows  olt.exe under Wine beside the Linux program'
	@echo 'make test-sanitize  the suite under ASan and UBSan, in build-sanitize/'
	@echo 'make fuzz       the fuzz targets for FUZZ_SECONDS (fuzz-build: only build them;'
	@echo '                fuzz-smoke: a bounded pass)'
	@echo 'make soak       the soak test'
	@echo 'make deps       install what make run needs (test-deps, lint-deps, package-deps,'
	@echo '                web-deps, web-test-deps, windows-deps: what the others need)'
	@echo 'make native-tables  what the cross builds take from the native one'
	@echo 'make clean      remove every build folder'
	@echo 'make help       this list'
