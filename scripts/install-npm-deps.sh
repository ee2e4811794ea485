#!/usr/bin/env bash
# Installs the web page's npm packages into web/node_modules, exactly as web/package-lock.json
# pins them, unless they are already installed from that lock file: the browser tests'
# (playwright-core, axe-core, puppeteer-core for Firefox) and the formatter and linter of the
# page's script (prettier, eslint). Node.js and npm come from `scripts/install-deps.sh test` (or `web`).
set -euo pipefail
web="$(cd "$(dirname "$0")/../web" && pwd)"
installed="$web/node_modules/.package-lock.json"
if [ -f "$installed" ] && [ "$installed" -nt "$web/package-lock.json" ] &&
   [ "$installed" -nt "$web/package.json" ]; then
  exit 0
fi
command -v npm >/dev/null 2>&1 || { echo "install-npm-deps: npm is missing (scripts/install-deps.sh web)" >&2; exit 1; }
echo "install-npm-deps: npm ci in web/"
cd "$web" && npm ci --no-audit --no-fund
