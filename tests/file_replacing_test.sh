#!/usr/bin/env bash
# What a write puts where: a name of the program's own stream is written into that stream, a
# rename never breaks what a plain write keeps (links, owner, a file mounted on its own), two
# files of one run are never one file, a dangling link is made as a shell's > makes it, names as
# long as the system allows are written, the bytes are on the disk before the rename, and no
# temporary file outlives a signal.
set -u
olt=$(realpath "${1:?usage: file_replacing_test.sh PATH_TO_OLT}")
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
chmod 755 "$tmp"
cd "$tmp" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
keys='{Enter}'
run() { "$olt" --headless --keys "$keys" "$@"; }
is_png() { [ "$(od -An -c -N4 "$1" 2>/dev/null | tr -d ' ')" = "211PNG" ]; }
no_temporaries() {  # WHERE FOLDER
  local left
  left=$(find "$2" -name '.*' ! -name . ! -name .. 2>/dev/null)
  [ -z "$left" ] || fail "$1 left temporary files: $left"
}

# The program's own streams, named: what the shell wrote before and after stays.
{ echo header; run --text /dev/stdout; echo "rc=$?"; echo footer; } >log.txt 2>&1
[ "$(head -1 log.txt)" = header ] && [ "$(tail -2 log.txt | tr '\n' ' ')" = "rc=3 footer " ] &&
  grep -qx "> TRANSLATION" log.txt || fail "--text /dev/stdout into a log: $(cat log.txt)"
echo earlier >append.txt
{ run --text /dev/stdout; echo "rc=$?"; } >>append.txt
[ "$(head -1 append.txt)" = earlier ] && [ "$(tail -1 append.txt)" = rc=3 ] ||
  fail "--text /dev/stdout appended to a file: $(cat append.txt)"
echo earlier >build.log
{ run --text /dev/stderr; echo "rc=$?" >&2; } 2>>build.log
[ "$(head -1 build.log)" = earlier ] && [ "$(tail -1 build.log)" = rc=3 ] &&
  grep -qx "> TRANSLATION" build.log || fail "--text /dev/stderr into 2>>: $(cat build.log)"
printf 'PNG follows\n' >shot.log
{ run --screenshot /dev/stdout; } >>shot.log
[ "$(head -c 11 shot.log)" = "PNG follows" ] && [ "$(tail -c +13 shot.log | od -An -c -N4 | tr -d ' ')" = "211PNG" ] ||
  fail "--screenshot /dev/stdout appended to a file lost what was there"
echo kept >fd.log
{ run --text /dev/fd/3; echo "rc=$?" >&3; } 3>>fd.log
[ "$(head -1 fd.log)" = kept ] && [ "$(tail -1 fd.log)" = rc=3 ] ||
  fail "--text /dev/fd/3 opened for appending: $(cat fd.log)"
# The file stdout goes to, by its own name.
echo before >same.log
{ echo header; run --text same.log; } >>same.log
[ "$(head -2 same.log | tr '\n' ' ')" = "before header " ] ||
  fail "--text naming the file stdout appends to: $(cat same.log)"

# The program's own stream under other names is written into the stream, as > writes it.
for name in /dev/./stdout //dev/stdout /proc/thread-self/fd/1 /proc/self/fd/1; do
  run --text "$name" 2>err | cat >piped.txt
  status=${PIPESTATUS[0]}
  [ "$status" -eq 3 ] && grep -qx "> TRANSLATION" piped.txt ||
    fail "--text $name into a pipe: status $status, said '$(cat err)'"
done
# A file that takes bytes but cannot be synced has them: the run succeeds.
run --text /proc/self/comm 2>err
[ $? -eq 3 ] || fail "--text /proc/self/comm: $(cat err)"
# A file that refuses what is written fails for the reason a shell's > gives.
shell_said=$( (printf x >/proc/version) 2>&1)
run --text /proc/version 2>err
status=$?
[ "$status" -eq 4 ] && [ "$(sed 's/.*: //' err)" = "$(printf '%s' "$shell_said" | sed 's/.*: //')" ] ||
  fail "--text /proc/version: status $status, said '$(cat err)' where > says '$shell_said'"

