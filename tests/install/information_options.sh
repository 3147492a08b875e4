#!/usr/bin/env bash
# --help and --version answer on standard output and exit 0 with no display at
# all (no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM): the window toolkit
# is never started for them. A write error is reported and fails.
set -euo pipefail
program=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

no_display() { env -i PATH=/usr/bin:/bin HOME="$work" "$@"; }

# The control: without these options the same environment cannot open the window,
# so a pass below means the toolkit was never started.
if no_display timeout 60 "$program" >"$work/out" 2>"$work/err"; then
  fail "the program started without a display; this test could not tell anything"
fi

check() {  # $1: expected first line; the rest: arguments
  local expected=$1; shift
  local status=0
  no_display timeout 60 "$program" "$@" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 0 ] || fail "$* exited $status: $(cat "$work/err")"
  [ ! -s "$work/err" ] || fail "$* wrote to standard error: $(cat "$work/err")"
  [ "$(head -n 1 "$work/out")" = "$expected" ] || fail "$* printed: $(head -n 3 "$work/out")"
  echo "ok: $* -> $expected"
}
check "Usage: pasmir [--help | --version] [Qt options]" --help
check "pasmir $version" --version
check "pasmir $version" -platform xcb --version

status=0
no_display "$program" --version >/dev/full 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "--version into a full device exited $status"
grep -q "cannot write to standard output" "$work/err" || fail "no message for the write error"
echo "ok: a write error exits 1 with a message"
