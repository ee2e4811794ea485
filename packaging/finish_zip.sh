#!/usr/bin/env bash
# Run by CPack once it has written the Windows zip: the zip is written again with its members in
# name order, every one dated SOURCE_DATE_EPOCH (the last commit's time when it is not set),
# files 0644 and the programs (olt.exe, olt.com) 0755, and no extra fields (no owners, no further times), so that two
# builds of a commit give the same bytes whatever the umask or time zone. The strip that CPack
# ran wrote the time of the day into each program's header (olt.exe's and olt.com's); stripped
# again with SOURCE_DATE_EPOCH set, the header carries that time instead.
#   finish_zip.sh SOURCE_DIR STRIP ZIP...
set -euo pipefail
source_dir=$1
strip=$2
shift 2
epoch=${SOURCE_DATE_EPOCH:-$("$source_dir/scripts/source-date-epoch.sh")}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for zip in "$@"; do
  rm -rf "$work/members"
  mkdir "$work/members"
  unzip -q "$zip" -d "$work/members"
  while IFS= read -r program; do
    SOURCE_DATE_EPOCH=$epoch "$strip" "$program"
  done < <(find "$work/members" -type f \( -iname '*.exe' -o -iname '*.com' \))
  find "$work/members" -type d -exec chmod 0755 {} +
  find "$work/members" -type f -exec chmod 0644 {} +
  find "$work/members" -type f \( -iname '*.exe' -o -iname '*.com' \) -exec chmod 0755 {} +
  find "$work/members" -exec touch -h -d "@$epoch" {} +
  rm -f "$work/new.zip"
  (cd "$work/members" && find . -type f | sed 's|^\./||' | LC_ALL=C sort |
    TZ=UTC zip -X -D -q -9 "$work/new.zip" -@)
  mv "$work/new.zip" "$zip"
done
