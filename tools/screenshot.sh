#!/usr/bin/env bash
# Takes a screenshot of the program's main window under a virtual X server.
# usage: tools/screenshot.sh OUTPUT.png [BUILD_DIR]
# Needs xvfb and imagemagick; crops to the window when xwininfo (x11-utils) is
# there, otherwise keeps the whole screen.
set -euo pipefail
out=${1:?usage: tools/screenshot.sh OUTPUT.png [BUILD_DIR]}
build=${2:-${DEV_BUILD_DIR:-build}}
here=$(cd "$(dirname "$0")/.." && pwd)
program="$here/$build/bin/pasmir"
[ -x "$program" ] || { echo "no program at $program; build it first (./dev run or cmake --build)" >&2; exit 1; }
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac

# Runs inside the X server: start the window, give it a moment to paint,
# photograph the screen, then crop to the window's geometry.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -eu
  program=$1 out=$2
  "$program" & pid=$!
  sleep 1.5
  import -window root "$out"
  if command -v xwininfo >/dev/null 2>&1; then
    geometry=$(xwininfo -root -tree | awk "/\"Pasmir v2.0\"/ { print \$(NF-1); exit }")
    # xwininfo gives WIDTHxHEIGHT+X+Y relative to the parent; without a
    # window manager the parent is the root window.
    [ -n "$geometry" ] && mogrify -crop "$geometry" +repage "$out"
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
' shot "$program" "$out"
echo "$out"
