#!/usr/bin/env bash
# Run by CPack once it has written olt_*.deb and olt-dbgsym_*.ddeb: each is unpacked and built
# again as dh (debian/rules) builds it, so that `make package` and dpkg-buildpackage make the
# same files:
#   olt: the control file by dpkg-gencontrol from debian/control and debian/changelog, with the
#        dependencies dpkg-shlibdeps finds, split as debian/rules splits them (the SDL window's
#        libraries recommended, the rest depended on); without the postinst and postrm that
#        CPack adds for any library under /usr/lib (the window modules are private, so ldconfig
#        has nothing to do and `apt remove` must leave no configuration behind); the
#        compilers' .comment section stripped as dh_strip does; lintian's overrides;
#   olt-dbgsym: the control file dh_gencontrol gives a debug-symbols package of olt, md5sums
#        with the files' own paths (CPack writes its staging folder's), its documentation
#        folder olt's.
# Every folder 0755 and every file 0644 but the program's 0755, as dh_fixperms leaves them,
# whatever the umask of the build. dpkg-deb takes the archive times from SOURCE_DATE_EPOCH, so
# equal inputs give equal bytes.
#   finish_debs.sh SOURCE_DIR PACKAGE...
set -euo pipefail
source_dir=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The modes dh_fixperms sets, over the whole tree, the control folder included.
fix_modes() {  # ROOT
  find "$1" -type d -exec chmod 0755 {} +
  find "$1" -type f -exec chmod 0644 {} +
  if [ -d "$1/usr/bin" ]; then find "$1/usr/bin" -type f -exec chmod 0755 {} +; fi
}

# dpkg-shlibdeps and dpkg-gencontrol read debian/control and debian/changelog from here.
cd "$source_dir"
for package in "$@"; do
  root=$work/$(basename "$package")
  dpkg-deb -R "$package" "$root"
  case "$package" in
    *.ddeb)
      ids=$(find "$root/usr/lib/debug/.build-id" -name '*.debug' | sed 's|.*/\(..\)/\(.*\)\.debug$|\1\2|' | LC_ALL=C sort | tr '\n' ' ')
      # Its documentation is olt's, as dh_strip links it.
      mkdir -p "$root/usr/share/doc"
      ln -sfn olt "$root/usr/share/doc/olt-dbgsym"
      fix_modes "$root"
      rm -f "$root/DEBIAN/control"
      dpkg-gencontrol -polt -P"$root" -f"$work/files" -Vmisc:Depends= -Vshlibs:Depends= \
        -Vshlibs:Recommends= -UPre-Depends \
        -URecommends -USuggests -UEnhances -UProvides -UEssential -UConflicts \
        -DPriority=optional -UHomepage -UImportant -UBuilt-Using \
        -DAuto-Built-Package=debug-symbols -UProtected -DPackage=olt-dbgsym \
        "-DDepends=olt (= \${binary:Version})" "-DDescription=debug symbols for olt" \
        "-DBuild-Ids=${ids% }" -DSection=debug -UMulti-Arch -UReplaces -UBreaks
      ;;
    *.deb)
      rm -f "$root/DEBIAN/postinst" "$root/DEBIAN/postrm" "$root/DEBIAN/control"
      # lintian's overrides, where dh_lintian puts them.
      install -D -m 0644 debian/olt.lintian-overrides "$root/usr/share/lintian/overrides/olt"
      while IFS= read -r elf; do
        objcopy --remove-section=.comment "$elf"
      done < <(find "$root/usr" -type f \( -name '*.so' -o -path '*/bin/*' \) | LC_ALL=C sort)
      fix_modes "$root"
      dpkg-shlibdeps -T"$work/olt.substvars" -dRecommends -e"$root/usr/lib/olt/olt-window.so" \
        -dDepends -e"$root/usr/bin/olt" -e"$root/usr/lib/olt/olt-window-x11.so" 2>"$work/shlibdeps.log" ||
        { cat "$work/shlibdeps.log" >&2; exit 1; }
      dpkg-gencontrol -polt -P"$root" -T"$work/olt.substvars" -f"$work/files" -Vmisc:Depends=
      ;;
  esac
  (cd "$root" && find usr -type f | LC_ALL=C sort | xargs -d '\n' md5sum) >"$root/DEBIAN/md5sums"
  fix_modes "$root"
  dpkg-deb --root-owner-group -b "$root" "$package" >/dev/null
done
