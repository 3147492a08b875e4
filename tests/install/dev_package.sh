#!/usr/bin/env bash
# ./dev package against stand-ins only (PATH is a directory of fakes of id,
# dpkg-query, apt-get, cmake, cpack and nproc, and links to the few harmless
# programs ./dev runs): it installs what it misses, saying why; builds what
# the packages hold, and not the tests, in parallel; has cpack make the
# packages from that build; and installs them, freecad-pasmir only where
# FreeCAD's Python package is installed already.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$work/bin" "$work/tree"
cp "$source_dir/dev" "$work/tree/dev"
for tool in bash env grep dirname rm ls mkdir touch; do
  real=$(command -v "$tool") || fail "$tool is missing"
  ln -s "$real" "$work/bin/$tool"
done
cat >"$work/bin/id" <<'STUB'
#!/bin/bash
case "$1" in -u) echo 0;; -un) echo root;; *) echo "uid=0(root)";; esac
STUB
# Every package is installed but those in FAKE_MISSING; freecad-python3 as FAKE_FREECAD says.
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/bash
p=${!#}
[ "$p" = freecad-python3 ] && { [ "$FAKE_FREECAD" = installed ] && echo -n "install ok installed"; exit 0; }
case " $FAKE_MISSING " in *" $p "*) exit 1;; esac
echo -n "install ok installed"
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/bash
echo "apt-get $*" >>"$FAKE_LOG"
STUB
cat >"$work/bin/nproc" <<'STUB'
#!/bin/bash
echo 7
STUB
cat >"$work/bin/cmake" <<'STUB'
#!/bin/bash
echo "cmake $*" >>"$FAKE_LOG"
if [ "$1" = -S ]; then mkdir -p "$4" && touch "$4/CMakeCache.txt"; fi
STUB
cat >"$work/bin/cpack" <<'STUB'
#!/bin/bash
echo "cpack $* (in ${PWD##*/})" >>"$FAKE_LOG"
while [ $# -gt 0 ]; do [ "$1" = -B ] && out=$2; shift; done
mkdir -p "$out"
touch "$out/pasmir_2.0-1_amd64.deb" "$out/python3-pasmir_2.0-1_amd64.deb" "$out/freecad-pasmir_2.0-1_all.deb"
STUB
chmod +x "$work"/bin/*
for tool in sudo apt-get cmake cpack; do
  case "$(PATH=$work/bin command -v "$tool" || true)" in ""|"$work/bin/$tool") ;; *) fail "$tool is not a fake";; esac
done

run() {  # the environment; $build: DEV_BUILD_DIR
  : >"$work/log"
  rm -rf "$work/tree/build" "$work/elsewhere"
  (cd "$work/tree" && env -i PATH="$work/bin" HOME="$work" FAKE_LOG="$work/log" DEV_BUILD_DIR="$build" "$@" ./dev package) \
    >"$work/out" 2>&1 || fail "$case: ./dev package failed: $(cat "$work/out")"
  echo "== $case"; sed 's/^/  /' "$work/out" "$work/log"
}
logged() { grep -qxF -- "$1" "$work/log" || fail "$case: did not run: $1"; }
first() {  # $1 is run before $2
  local a b
  a=$(grep -nF -- "$1" "$work/log" | head -n 1 | cut -d: -f1 || true)
  b=$(grep -nF -- "$2" "$work/log" | head -n 1 | cut -d: -f1 || true)
  [ -n "$a" ] && [ -n "$b" ] && [ "$a" -lt "$b" ] || fail "$case: \"$1\" is not run before \"$2\""
}
build=build packages="$work/tree/build/packages"

case="FreeCAD installed, file missing"; run FAKE_FREECAD=installed FAKE_MISSING=file
grep -qF "Missing Debian packages: file" "$work/out" || fail "$case: does not say what it misses"
grep -qF "./dev package needs them" "$work/out" || fail "$case: does not say why"
logged "apt-get install -y --no-install-recommends file"
logged "cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo"
logged "cmake --build build --parallel 7 --target pasmir_packaged"
logged "cpack -G DEB -B $packages (in build)"
logged "apt-get install -y --no-install-recommends --reinstall $packages/pasmir_2.0-1_amd64.deb $packages/python3-pasmir_2.0-1_amd64.deb $packages/freecad-pasmir_2.0-1_all.deb"
first "apt-get install -y --no-install-recommends file" "cmake --build"
first "cmake --build" "cpack"

case="without FreeCAD"; run FAKE_FREECAD=no FAKE_MISSING=
! grep -q "apt-get install -y --no-install-recommends [a-z]" "$work/log" || fail "$case: installs what is there"
logged "apt-get install -y --no-install-recommends --reinstall $packages/pasmir_2.0-1_amd64.deb $packages/python3-pasmir_2.0-1_amd64.deb"
grep -qF "not installed: FreeCAD (freecad-python3) is not installed" "$work/out" || fail "$case: does not say why freecad-pasmir is left out"
case="a build directory given by its absolute path"; build=$work/elsewhere packages=$work/elsewhere/packages
run FAKE_FREECAD=no FAKE_MISSING=
logged "cmake --build $build --parallel 7 --target pasmir_packaged"
logged "cpack -G DEB -B $packages (in elsewhere)"
logged "apt-get install -y --no-install-recommends --reinstall $packages/pasmir_2.0-1_amd64.deb $packages/python3-pasmir_2.0-1_amd64.deb"
echo "ok"
