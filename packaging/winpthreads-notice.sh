#!/usr/bin/env bash
# The notice of winpthreads, which mingw-w64 links into olt.exe: its paragraphs of Debian's
# copyright file for mingw-w64 (the library's sources and headers; not its tests, which are
# not linked in) and the texts of the licences they name, as one plain-text file.
#   winpthreads-notice.sh [COPYRIGHT_FILE]   (default: mingw-w64-x86-64-dev's)
set -euo pipefail
copyright=${1:-/usr/share/doc/mingw-w64-x86-64-dev/copyright}
[ -r "$copyright" ] || { echo "winpthreads-notice: cannot read $copyright (mingw-w64-x86-64-dev)" >&2; exit 1; }
cat <<'TEXT'
olt.exe contains the POSIX threads library winpthreads of the mingw-w64 project, linked in
statically by the compiler. Its copyright and licence, as Debian's mingw-w64 packages state
them:

TEXT
notice=$(awk 'BEGIN { RS = ""; ORS = "\n\n" }
  /^Files:[^\n]*winpthreads\// && !/tests_pthread/ {
    print
    n = split($0, lines, "\n")
    for (i = 1; i <= n; i++) if (lines[i] ~ /^License: /) named[substr(lines[i], 10)] = 1
    next
  }
  { paragraphs[++count] = $0 }
  END {
    for (i = 1; i <= count; i++) {
      split(paragraphs[i], first, "\n")
      if (first[1] ~ /^License: / && (substr(first[1], 10) in named)) print paragraphs[i]
    }
  }' "$copyright")
grep -q 'winpthreads' <<<"$notice" || { echo "winpthreads-notice: no winpthreads paragraph in $copyright" >&2; exit 1; }
printf '%s\n' "$notice"
