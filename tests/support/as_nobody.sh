# Root may read and write any file whatever its mode, so the checks of permissions run the
# program as the user nobody (setpriv, util-linux) when the test runs as root.
# Source this file; then "${as_nobody[@]}" "$(program_for_nobody OLT DIR)" ... runs it so.
# shellcheck shell=bash
as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)

# The program itself when nobody may run it, else a copy of it in DIR (a folder nobody may
# enter: a build inside a home folder is closed to other users). Fails when neither runs.
program_for_nobody() {  # OLT DIR
  if "${as_nobody[@]}" "$1" --version >/dev/null 2>&1; then
    echo "$1"
    return 0
  fi
  cp "$1" "$2/olt-for-nobody" && chmod 755 "$2/olt-for-nobody" &&
    "${as_nobody[@]}" "$2/olt-for-nobody" --version >/dev/null 2>&1 &&
    echo "$2/olt-for-nobody"
}
