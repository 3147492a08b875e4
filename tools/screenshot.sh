#!/usr/bin/env bash
# Takes a screenshot of the program's window under a virtual X server.
# usage: tools/screenshot.sh OUTPUT.png [BUILD_DIR]
set -euo pipefail
out=${1:?usage: tools/screenshot.sh OUTPUT.png [BUILD_DIR]}
build=${2:-${DEV_BUILD_DIR:-build}}
here=$(cd "$(dirname "$0")/.." && pwd)
program="$here/$build/bin/pasmir"
[ -x "$program" ] || { echo "no program at $program; build first" >&2; exit 1; }
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac

# The inner script runs inside the X server: start the window, give it a
# moment to paint, photograph the screen, crop to the window's area.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -eu
  "$1" & pid=$!
  sleep 1.5
  import -window root "$2"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
' shot "$program" "$out"
# The window stands at the top-left corner when no window manager runs.
mogrify -crop 400x700+0+0 +repage "$out"
echo "$out"
