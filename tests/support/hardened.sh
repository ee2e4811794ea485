#!/usr/bin/env bash
# Succeeds when the ELF files given are hardened as dpkg-buildflags' hardening=+all asks, and
# prints hardening-check's report when they are not.
# - Control-flow protection is not asked for: Debian 12's C start files carry no IBT/SHSTK note,
#   so no program linked there can claim it, although it is compiled in.
# - _FORTIFY_SOURCE: a file gets checked variants only of the calls whose buffer sizes the
#   compiler knows, so a file with no such call shows none although it was built with it;
#   hardening-check reports that file as unprotected. Every file must pass the other checks,
#   and at least one must show checked calls, which proves the flag was in the build.
#   hardened.sh FILE...
set -u
report=$(hardening-check --nocfprotection --nofortify "$@" 2>&1) || { echo "$report"; exit 1; }
full=$(hardening-check --nocfprotection "$@" 2>&1)
grep -q 'Fortify Source functions: yes' <<<"$full" ||
  { echo "$full"; echo "no file shows a checked call: _FORTIFY_SOURCE was not in the build"; exit 1; }
