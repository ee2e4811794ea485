# Root may read and write any file whatever its mode, so the checks of permissions run the
# program as another user (setpriv, util-linux) when the test runs as root.
# Source this file; then "${as_nobody[@]}" "$(program_for_nobody OLT DIR)" ... runs it as
# nobody. A limit counted by user (ulimit -u) wants a user no other test runs as: as_own_user.
# shellcheck shell=bash
as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
# A user id of this test's own (no account has it), the same for the whole test.
own_uid=$((40000 + $$ % 20000))
as_own_user=(setpriv --reuid="$own_uid" --regid="$own_uid" --clear-groups)

# The program itself when the user (nobody by default) may reach it as a shell does, else a copy
# of it and of its window modules in DIR, a folder that user may enter (a build inside a folder
# closed to other users is out of their reach). Fails when neither runs.
program_for_nobody() {  # OLT DIR [USER_COMMAND...]
  local olt=$1 dir=$2 module
  shift 2
  local as=("${@:-${as_nobody[@]}}")
  if "${as[@]}" test -x "$olt" && "${as[@]}" "$olt" --version >/dev/null 2>&1; then
    echo "$olt"
    return 0
  fi
  mkdir -p "$dir/for-another-user" && chmod 755 "$dir" "$dir/for-another-user" || return 1
  cp "$olt" "$dir/for-another-user/olt" || return 1
  for module in "$(dirname "$olt")"/olt-window*.so; do
    [ -f "$module" ] && cp "$module" "$dir/for-another-user/"
  done
  "${as[@]}" "$dir/for-another-user/olt" --version >/dev/null 2>&1 && echo "$dir/for-another-user/olt"
}
