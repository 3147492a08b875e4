#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed program
# through its bin/ symlink from another working directory; with the package
# built by cpack, does the same with the package's contents.
set -euo pipefail
build=$1 hook=$2 mode=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_installed() {  # $1: path of the program's symlink
  [ -L "$1" ] || { echo "not a symlink: $1"; exit 1; }
  out=$(cd "$work" && QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LD_PRELOAD="$hook" timeout 60 "$1")
  echo "$out"
  # A point or a comma, whichever the locale gives; the values must be there.
  echo "$out" | grep -Eq '^Label2=\+0[.,]025$' || { echo "hole ES not found: the data files were not found"; exit 1; }
  echo "$out" | grep -Eq '^Label5=50[.,]025$' || { echo "hole Nmax wrong"; exit 1; }
}

case "$mode" in
  install)
    cmake --install "$build" --prefix "$work/prefix" >/dev/null
    for f in lib/pasmir/pasmir lib/pasmir/pasmir.dan lib/pasmir/t_ogolne.dan \
             share/applications/pasmir.desktop share/icons/hicolor/scalable/apps/pasmir.svg; do
      [ -e "$work/prefix/$f" ] || { echo "missing after install: $f"; exit 1; }
    done
    run_installed "$work/prefix/bin/pasmir"
    ;;
  package)
    (cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/pkg" >/dev/null)
    deb=$(ls "$work"/pkg/*.deb)
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    for p in libqt6widgets6 libqt6gui6 libqt6core6 fonts-wine; do
      echo "$depends" | grep -q "$p" || { echo "package does not depend on $p"; exit 1; }
    done
    dpkg-deb -x "$deb" "$work/root"
    run_installed "$work/root/usr/bin/pasmir"
    ;;
esac
