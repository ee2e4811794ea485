#!/usr/bin/env bash
# Installs, from Debian's packages, whatever olt needs that this machine lacks.
#   scripts/install-deps.sh run    what `make run` needs: compiler, CMake, SDL2, Xlib and MIT-SHM, libpng, the
#                                  console fonts, stb_image_write (the PNG encoder), libdecor's
#                                  cairo plugin (title bars on Wayland)
#   scripts/install-deps.sh test   the above, plus GoogleTest, Google Benchmark, Xvfb, xdotool, xprop,
#                                  ImageMagick, evilwm, setxkbmap and xwininfo (keyboard layouts, screens), xclip
#                                  (the clipboard tests), acl and attr (the file tests' ACLs and
#                                  extended attributes), weston and wl-clipboard (the Wayland
#                                  tests), openbox, xfwm4 and wmctrl (the window manager tests),
#                                  clang (fuzzing), stress-ng (make test-under-load), clang-format (the
#                                  format check), the package group, and
#                                  what bench/run needs: the Damage extension's headers, strace, xcalc
#                                  (the peer it measures, with its bitmaps and fonts) and Python
#   scripts/install-deps.sh package  what `make package` and its checks need: dpkg-shlibdeps,
#                                  dpkg-buildflags, file, lintian, hardening-check (devscripts),
#                                  desktop-file-validate, appstreamcli, groff, git (the
#                                  reproducible build's clean clones and make dist), xz, and
#                                  dpkg-buildpackage's debhelper, build-essential and fakeroot,
#                                  autopkgtest for the source package's tests
#   scripts/install-deps.sh web    Emscripten, Chromium, Node.js and brotli for the browser build and its test
#   scripts/install-deps.sh windows  mingw-w64 for the Windows build, stb_image_write and zlib for
#                                  mingw (its deflate), unzip and zip for the zip's fixed order
#                                  and times
#   scripts/install-deps.sh windows-test  Wine (with its server) and unzip for the Windows tests;
#                                  GoogleTest's sources for the cross-built unit suite
#   scripts/install-deps.sh bench  what `make bench` needs: the run group, Xvfb, xdotool,
#                                  ImageMagick, the Damage extension's headers, strace, xcalc
#                                  (the peer it measures, with its bitmaps and fonts) and Python
#   scripts/install-deps.sh fuzz   what `make fuzz` needs: the run group and clang with its
#                                  fuzzing runtime
# Several groups may be named at once. Only missing packages are installed; nothing is asked.
set -euo pipefail

run_pkgs=(g++ make cmake pkg-config libsdl2-dev libx11-dev libxext-dev libpng-dev zlib1g-dev
  libstb-dev console-data libdecor-0-plugin-1-cairo)
test_pkgs=(libgtest-dev libbenchmark-dev xvfb xdotool x11-utils imagemagick evilwm clang libclang-rt-14-dev
  clang-format x11-xkb-utils xkb-data xclip stress-ng acl attr nodejs weston wl-clipboard openbox
  xfwm4 wmctrl)
web_pkgs=(emscripten chromium firefox-esr nodejs brotli)
windows_pkgs=(g++-mingw-w64-x86-64-posix mingw-w64-tools libstb-dev libz-mingw-w64-dev zip unzip)
windows_test_pkgs=(wine64 googletest unzip)
package_pkgs=(dpkg-dev file lintian devscripts desktop-file-utils appstream groff-base git
  build-essential debhelper fakeroot autopkgtest xz-utils
  python3-debian)
bench_pkgs=(libxdamage-dev x11-apps xbitmaps xfonts-base python3 strace)
bench_window_pkgs=(xvfb xdotool imagemagick)
fuzz_pkgs=(clang libclang-rt-14-dev)

wanted=()
for group in "${@:-run}"; do
  case "$group" in
    run) wanted+=("${run_pkgs[@]}") ;;
    test) wanted+=("${run_pkgs[@]}" "${test_pkgs[@]}" "${package_pkgs[@]}" "${bench_pkgs[@]}") ;;
    package) wanted+=("${run_pkgs[@]}" "${package_pkgs[@]}") ;;
    web) wanted+=("${web_pkgs[@]}") ;;
    windows) wanted+=("${windows_pkgs[@]}") ;;
    windows-test) wanted+=("${windows_test_pkgs[@]}") ;;
    bench) wanted+=("${run_pkgs[@]}" "${bench_pkgs[@]}" "${bench_window_pkgs[@]}") ;;
    fuzz) wanted+=("${run_pkgs[@]}" "${fuzz_pkgs[@]}") ;;
    *) echo "install-deps: unknown group '$group' (run, test, package, web, windows, windows-test, bench or fuzz)" >&2; exit 2 ;;
  esac
done

missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
# npm may come bundled with a Node.js that was not installed from Debian's nodejs package.
if [[ " ${wanted[*]} " == *" nodejs "* ]] && ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi
[ ${#missing[@]} -eq 0 ] && exit 0

# Drop duplicates while keeping the order.
readarray -t missing < <(printf '%s\n' "${missing[@]}" | awk '!seen[$0]++')
echo "install-deps: installing ${missing[*]}"

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "install-deps: need root or sudo to install ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
apt_opts=(-y -q -o DPkg::Lock::Timeout=600 --no-install-recommends)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=600 update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install "${apt_opts[@]}" "${missing[@]}"
