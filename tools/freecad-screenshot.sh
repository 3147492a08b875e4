#!/usr/bin/env bash
# The README's picture of the FreeCAD add-on: FreeCAD's window under a virtual
# X server, a TechDraw page with a dimension toleranced H7 and the add-on's
# dialog on a second one (tests/freecad/screenshot.py), the screen saved.
# usage: tools/freecad-screenshot.sh OUTPUT.png [BUILD_DIR]
# (the README's: tools/freecad-screenshot.sh docs/freecad/addon-dialog.png; docs/screenshots
# holds only what tools/readme-screenshots.sh draws)
# Needs xvfb and freecad-python3 (./dev test installs both) and the built module.
set -euo pipefail
out=${1:?usage: tools/freecad-screenshot.sh OUTPUT.png [BUILD_DIR]}
build=${2:-${DEV_BUILD_DIR:-build}}
here=$(cd "$(dirname "$0")/.." && pwd)
module_dir=$(cd "$here/$build/python-stage/lib/python3/dist-packages" && pwd)
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/.local/share/FreeCAD/Mod"
ln -s "$here/freecad/Pasmir" "$work/home/.local/share/FreeCAD/Mod/Pasmir"
ln -s "$module_dir" "$work/home/.local/share/FreeCAD/Mod/pasmir-build"
cd "$work"
HOME=$work/home PASMIR_SCREENSHOT=$out QTWEBENGINE_DISABLE_SANDBOX=1 PYTHONDONTWRITEBYTECODE=1 \
  timeout 120 xvfb-run -a -s "-screen 0 1280x860x24" freecad "$here/tests/freecad/screenshot.py" >"$work/log" 2>&1 \
  || { cat "$work/log" >&2; exit 1; }
echo "$out"
