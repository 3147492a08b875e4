#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed pasmir-calc
# through its bin/ symlink from another working directory: it must find the
# data files installed beside it in lib/pasmir/.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
link=$work/prefix/bin/pasmir-calc
[ -L "$link" ] || { echo "not a symlink: $link"; exit 1; }
[ "$(readlink "$link")" = ../lib/pasmir/pasmir-calc ] || { echo "symlink points elsewhere: $(readlink "$link")"; exit 1; }
[ -x "$work/prefix/lib/pasmir/pasmir-calc" ] || { echo "missing after install: lib/pasmir/pasmir-calc"; exit 1; }

completion=$work/prefix/share/bash-completion/completions/pasmir-calc
[ -f "$completion" ] || { echo "missing after install: share/bash-completion/completions/pasmir-calc"; exit 1; }

# No window toolkit: the companion runs where no display and no Qt are.
if ldd "$work/prefix/lib/pasmir/pasmir-calc" | grep -q 'libQt'; then echo "pasmir-calc links Qt"; exit 1; fi

out=$(cd "$work" && LC_ALL=C.UTF-8 env -u DISPLAY -u WAYLAND_DISPLAY "$link" 50 H7/g6)
echo "$out"
expected='50 H7/g6
Otwór: ES=+0.025 EI=0 T=0.025 Nmax=50.025 Nmin=50
Wałek: es=-0.009 ei=-0.025 T=0.016 Nmax=49.991 Nmin=49.975
Luzy i wciski: Lmax=0.05 Lmin=0.009'
[ "$out" = "$expected" ] || { echo "installed pasmir-calc printed something else"; exit 1; }

# The sheet, drawn by the module installed beside it, with no environment at all.
(cd "$work" && env -i "$link" --output "$work/sheet.pdf" 50 H7/g6) || { echo "installed pasmir-calc wrote no sheet"; exit 1; }
[ "$(head -c 5 "$work/sheet.pdf")" = "%PDF-" ] || { echo "the installed sheet is no PDF"; exit 1; }
