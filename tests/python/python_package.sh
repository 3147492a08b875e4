#!/usr/bin/env bash
# The Python module installed and packaged. Installed into a temporary prefix,
# and unpacked from the packages pasmir and python3-pasmir into a root of its
# own, it is imported by the interpreter it was built for, from another
# working directory and with no environment of the build: it reads the data
# files installed in lib/pasmir and gives what the pasmir-calc installed beside
# them gives. The package python3-pasmir depends on pasmir of the same version
# and on that interpreter, and its module passes hardening-check (lintian and
# Installed-Size are checked for every package by install.package).
set -euo pipefail
build=$1 python=$2 moduledir=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

check_module() {  # $1: the installed prefix (a root's usr/)
  local out expected
  [ -d "$1/$moduledir" ] || fail "no module directory $1/$moduledir"
  mkdir -p "$work/elsewhere"
  out=$(cd "$work/elsewhere" && env -i PATH=/usr/bin:/bin PYTHONPATH="$1/$moduledir" PYTHONDONTWRITEBYTECODE=1 \
        "$python" -c 'import json, pasmir
print(pasmir.__file__)
print(pasmir.data_directory())
print(json.dumps(pasmir.fit(50, "H7", "g6")))') || fail "the installed module does not compute"
  echo "$out"
  [ "$(sed -n 1p <<<"$out")" = "$(realpath "$1/$moduledir")/pasmir$("$python" -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))')" ] \
    || fail "imported another module than the installed one"
  [ "$(sed -n 2p <<<"$out")" = "$(realpath "$1/lib/pasmir")/" ] || fail "the module reads other data files"
  expected=$(cd "$work/elsewhere" && LC_ALL=C.UTF-8 "$1/bin/pasmir-calc" --json 50 H7/g6)
  [ "$(sed -n 3p <<<"$out")" = "$expected" ] || fail "the module and pasmir-calc differ: $expected"
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
check_module "$work/prefix"

for tool in cpack dpkg-deb hardening-check; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (./dev test installs it)"
done
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/pkg" >/dev/null)
main=$(ls "$work"/pkg/pasmir_*.deb)
deb=$(ls "$work"/pkg/python3-pasmir_*.deb)
version=$(dpkg-deb -f "$main" Version)
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "python3-pasmir has another version than pasmir"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
minor=$("$python" -c 'import sys; print("%d.%d %d.%d" % (sys.version_info[:2] + (sys.version_info[0], sys.version_info[1] + 1)))')
for needed in "pasmir (= $version)" "python3 (>= ${minor% *})" "python3 (<< ${minor#* })" "libc6"; do
  grep -qF "$needed" <<<"$depends" || fail "python3-pasmir does not depend on $needed"
done
if dpkg-deb -c "$deb" | awk '{print $6}' | grep -E '\.dan$|/bin/'; then fail "python3-pasmir holds pasmir's files"; fi
dpkg-deb -x "$main" "$work/root"
dpkg-deb -x "$deb" "$work/root"
module=$(find "$work/root/usr/$moduledir" -name 'pasmir*.so')
hardening-check --nocfprotection "$module" || fail "hardening-check: $module"
check_module "$work/root/usr"
