#!/usr/bin/env bash
# Run by CPack once it has written olt_*.deb and olt-dbgsym_*.ddeb: each is unpacked and built
# again with dpkg-deb as Debian's own tools would have made it.
#   olt: without the postinst and postrm that CPack adds for any library under /usr/lib (the
#        window modules are private, so ldconfig has nothing to do and `apt remove` must leave
#        no configuration behind), the compilers' .comment section stripped as dh_strip does;
#   olt-dbgsym: md5sums with the files' own paths (CPack writes its staging folder's), and the
#        fields that mark it a debug-symbols package of olt, its documentation folder olt's.
# dpkg-deb takes the archive times from SOURCE_DATE_EPOCH, so equal inputs give equal bytes.
#   finish_debs.sh PACKAGE...
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for package in "$@"; do
  root=$work/$(basename "$package")
  dpkg-deb -R "$package" "$root"
  case "$package" in
    *.ddeb)
      ids=$(find "$root/usr/lib/debug/.build-id" -name '*.debug' | sed 's|.*/\(..\)/\(.*\)\.debug$|\1\2|' | sort | tr '\n' ' ')
      sed -i '/^\(Section\|Priority\|Auto-Built-Package\|Build-Ids\):/d; /^$/d' "$root/DEBIAN/control"
      {
        echo "Section: debug"
        echo "Priority: optional"
        echo "Auto-Built-Package: debug-symbols"
        echo "Build-Ids: ${ids% }"
      } >>"$root/DEBIAN/control"
      # Its documentation is olt's, as dh_strip links it.
      mkdir -p "$root/usr/share/doc"
      ln -sfn olt "$root/usr/share/doc/olt-dbgsym"
      ;;
    *.deb)
      rm -f "$root/DEBIAN/postinst" "$root/DEBIAN/postrm"
      while IFS= read -r elf; do
        objcopy --remove-section=.comment "$elf"
      done < <(find "$root/usr" -type f \( -name '*.so' -o -path '*/bin/*' \) | sort)
      ;;
  esac
  (cd "$root" && find usr -type f | LC_ALL=C sort | xargs -d '\n' md5sum) >"$root/DEBIAN/md5sums"
  dpkg-deb --root-owner-group -b "$root" "$package" >/dev/null
done
