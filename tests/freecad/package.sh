#!/usr/bin/env bash
# The package freecad-pasmir made by cpack: for every architecture, the
# add-on's folder in FreeCAD's system Mod folder and nothing of the other
# packages, depending on python3-pasmir of the same version and on FreeCAD's
# Python package; unpacked with pasmir and python3-pasmir into a root of its
# own, the add-on passes the API suite in freecadcmd with the module and the
# pasmir-calc installed there. (lintian and Installed-Size are checked for
# every package by install.package.)
set -euo pipefail
build=$1 moddir=$2 moduledir=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/pkg" >/dev/null)
deb=$(ls "$work"/pkg/freecad-pasmir_*_all.deb) || fail "no freecad-pasmir package for every architecture"
version=$(dpkg-deb -f "$(ls "$work"/pkg/pasmir_*.deb)" Version)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
[ "$depends" = "python3-pasmir (= $version), freecad-python3 (>= 0.20)" ] || fail "freecad-pasmir's Depends"
for made in "$work"/pkg/python3-pasmir_*.deb "$deb"; do
  [ -z "$(dpkg-deb -f "$made" Recommends)" ] || fail "$(basename "$made") recommends the window's Qt platform"
done
files=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$')
echo "$files"
for f in package.xml Init.py InitGui.py pasmir_freecad/__init__.py Resources/icons/pasmir_tolerancja.svg; do
  grep -qx "./usr/$moddir/Pasmir/$f" <<<"$files" || fail "not in the package: /usr/$moddir/Pasmir/$f"
done
! grep -Ev "^\./usr/($moddir/Pasmir/|share/doc/freecad-pasmir/|share/lintian/overrides/freecad-pasmir$)" <<<"$files" \
  || fail "freecad-pasmir holds files outside its folders"
! grep -E '\.pyc$|__pycache__' <<<"$files" || fail "compiled Python in the package"

for made in "$work"/pkg/*.deb; do dpkg-deb -x "$made" "$work/root"; done
PASMIR_CALC=$work/root/usr/bin/pasmir-calc \
  "$here/run.sh" test_headless "$work/root/usr/$moddir/Pasmir" "$work/root/usr/$moduledir"
