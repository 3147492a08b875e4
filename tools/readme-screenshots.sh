#!/usr/bin/env bash
# Draws the README's screenshots on Qt's offscreen platform (no display needed):
# the same build draws byte-identical files, and the test readme_screenshots
# fails while a committed picture is not what this draws.
# usage: tools/readme-screenshots.sh [BUILD_DIR]   (writes docs/screenshots/*.png)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${DEV_BUILD_DIR:-build}}
case "$build" in /*) ;; *) build="$here/$build" ;; esac
tool="$build/bin/readme_screenshots"
[ -x "$tool" ] || { echo "no $tool; build the project first (./dev test)" >&2; exit 1; }
mkdir -p "$here/docs/screenshots"
QT_QPA_PLATFORM=offscreen "$tool" "$here/docs/screenshots"
