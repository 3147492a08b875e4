#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed program
# through its bin/ symlink from another working directory; with the package
# built by cpack, checks it as Debian would (lintian, the desktop entry, the
# AppStream metadata, the hardening of every program, Installed-Size, Depends)
# and does the same with the package's contents.
set -euo pipefail
build=$1 hook=$2 mode=$3 sheet_hook=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

run_installed() {  # $1: path of the program's symlink
  [ -L "$1" ] || fail "not a symlink: $1"
  out=$(cd "$work" && QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LD_PRELOAD="$hook" timeout 60 "$1")
  echo "$out"
  # A point or a comma, whichever the locale gives; the values must be there.
  echo "$out" | grep -Eq '^Label2=\+0[.,]025$' || fail "hole ES not found: the data files were not found"
  echo "$out" | grep -Eq '^Label5=50[.,]025$' || fail "hole Nmax wrong"
}

# The installed program saves its sheet through the module beside it, loaded
# only then (the sheet hook chooses "Zapisz…" and "Drukuj…").
save_installed() {  # $1: path of the program's symlink
  rm -f "$work/sheet.png"
  out=$(cd "$work" && QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LD_PRELOAD="$sheet_hook" \
        PASMIR_HOOK_SAVE_AS="$work/sheet.png" timeout 60 "$1")
  echo "$out"
  echo "$out" | grep -qx 'at start: none' || fail "saving or printing loaded at start"
  echo "$out" | grep -qx 'save dialog: Zapisz wyniki' || fail "no file dialog for Zapisz…"
  echo "$out" | grep -qx 'print dialog: Drukuj wyniki' || fail "no print dialog for Drukuj…"
  ! echo "$out" | grep -q '^box:' || fail "an error box when saving or printing"
  [ "$(head -c 4 "$work/sheet.png" | od -An -c | tr -d ' ')" = '211PNG' ] || fail "no PNG saved"
}

# Every program in bin/ has its manual page; the documentation is there.
check_documents() {  # $1: the installed prefix
  for link in "$1"/bin/*; do
    page="$1/share/man/man1/$(basename "$link").1.gz"
    [ -f "$page" ] || fail "no manual page for $(basename "$link")"
    gzip -t "$page" || fail "not a gzip file: $page"
  done
  for f in share/doc/pasmir/README.md share/doc/pasmir/copyright share/doc/pasmir/changelog.Debian.gz \
           share/doc/pasmir/docs/screenshots/mode1-normal-fit.png share/doc/pasmir/docs/freecad/addon-dialog.png share/metainfo/invalid.pasmir.pasmir.metainfo.xml; do
    [ -f "$1/$f" ] || fail "missing: $f"
  done
}

need_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (./dev test installs it)"
  done
}

# lintian, pedantic: no error and no warning. Overridden tags are shown with
# the reason the package gives for each.
check_lintian() {  # $1: the package
  local status=0
  # Overridden tags would count for --fail-on, so the listing below is the gate.
  lintian --pedantic --show-overrides --fail-on none "$1" >"$work/lintian" 2>"$work/lintian.err" || status=$?
  grep -v 'running with root privileges' "$work/lintian.err" >&2 || true
  echo "lintian --pedantic:"; cat "$work/lintian"
  [ "$status" -eq 0 ] || fail "lintian exited $status"
  ! grep -Eq '^[EW]: ' "$work/lintian" || fail "lintian reports an error or a warning"
}

check_desktop_and_metainfo() {  # $1: the unpacked root
  for entry in "$1"/usr/share/applications/*.desktop; do
    out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
    [ -z "$out" ] || fail "desktop-file-validate: $out"
  done
  for meta in "$1"/usr/share/metainfo/*.metainfo.xml; do
    out=$(appstreamcli validate --no-net --no-color "$meta" 2>&1) || fail "appstreamcli validate: $out"
    echo "appstreamcli validate --no-net: $out"
    ! echo "$out" | grep -Eq '^[EW]: ' || fail "appstreamcli reports an error or a warning"
    grep -q '<launchable type="desktop-id">pasmir.desktop</launchable>' "$meta" || fail "no launchable desktop entry"
  done
}

# Every ELF file of the package passes hardening-check. Control-flow protection
# is checked apart: Debian 12's C start files carry no IBT/SHSTK marking, so no
# program linked on it gets the marking hardening-check looks for; our own code
# is compiled with -fcf-protection when main() of the built program begins with
# the landing instruction endbr64.
check_hardening() {  # $1: the unpacked root
  local programs=0
  while IFS= read -r -d '' f; do
    [ "$(head -c 4 "$f" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
    programs=$((programs + 1))
    hardening-check --nocfprotection "$f" || fail "hardening-check: $f"
    built="$build/bin/$(basename "$f")"
    # A program's main(), or the entry point of a module: pasmir-calc's drawing
    # module, the window's saving and printing.
    entry=main
    case "$f" in *.so) built="$build/bin/modules/$(basename "$f")" ;; esac
    case "$f" in
      */pasmir-sheet.so) entry=pasmir_write_sheet ;;
      */pasmir-window-sheet.so) entry=pasmir_window_sheet_v2 ;;
      *.so) fail "a module whose entry point is not known here: $f" ;;
    esac
    if [ "$(uname -m)" = x86_64 ]; then
      objdump -d --no-show-raw-insn --disassemble=$entry "$built" | grep -A2 "<$entry>:" | grep -q endbr64 \
        || fail "$built: $entry() has no endbr64, not compiled with -fcf-protection"
    fi
  done < <(find "$1" -type f -print0)
  [ "$programs" -gt 0 ] || fail "no program in the package"
}

