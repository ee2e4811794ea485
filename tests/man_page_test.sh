#!/usr/bin/env bash
# The manual page renders without a warning, and says what `olt --help` says: the same long
# options, the same exit statuses, the same named keys of a key script, the same version.
set -u
olt=$(realpath "${1:?usage: man_page_test.sh PATH_TO_OLT}")
page=$(dirname "$olt")/packaging/olt.1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

[ -f "$page" ] || { echo "FAIL: no manual page at $page"; exit 1; }
groff -man -ww -z "$page" 2>"$tmp/warnings"
[ -s "$tmp/warnings" ] && { cat "$tmp/warnings"; fail "groff warns about the manual page"; }

# Plain text, without the overstrikes of bold and underlined words.
groff -man -Tutf8 -P-cbou "$page" 2>/dev/null >"$tmp/page"
"$olt" --help >"$tmp/help"

# The text of one section: from its heading up to the next heading.
section() { awk -v name="$1" '/^[A-Z]/ {inside = ($0 == name)} inside' "$tmp/page"; }
words() { grep -oE -- "$1" | sort -u; }

section OPTIONS | words '--[a-z][a-z-]*' >"$tmp/page-options"
words '--[a-z][a-z-]*' <"$tmp/help" >"$tmp/help-options"
diff -u "$tmp/help-options" "$tmp/page-options" >"$tmp/diff" ||
  { cat "$tmp/diff"; fail "the options differ between --help (-) and the manual page (+)"; }
[ -s "$tmp/help-options" ] || fail "no options found in --help"

# The statuses are the numbers that open the lines of --help's exit-status block.
sed -n '/^Exit status:/,/^$/p' "$tmp/help" | words '^ +[0-9]+ ' | tr -d ' ' | sort -u \
  >"$tmp/help-statuses"
section 'EXIT STATUS' | words '^ +[0-9]+( |$)' | tr -d ' ' | sort -u >"$tmp/page-statuses"
diff -u "$tmp/help-statuses" "$tmp/page-statuses" >"$tmp/diff" ||
  { cat "$tmp/diff"; fail "the exit statuses differ between --help (-) and the manual page (+)"; }
[ -s "$tmp/help-statuses" ] || fail "no exit statuses found in --help"

# Named keys of a key script, ranges such as {F1}..{F12} by their two ends.
section 'KEY SCRIPTS' | words '\{[A-Za-z0-9-]+(:MS)?\}' >"$tmp/page-keys"
sed -n '/^Key scripts/,/^$/p' "$tmp/help" | words '\{[A-Za-z0-9-]+(:MS)?\}' >"$tmp/help-keys"
diff -u "$tmp/help-keys" "$tmp/page-keys" >"$tmp/diff" ||
  { cat "$tmp/diff"; fail "the key-script keys differ between --help (-) and the manual page (+)"; }

version=$("$olt" --version | sed -n 's/^olt //p')
grep -qF "olt $version" "$tmp/page" || fail "the manual page does not say version $version"
for heading in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS 'KEY SCRIPTS' 'EXIT STATUS' FILES EXAMPLES; do
  grep -qxF "$heading" "$tmp/page" || fail "the manual page has no $heading section"
done

# Each example of a headless run ends with the status the page gives it.
section EXAMPLES | sed -n 's/^ *\(olt --headless.*\)$/\1/p' >"$tmp/examples"
[ -s "$tmp/examples" ] || fail "the manual page has no headless example"
while read -r example; do
  (cd "$tmp" && eval "\"$olt\" ${example#olt }" >/dev/null 2>&1)
  status=$?
  [ "$status" -eq 0 ] || [ "$status" -eq 3 ] || fail "'$example' ended with $status"
done <"$tmp/examples"


# FILES names every window module the build makes, and where the program looks for them.
modules=$(cd "$(dirname "$olt")" && ls olt-window*.so 2>/dev/null)
[ -n "$modules" ] || fail "no window module beside $olt"
for module in $modules; do
  section FILES | grep -qF "/$module" || fail "FILES does not name $module"
done
section FILES | grep -qF ../lib/olt || fail "FILES does not say the modules are looked for in ../lib/olt"
[ "$failures" -eq 0 ]
