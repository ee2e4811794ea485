#!/usr/bin/env bash
# The web page in Debian's headless Chromium, compared frame for frame with headless runs of
# the same key scripts. `make test` builds the page and sets OLT_WEB_PAGE to its directory;
# without it the test is skipped, so a ctest run never judges a page built from older sources.
#   bash tests/browser_test.sh PATH_TO_OLT
set -euo pipefail
olt=${1:?usage: browser_test.sh PATH_TO_OLT}
root=$(cd "$(dirname "$0")/.." && pwd)
page=${OLT_WEB_PAGE:-}
if [ -z "$page" ]; then
  echo "browser_test: skipped: OLT_WEB_PAGE is not set (make test builds the page and sets it)"
  exit 77
fi
if [ ! -f "$page/olt.wasm" ]; then
  echo "browser_test: no built page in $page (make web builds it)" >&2
  exit 1
fi
if [ ! -d "$root/web/node_modules/playwright-core" ]; then
  echo "browser_test: playwright-core is not installed (cd web && npm ci)" >&2
  exit 1
fi
exec node "$root/web/browser_test.mjs" \
  --page "$page" --olt "$olt" --out "$PWD/browser_test_frames"
