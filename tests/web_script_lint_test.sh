#!/usr/bin/env bash
# The web page's script, its screen reader and the browser test, as the formatter and the
# linter that web/package-lock.json pins read them: formatted, and without a lint error.
#   bash tests/web_script_lint_test.sh [PATH_TO_OLT]
set -u
web=$(cd "$(dirname "$0")/../web" && pwd)
bin=$web/node_modules/.bin
if [ ! -x "$bin/prettier" ] || [ ! -x "$bin/eslint" ]; then
  echo "web_script_lint_test: prettier and eslint are not installed (scripts/install-npm-deps.sh)" >&2
  exit 1
fi
cd "$web" || exit 1
failures=0
"$bin/prettier" --check --log-level warn . || {
  echo "FAIL: not formatted (cd web && npx prettier --write .)"
  failures=$((failures + 1))
}
"$bin/eslint" --max-warnings 0 . || {
  echo "FAIL: lint errors"
  failures=$((failures + 1))
}
[ "$failures" -eq 0 ]
