#!/usr/bin/env bash
# What ./dev says when it has packages to install, with stand-ins for id, sudo,
# dpkg-query and apt-get: every package counts as missing, and apt-get notes
# its environment and fails, so that ./dev stops before it builds anything.
# It says "Installing missing Debian packages" only when it installs; a user
# whom sudo refuses is told what to do; apt-get runs without questions.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
command -v script >/dev/null || fail "script (util-linux) is missing"

mkdir -p "$work/bin" "$work/tree"
cp "$source_dir/dev" "$work/tree/dev"
cat >"$work/bin/id" <<'STUB'
#!/bin/sh
case "$1" in -u) echo "${FAKE_UID:-1000}";; -un) echo alice;; *) echo "uid=${FAKE_UID:-1000}(alice)";; esac
STUB
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/sh
[ "$1" = update ] && exit 0
echo "DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-unset}" >>"$FAKE_LOG"
exit 1
STUB
# FAKE_SUDO: nopasswd (lets in without a password), refused (not in sudoers).
cat >"$work/bin/sudo" <<'STUB'
#!/bin/sh
if [ "$1" = -n ]; then [ "$FAKE_SUDO" = nopasswd ]; exit $?; fi
if [ "$1" = -v ]; then
  [ "$FAKE_SUDO" = refused ] || exit 0
  echo "alice is not in the sudoers file.  This incident will be reported." >&2
  exit 1
fi
[ "$FAKE_SUDO" = refused ] && exit 1
exec "$@"
STUB
chmod +x "$work"/bin/*

# $1: the case; $2: "tty" to run on a terminal; the rest: environment.
run() {
  local name=$1 terminal=$2; shift 2
  : >"$work/log"
  local status=0
  local command="env PATH=$work/bin:/usr/bin:/bin FAKE_LOG=$work/log $* $work/tree/dev run"
  if [ "$terminal" = tty ]; then
    script -qec "$command" /dev/null </dev/null >"$work/out" 2>&1 || status=$?
  else
    $command </dev/null >"$work/out" 2>&1 || status=$?
  fi
  [ "$status" -ne 0 ] || fail "$name: ./dev went on"
  echo "== $name"
  sed 's/^/  /' "$work/out"
}
said() { grep -q -- "$1" "$work/out" || fail "$case: does not say \"$1\""; }
not_said() { ! grep -q -- "$1" "$work/out" || fail "$case: says \"$1\""; }
before() {  # $1 comes before $2
  local a b
  a=$(grep -n -- "$1" "$work/out" | head -n 1 | cut -d: -f1)
  b=$(grep -n -- "$2" "$work/out" | head -n 1 | cut -d: -f1)
  [ -n "$a" ] && [ -n "$b" ] && [ "$a" -lt "$b" ] || fail "$case: \"$1\" does not come before \"$2\""
}
installed_quietly() { grep -qx "DEBIAN_FRONTEND=noninteractive" "$work/log" || fail "$case: apt-get ran with $(cat "$work/log")"; }

case="no terminal"; run "$case" notty FAKE_SUDO=password
said "Missing Debian packages: build-essential"; said "no terminal to ask for the sudo password"
before "Missing Debian packages" "Cannot install them here"; not_said "Installing missing"

case="not in sudoers"; run "$case" tty FAKE_SUDO=refused
said "sudo does not let alice install packages"; said "su -c 'apt-get update && apt-get install"
said "adduser alice sudo"; not_said "Installing missing"; not_said "not in the sudoers file"

case="no sudo"; rm "$work/bin/sudo.off" 2>/dev/null || true
mv "$work/bin/sudo" "$work/bin/sudo.off"; run "$case" notty
said "not root and no sudo"; not_said "Installing missing"; mv "$work/bin/sudo.off" "$work/bin/sudo"

case="password-free sudo"; run "$case" notty FAKE_SUDO=nopasswd
said "Installing missing Debian packages: build-essential"; installed_quietly

case="sudo on a terminal"; run "$case" tty FAKE_SUDO=password
said "Installing missing Debian packages"; installed_quietly

case="root"; run "$case" notty FAKE_UID=0
said "Installing missing Debian packages"; installed_quietly
echo "ok"