# Two of one run's files that are one file: refused before anything is written.
printf '{Enter}' >s.keys
for files in "--screenshot one --text one" "--keys-file s.keys --text s.keys" \
  "--keys-file s.keys --screenshot ./s.keys" "--screenshot two --text two"; do
  # shellcheck disable=SC2086
  if [[ $files == --keys-file* ]]; then "$olt" --headless $files 2>err; else run $files 2>err; fi
  status=$?
  [ "$status" -eq 2 ] && grep -q "are the same file" err ||
    fail "'$files': status $status, said '$(cat err)'"
done
[ "$(cat s.keys)" = '{Enter}' ] || fail "the key script was replaced: $(cat s.keys)"
[ ! -e one ] && [ ! -e two ] || fail "a file was written although the run was refused"
ln -s s.keys keys-link
"$olt" --headless --keys-file keys-link --text s.keys 2>err
[ $? -eq 2 ] || fail "a key file through a link and its target as --text: $(cat err)"
run --screenshot /dev/null --text /dev/null 2>err
[ $? -eq 3 ] || fail "/dev/null named twice is refused: $(cat err)"

# A dangling link makes the file it names, here or in another folder; the link stays.
ln -s target.png link.png
mkdir tgt sub
ln -s ../tgt/shot.png sub/l.png
for link in link.png sub/l.png; do
  run --screenshot "$link" 2>err
  [ $? -eq 3 ] && [ -L "$link" ] && is_png "$link" || fail "a dangling link $link: $(cat err)"
done
is_png target.png && is_png tgt/shot.png || fail "the files the dangling links name were not made"

# A hard link keeps its name on the new picture.
printf old >hard.png
ln hard.png other-name.png
run --screenshot hard.png
is_png other-name.png || fail "a hard link to the screenshot keeps the old picture"
[ "$(stat -c %h hard.png)" -eq 2 ] || fail "the screenshot lost its hard link"

source "$here/support/as_nobody.sh"
if [ "$(id -u)" -eq 0 ]; then
  nobody_olt=$(program_for_nobody "$olt" "$tmp") || fail "the user nobody cannot run $olt"
  # A root run keeps another user's file that user's.
  printf old >theirs.png
  chown 65534:65534 theirs.png
  run --screenshot theirs.png
  [ "$(stat -c %u:%g theirs.png)" = 65534:65534 ] && is_png theirs.png ||
    fail "a root run took over another user's file: $(stat -c %u:%g theirs.png)"
  # A file one may write, in a folder one may not, is written as > writes it.
  mkdir locked
  printf old >locked/open.png
  chmod 666 locked/open.png
  chmod 755 locked
  "${as_nobody[@]}" "$nobody_olt" --headless --keys "$keys" --screenshot locked/open.png 2>err
  [ $? -eq 3 ] && is_png locked/open.png ||
    fail "a writable file in a folder one may not write: $(cat err)"
  # A read-only file stays as it was, as with >.
  mkdir mine
  chown 65534:65534 mine
  printf keep >mine/keep.txt
  chown 65534:65534 mine/keep.txt
  chmod 444 mine/keep.txt
  for option in --text --screenshot; do
    "${as_nobody[@]}" "$nobody_olt" --headless --keys "$keys" "$option" mine/keep.txt 2>err
    status=$?
    [ "$status" -eq 4 ] && [ "$(cat mine/keep.txt)" = keep ] &&
      grep -qF "olt: cannot write 'mine/keep.txt': Permission denied" err ||
      fail "$option over a read-only file: status $status, '$(cat err)', holds $(head -c 20 mine/keep.txt)"
  done
  no_temporaries "a refused read-only file" mine
else
  echo "skipped: another user's file, a locked folder, a read-only file (not root)"
fi

