#!/usr/bin/env bash
# The desktop entry passes desktop-file-validate, sits in the calculators' menu, and starts the
# program that the install puts on the PATH, with the icon that it installs.
set -u
olt=${1:?usage: desktop_entry_test.sh PATH_TO_OLT}
entry=$(dirname "$0")/../packaging/olt.desktop
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
key() { sed -n "s/^$1=//p" "$entry"; }
[ "$(key Categories)" = "Utility;Calculator;" ] || fail "Categories is '$(key Categories)'"
[ "$(key Exec)" = "$(basename "$olt")" ] || fail "Exec '$(key Exec)' is not the installed program"
[ "$(key Icon)" = "$(basename "$olt")" ] || fail "Icon '$(key Icon)' is not the installed icon's name"
[ "$(key Terminal)" = "false" ] || fail "the program opens its own window, not a terminal"
# In the languages the program speaks: the name as the window titles it, the comment translated.
for lang in ru lt; do
  [ "$(key "Name\\[$lang\\]")" = "OLT" ] || fail "Name[$lang] is '$(key "Name\\[$lang\\]")'"
  comment=$(key "Comment\\[$lang\\]")
  [ -n "$comment" ] && [ "$comment" != "$(key Comment)" ] || fail "Comment[$lang] is '$comment'"
done
[ "$failures" -eq 0 ]
