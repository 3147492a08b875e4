#!/usr/bin/env bash
# Makes the README's screenshots under a virtual X server (needs xvfb).
# usage: tools/readme-screenshots.sh [BUILD_DIR]   (writes docs/screenshots/*.png)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${DEV_BUILD_DIR:-build}}
case "$build" in /*) ;; *) build="$here/$build" ;; esac
tool="$build/bin/readme_screenshots"
[ -x "$tool" ] || { echo "no $tool; build the project first (./dev test)" >&2; exit 1; }
mkdir -p "$here/docs/screenshots"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$tool" "$here/docs/screenshots"
