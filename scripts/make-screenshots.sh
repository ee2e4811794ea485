#!/usr/bin/env bash
# Regenerates the README's screenshots in docs/ with the headless program.
#   scripts/make-screenshots.sh [PATH_TO_OLT]
set -euo pipefail
cd "$(dirname "$0")/.."
olt=${1:-build/olt}
shoot() {  # NAME KEYS
  local status=0
  "$olt" --headless --keys "$2" --screenshot "docs/$1.png" || status=$?
  [ "$status" -eq 3 ] || { echo "make-screenshots: '$2' ended with $status, not 3" >&2; exit 1; }
}
mkdir -p docs
shoot title '{Wait:3000}'
shoot language-choice '{Wait:3000}{Down}'
shoot main-menu-english '{Enter}'
shoot main-menu-russian '{Left}{Enter}'
shoot main-menu-lithuanian '{Right}{Enter}'
