#!/usr/bin/env bash
# With no display of any kind the program says so in one line and exits with
# status 1: no abort (status 134), no core file, none of Qt's plugin messages.
# Each case is an environment in which no platform can start.
set -euo pipefail
program=$1
work=$(mktemp -d)
chmod 700 "$work"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
expected="pasmir: no display to open the window on: neither an X server (DISPLAY) nor a Wayland compositor (WAYLAND_DISPLAY, with the package qt6-wayland) can be reached"

cases=(
  ""                                                    # nothing set: Qt's default platform
  "DISPLAY=:97"                                         # an X display nobody serves
  "QT_QPA_PLATFORM=xcb DISPLAY=:97"
  "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=pasmir-nobody"  # a compositor that is not there
  "XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=pasmir-nobody"
  "QT_QPA_PLATFORM=wayland;xcb WAYLAND_DISPLAY=pasmir-nobody DISPLAY=:97"
  "QT_QPA_PLATFORM=no-such-platform"                    # a plugin that does not exist
)
for environment in "${cases[@]}"; do
  mkdir -p "$work/cwd"
  status=0
  # shellcheck disable=SC2086  # the case is a list of assignments
  (cd "$work/cwd" && ulimit -c unlimited 2>/dev/null || true
   env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$work" $environment \
     timeout 60 "$program" >"$work/out" 2>"$work/err") || status=$?
  [ "$status" -eq 1 ] || fail "[$environment] exit status $status: $(head -c 600 "$work/err")"
  [ "$(cat "$work/err")" = "$expected" ] || fail "[$environment] standard error: $(head -c 600 "$work/err")"
  [ ! -s "$work/out" ] || fail "[$environment] wrote to standard output: $(head -c 200 "$work/out")"
  [ -z "$(ls "$work/cwd")" ] || fail "[$environment] left files: $(ls "$work/cwd")"
  echo "ok: [$environment] -> status 1, one line"
done
