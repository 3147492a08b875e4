#!/usr/bin/env bash
# `cmake --install` after what `./dev run` builds (the target pasmir_programs
# alone, in a build directory of its own kept between runs): it installs
# every file its rules name, completely, from that build, with no test built;
# the installed pasmir-calc computes from the installed data files, and its
# drawing module is there.
set -euo pipefail
source_dir=$1 build=$2 launcher=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPASMIR_BENCHMARKS=OFF \
    ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher -DCMAKE_C_COMPILER_LAUNCHER=$launcher} >/dev/null
fi
cmake --build "$build" --parallel 6 --target pasmir_programs >/dev/null
[ ! -e "$build/bin/engine_parse_test" ] || fail "pasmir_programs built the tests"
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install failed"; }
for f in bin/pasmir bin/pasmir-calc lib/pasmir/pasmir lib/pasmir/pasmir-calc lib/pasmir/pasmir.dan lib/pasmir/t_ogolne.dan \
         lib/pasmir/modules/pasmir-sheet.so lib/pasmir/modules/pasmir-window-sheet.so \
         share/man/man1/pasmir.1.gz share/man/man1/pasmir-calc.1.gz share/doc/pasmir/changelog.Debian.gz \
         share/doc/pasmir/README.md share/applications/pasmir.desktop; do
  [ -e "$work/prefix/$f" ] || fail "not installed: $f"
done
out=$(cd "$work" && LC_ALL=C.UTF-8 "$work/prefix/bin/pasmir-calc" --callout 50 H7/g6)
echo "$out"
[ "$(head -n 1 <<<"$out")" = "Ø50 H7 (+0.025/0)" ] || fail "the installed pasmir-calc does not compute"
(cd "$work" && LC_ALL=C.UTF-8 "$work/prefix/bin/pasmir-calc" --output "$work/sheet.svg" 50 H7/g6) \
  || fail "the installed pasmir-calc cannot draw: its module is missing"
echo ok