# Another user's link in a shared folder is refused where the system protects such links, as
# > refuses it (fs.protected_symlinks, Debian's default), whether the file behind it is
# replaced or written in place.
if [ "$(id -u)" -eq 0 ] && [ "$(cat /proc/sys/fs/protected_symlinks 2>/dev/null)" = 1 ]; then
  mkdir -m 1777 shared-tmp
  printf victim >root-victim.txt
  ln -s "$tmp/root-victim.txt" shared-tmp/link.txt
  chown -h 65534:65534 shared-tmp/link.txt
  run --text shared-tmp/link.txt 2>err
  status=$?
  [ "$status" -eq 4 ] && grep -qF "Permission denied" err && [ "$(cat root-victim.txt)" = victim ] ||
    fail "another user's link in a sticky folder: status $status, said '$(cat err)', the file holds $(head -c 20 root-victim.txt)"
else
  echo "skipped: another user's link in a shared folder (needs root and fs.protected_symlinks = 1)"
fi

# A file mounted on its own, as a container's -v out.png:/out.png mounts it.
if unshare -m true 2>/dev/null; then
  mkdir mounted
  printf old >outside.png
  printf old >mounted/out.png
  unshare -m bash -c 'mount --bind "$1" "$2" || exit 99
    "$3" --headless --keys "{Enter}" --screenshot "$2" 2>"$4/err"; echo $? >"$4/status"' \
    - "$tmp/outside.png" "$tmp/mounted/out.png" "$olt" "$tmp"
  if [ "$(cat status)" = 99 ]; then
    echo "skipped: a bind-mounted file (cannot bind-mount)"
  else
    [ "$(cat status)" = 3 ] && is_png outside.png ||
      fail "a bind-mounted file: status $(cat status), said '$(cat err)'"
  fi
else
  echo "skipped: a bind-mounted file (cannot make a mount namespace)"
fi

# A file replaced keeps its ACL and its extended attributes, and a new file gets what the
# folder's default ACL gives it, as with >.
if setfacl -m u:nobody:rw s.keys 2>/dev/null && setfattr -n user.olt -v 1 s.keys 2>/dev/null; then
  printf old >acl.txt
  chmod 640 acl.txt
  setfacl -m u:nobody:rw acl.txt
  setfattr -n user.comment -v "kept" acl.txt
  before=$(getfacl -c acl.txt 2>/dev/null)
  run --text acl.txt 2>err
  [ $? -eq 3 ] && grep -qx "> TRANSLATION" acl.txt || fail "a file with an ACL: $(cat err)"
  [ "$(getfacl -c acl.txt 2>/dev/null)" = "$before" ] ||
    fail "the ACL changed: $(getfacl -c acl.txt 2>/dev/null | tr '\n' ' ') was $(echo "$before" | tr '\n' ' ')"
  [ "$(getfattr --only-values -n user.comment acl.txt 2>/dev/null)" = kept ] ||
    fail "the extended attribute user.comment was dropped"
  mkdir shared
  setfacl -d -m u::rw,g::rw,o::- shared
  (umask 022; run --text shared/new.txt; printf x >shared/by-shell.txt)
  [ "$(stat -c %a shared/new.txt)" = "$(stat -c %a shared/by-shell.txt)" ] &&
    [ "$(getfacl -c shared/new.txt 2>/dev/null)" = "$(getfacl -c shared/by-shell.txt 2>/dev/null)" ] ||
    fail "a new file in a folder with a default ACL: mode $(stat -c %a shared/new.txt), > gives $(stat -c %a shared/by-shell.txt)"
  # A file that had no ACL gets none from the folder's default when it is replaced.
  printf old >plain.txt
  chmod 604 plain.txt
  mv plain.txt shared/plain.txt
  before=$(getfacl -c shared/plain.txt 2>/dev/null)
  run --text shared/plain.txt
  [ "$(getfacl -c shared/plain.txt 2>/dev/null)" = "$before" ] ||
    fail "a replaced file without an ACL took the folder's default: $(getfacl -c shared/plain.txt | tr '\n' ' ')"
  no_temporaries "ACLs" "$tmp/shared"
