#!/usr/bin/env bash
# Runs the window's Wayland check ($1) on a headless weston of its own: its own
# runtime directory and socket, so neither a desktop session nor another run
# of the suite is touched, and no display or user session is needed (root is
# fine). weston and qt6-wayland are test packages: a missing one fails.
set -euo pipefail
check=$1
fail() { echo "FAIL: $*"; exit 1; }
command -v weston >/dev/null || fail "weston is not installed (./dev test installs it)"
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
  fail "Qt's Wayland platform is not installed (package qt6-wayland)"

runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=pasmir-test-$$
weston_pid=
finish() {
  if [ -n "$weston_pid" ]; then kill "$weston_pid" 2>/dev/null || true; wait "$weston_pid" 2>/dev/null || true; fi
  rm -rf "$runtime"
}
trap finish EXIT

env -u WAYLAND_DISPLAY -u DISPLAY XDG_RUNTIME_DIR="$runtime" \
  weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --width=1024 --height=600 \
  >"$runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 1 200); do
  [ -S "$runtime/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || { cat "$runtime/weston.log"; fail "weston ended at start"; }
  sleep 0.05
done
[ -S "$runtime/$socket" ] || { cat "$runtime/weston.log"; fail "weston made no socket in 10 s"; }

env -u DISPLAY -u QT_SCALE_FACTOR XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
  timeout 120 "$check"
