#!/usr/bin/env bash
# The web page's frame cases in Debian's Firefox ESR (puppeteer-core over WebDriver BiDi),
# compared frame for frame with headless runs of the same key scripts, beside the Chromium run.
# `make test` builds the page and sets OLT_WEB_PAGE to its directory; without it the test is
# skipped, so a ctest run never judges a page built from older sources.
#   bash tests/firefox_test.sh PATH_TO_OLT
set -euo pipefail
olt=${1:?usage: firefox_test.sh PATH_TO_OLT}
root=$(cd "$(dirname "$0")/.." && pwd)
page=${OLT_WEB_PAGE:-}
if [ -z "$page" ]; then
  echo "firefox_test: skipped: OLT_WEB_PAGE is not set (make test builds the page and sets it)"
  exit 77
fi
if [ ! -f "$page/olt.wasm" ]; then
  echo "firefox_test: no built page in $page (make web builds it)" >&2
  exit 1
fi
if [ ! -x "${OLT_FIREFOX:-/usr/bin/firefox-esr}" ]; then
  echo "firefox_test: firefox-esr is not installed (scripts/install-deps.sh web)" >&2
  exit 1
fi
if [ ! -d "$root/web/node_modules/puppeteer-core" ]; then
  echo "firefox_test: puppeteer-core is not installed (scripts/install-npm-deps.sh)" >&2
  exit 1
fi
exec node "$root/web/firefox_test.mjs" \
  --page "$page" --olt "$olt" --out "$PWD/firefox_test_frames"