# Installed-Size as dpkg-gencontrol counts it: each file or symbolic link in
# whole KiB rounded up, one KiB for every directory.
check_installed_size() {  # $1: the package
  local stated counted
  stated=$(dpkg-deb -f "$1" Installed-Size)
  counted=$(dpkg-deb --fsys-tarfile "$1" | tar -tv --numeric-owner | awk '
    substr($1, 1, 1) == "d" { kib += 1; next }
    substr($1, 1, 1) == "l" { kib += int((length($NF) + 1023) / 1024); next }
    { kib += int(($3 + 1023) / 1024) }
    END { print kib }')
  echo "Installed-Size: $stated (the files: $counted KiB)"
  [ "$stated" = "$counted" ] || fail "Installed-Size $stated, the files take $counted KiB"
}

case "$mode" in
  install)
    cmake --install "$build" --prefix "$work/prefix" >/dev/null
    for f in lib/pasmir/pasmir lib/pasmir/pasmir.dan lib/pasmir/t_ogolne.dan lib/pasmir/modules/pasmir-sheet.so \
             lib/pasmir/modules/pasmir-window-sheet.so \
             share/applications/pasmir.desktop share/icons/hicolor/scalable/apps/pasmir.svg; do
      [ -e "$work/prefix/$f" ] || fail "missing after install: $f"
    done
    check_documents "$work/prefix"
    run_installed "$work/prefix/bin/pasmir"
    save_installed "$work/prefix/bin/pasmir"
    ;;
  package)
    need_tools lintian hardening-check desktop-file-validate appstreamcli objdump
    (cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/pkg" >/dev/null)
    deb=$(ls "$work"/pkg/pasmir_*.deb)  # python3-pasmir, when built, beside it
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    for p in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-wine qt6-translations-l10n; do
      echo "$depends" | grep -Eq "(^|, )$p( |,|$)" || fail "package does not depend on $p"
    done
    recommends=$(dpkg-deb -f "$deb" Recommends)
    echo "$recommends" | grep -Eq "(^|, )qt6-wayland( |,|$)" || fail "package does not recommend qt6-wayland"
    twice=$(echo "$depends" | tr ',' '\n' | awk '{print $1}' | sort | uniq -d)
    [ -z "$twice" ] || fail "Depends names twice: $twice"
    for made in "$work"/pkg/*.deb; do
      check_installed_size "$made"
      check_lintian "$made"
    done
    dpkg-deb -x "$deb" "$work/root"
    check_desktop_and_metainfo "$work/root"
    check_hardening "$work/root"
    check_documents "$work/root/usr"
    for f in pasmir-sheet.so pasmir-window-sheet.so; do
      [ -f "$work/root/usr/lib/pasmir/modules/$f" ] || fail "not in the package: /usr/lib/pasmir/modules/$f"
    done
    run_installed "$work/root/usr/bin/pasmir"
    save_installed "$work/root/usr/bin/pasmir"
    ;;
esac