else
  echo "skipped: ACLs and extended attributes (setfacl and setfattr missing, or the file system has none)"
fi

# Names as long as the system takes: 255 bytes, and a path of 4,094.
long=$(printf 'n%.0s' $(seq 251)).png
run --screenshot "$long" 2>err
[ $? -eq 3 ] && is_png "$long" || fail "a name of 255 bytes: $(cat err)"
deep=$tmp
while [ $((${#deep} + 256)) -lt 4080 ]; do
  deep=$deep/$(printf 'd%.0s' $(seq 200))
done
mkdir -p "$deep"
name=$(printf 'p%.0s' $(seq $((4094 - ${#deep} - 1))))
run --screenshot "$deep/$name" 2>err
[ $? -eq 3 ] && is_png "$deep/$name" || fail "a path of 4,094 bytes: $(cat err | head -c 200)"
no_temporaries "long names" "$tmp"

# A file larger than ulimit -f allows is a failed write, told; the other file is written.
(ulimit -f 1; run --screenshot big.png --text small.txt 2>err; echo $? >status)
[ "$(cat status)" = 4 ] && grep -qF "olt: cannot write 'big.png': File too large" err &&
  grep -qx "> TRANSLATION" small.txt || fail "ulimit -f 1: status $(cat status), said '$(cat err)'"
[ ! -e big.png ] || fail "ulimit -f 1 left part of a screenshot"
no_temporaries "ulimit -f" "$tmp"

# The calls that put a file in place, watched where the program's libraries let a library in
# before them (a sanitizer's runtime must come first).
calls=${OLT_FILE_CALLS:-}
if [ -n "$calls" ] && ! ldd "$olt" 2>/dev/null | grep -q 'lib[at]san'; then
  rm -f calls.log
  LD_PRELOAD=$calls OLT_FILE_CALLS_LOG=$tmp/calls.log run --screenshot synced.png
  [ "$(tr '\n' ' ' <calls.log)" = "fsync rename fsync " ] ||
    fail "the picture is not on the disk before its rename and the folder after: $(tr '\n' ' ' <calls.log)"
  mkdir signalled
  for signal in HUP INT QUIT TERM USR1 USR2 PIPE ALRM; do
    number=$(kill -l "$signal")
    printf old >signalled/x.png
    env --default-signal LD_PRELOAD="$calls" OLT_RAISE_AT_RENAME="$number" \
      "$olt" --headless --keys "$keys" --screenshot signalled/x.png 2>err
    status=$?
    [ "$status" -eq $((128 + number)) ] || fail "SIG$signal during the write: status $status"
    [ "$(cat signalled/x.png)" = old ] || fail "SIG$signal during the write damaged the file"
    no_temporaries "SIG$signal during the write" signalled
  done
  # A racer puts a link to another file in place of the one checked, between the checks and
  # the opening: what the link leads to is left as it was.
  for how in "a file with two links" "a link to a file with two links"; do
    rm -rf race && mkdir race
    printf victim >race/victim.txt
    printf old >race/t.txt
    ln race/t.txt race/t-other.txt
    ln -s victim.txt race/swap
    name=race/t.txt
    if [ "$how" = "a link to a file with two links" ]; then
      ln -s t.txt race/l.txt
      name=race/l.txt
    fi
    LD_PRELOAD=$calls OLT_SWAP_AT_OPEN=$name OLT_SWAP_WITH=race/swap run --text "$name" 2>err
    status=$?
    [ "$(cat race/victim.txt)" = victim ] ||
      fail "$how, swapped for a link after its checks: the link's target was written"
    [ "$status" -eq 4 ] && grep -qF "cannot write '$name': the file changed while it was opened" err ||
      fail "$how, swapped for a link: status $status, said '$(cat err)'"
  done
else
  echo "skipped: the calls that put a file in place (no preload library, or a sanitized build)"
fi

echo "$failures failed"
[ "$failures" -eq 0 ]
