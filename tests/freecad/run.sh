#!/usr/bin/env bash
# Runs a suite of tests/freecad in real FreeCAD with the add-on installed as a
# user installs it by hand: the add-on's folder (freecad/Pasmir, or the one a
# package installs) in the user Mod folder of a home of its own.
# usage: run.sh SUITE ADD_ON_DIR MODULE_DIR [hidden]
# (hidden: the module pasmir cannot be imported, the figures come from
# pasmir-calc on PATH; the window's suite imports it before any test can hide it); PASMIR_CALC names the built pasmir-calc.
set -euo pipefail
suite=$1 add_on=$2 module_dir=$3 mode=${4:-module}
here=$(cd "$(dirname "$0")" && pwd)
command -v freecadcmd >/dev/null || { echo "FAIL: freecadcmd is missing (./dev test installs freecad-python3)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/.local/share/FreeCAD/Mod"
ln -s "$add_on" "$work/home/.local/share/FreeCAD/Mod/Pasmir"
# The built module pasmir: FreeCAD's window empties PYTHONPATH, but it puts
# every folder of the user Mod folder on its module path.
ln -s "$module_dir" "$work/home/.local/share/FreeCAD/Mod/pasmir-build"
export PASMIR_TEST_MODULE_DIR=$module_dir
export HOME=$work/home PASMIR_FREECAD_SUITE=$suite PYTHONDONTWRITEBYTECODE=1 LC_ALL=C.UTF-8
# pasmir-calc on PATH, for the add-on when the module is hidden.
export PATH="$(dirname "$PASMIR_CALC"):$PATH"
[ "$mode" != hidden ] || export PASMIR_TEST_HIDE_MODULE=1
cd "$work"
if [ "$suite" = test_gui ]; then
  command -v xvfb-run >/dev/null || { echo "FAIL: xvfb-run is missing (./dev test installs xvfb)"; exit 1; }
  # FreeCAD's start page is a web view, whose sandbox refuses to run as root.
  export PASMIR_FREECAD_GUI=1 QTWEBENGINE_DISABLE_SANDBOX=1
  exec timeout 240 xvfb-run -a -s "-screen 0 1280x1024x24" freecad "$here/run_suite.py"
fi
exec timeout 240 freecadcmd "$here/run_suite.py"
