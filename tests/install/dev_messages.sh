#!/usr/bin/env bash
# What ./dev says when it has packages to install, run against stand-ins only:
# PATH is a directory holding fakes of id, sudo, dpkg-query and apt-get and
# links to the few harmless programs ./dev runs before it installs (bash,
# env, grep, dirname), so no case can reach the real sudo or apt-get. Every
# package counts as missing, and apt-get notes its environment and fails, so
# that ./dev stops before it builds anything. It says what it installs, and
# why, before sudo asks for a password; "Installing missing Debian packages"
# only when it installs; a user whom sudo refuses is told what to do; apt-get
# runs without questions. The cases with a terminal need a pseudo-terminal
# (script, util-linux); where none can be made they are skipped (exit 77,
# with the reason), after the others have run.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$work/bin" "$work/tree"
cp "$source_dir/dev" "$work/tree/dev"
for tool in bash env grep dirname; do
  real=$(command -v "$tool") || fail "$tool is missing"
  ln -s "$real" "$work/bin/$tool"
done
cat >"$work/bin/id" <<'STUB'
#!/bin/bash
case "$1" in -u) echo "${FAKE_UID:-1000}";; -un) echo alice;; *) echo "uid=${FAKE_UID:-1000}(alice)";; esac
STUB
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/bash
exit 1
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/bash
[ "$1" = update ] && exit 0
echo "DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-unset} $*" >>"$FAKE_LOG"
exit 1
STUB
# FAKE_SUDO: password (asks for it), nopasswd (lets in without one),
# refused (not in sudoers).
cat >"$work/bin/sudo" <<'STUB'
#!/bin/bash
if [ "$1" = -n ]; then [ "$FAKE_SUDO" = nopasswd ]; exit $?; fi
if [ "$1" = -v ]; then
  # Real sudo asks on the terminal itself, whatever standard error is.
  [ "$FAKE_SUDO" = password ] && echo "[sudo] password for alice: " >/dev/tty
  [ "$FAKE_SUDO" = refused ] || exit 0
  echo "alice is not in the sudoers file.  This incident will be reported." >&2
  exit 1
fi
[ "$FAKE_SUDO" = refused ] && exit 1
exec "$@"
STUB
chmod +x "$work"/bin/*
# Nothing on this PATH reaches the real tools.
for tool in sudo apt-get dpkg-query id; do
  [ "$(PATH=$work/bin command -v "$tool")" = "$work/bin/$tool" ] && [ ! -L "$work/bin/$tool" ] \
    || fail "$tool on the test's PATH is not its fake"
done

terminal=yes
script_path=$(command -v script || true)
if [ -z "$script_path" ]; then
  terminal="script (util-linux) is not installed"
elif ! "$script_path" -qec true /dev/null </dev/null >/dev/null 2>&1; then
  terminal="no pseudo-terminal can be made here"
fi

# $1: the case; $2: "tty" to run on a terminal; the rest: environment.
run() {
  local name=$1 how=$2; shift 2
  : >"$work/log"
  local status=0
  local command="env -i PATH=$work/bin HOME=$work FAKE_LOG=$work/log $* $work/tree/dev run"
  if [ "$how" = tty ]; then
    "$script_path" -qec "$command" /dev/null </dev/null >"$work/out" 2>&1 || status=$?
  else
    $command </dev/null >"$work/out" 2>&1 || status=$?
  fi
  [ "$status" -ne 0 ] || fail "$name: ./dev went on"
  echo "== $name"
  sed 's/^/  /' "$work/out"
}
said() { grep -qF -- "$1" "$work/out" || fail "$case: does not say \"$1\""; }
not_said() { ! grep -qF -- "$1" "$work/out" || fail "$case: says \"$1\""; }
before() {  # $1 comes before $2
  local a b
  a=$(grep -nF -- "$1" "$work/out" | head -n 1 | cut -d: -f1 || true)
  b=$(grep -nF -- "$2" "$work/out" | head -n 1 | cut -d: -f1 || true)
  [ -n "$a" ] && [ -n "$b" ] && [ "$a" -lt "$b" ] || fail "$case: \"$1\" does not come before \"$2\""
}
installed_quietly() {
  grep -q "^DEBIAN_FRONTEND=noninteractive install -y --no-install-recommends build-essential" "$work/log" \
    || fail "$case: apt-get ran with $(cat "$work/log")"
}

case="no terminal"; run "$case" notty FAKE_SUDO=password
said "Missing Debian packages: build-essential"; said "no terminal to ask for the sudo password"
before "Missing Debian packages" "Cannot install them here"; not_said "Installing missing"

case="no sudo"; mv "$work/bin/sudo" "$work/sudo.off"; run "$case" notty
said "Missing Debian packages: build-essential"; said "not root and no sudo"; not_said "Installing missing"; mv "$work/sudo.off" "$work/bin/sudo"

case="password-free sudo"; run "$case" notty FAKE_SUDO=nopasswd
said "Installing missing Debian packages"; installed_quietly

case="root"; run "$case" notty FAKE_UID=0
said "Installing missing Debian packages"; installed_quietly

if [ "$terminal" != yes ]; then
  echo "SKIP: the cases on a terminal (sudo asking for a password, a user sudo refuses): $terminal"
  exit 77
fi

case="not in sudoers"; run "$case" tty FAKE_SUDO=refused
said "sudo does not let alice install packages"; said "su -c 'apt-get update && apt-get install -y --no-install-recommends build-essential"
said "adduser alice sudo"; not_said "not in the sudoers file"

case="sudo on a terminal"; run "$case" tty FAKE_SUDO=password
said "Installing missing Debian packages"; installed_quietly
# What is installed, and why, comes before the password prompt.
before "Installing missing Debian packages" "[sudo] password for alice"
before "needs them to build and start the program" "[sudo] password for alice"
echo "ok"
