#!/bin/sh
# The floors of the source tree, as the includes show them: the lower never
# reaches up, and the sheet painter, which the saving and printing modules
# link on their own, builds on nothing else of the window.
set -eu
root=$1
status=0
refuse() {
    # $1 the folder, $2 the include pattern it must not use, $3 why
    found=$(grep -rnE "^#include \"($2)" "$root/$1" --include='*.h' --include='*.cpp' || true)
    if [ -n "$found" ]; then
        printf '%s\n%s\n' "$3" "$found"
        status=1
    fi
}
refuse engine 'catalogues/|core/|ui/|cli/|python/' "engine/ reaches up:"
refuse catalogues 'core/|ui/|cli/|python/' "catalogues/ reaches up:"
refuse core 'ui/|cli/|python/' "core/ reaches a front end:"
refuse cli 'ui/|python/' "cli/ reaches another front end:"
refuse python 'ui/|cli/' "python/ reaches another front end:"
refuse ui/sheet 'ui/[^s]|ui/s[^h]|ui/sh[^e]' "ui/sheet/ builds on another part of the window:"
# No front end touches the program's calculation record or the file mode:
# they bind and compute through core/.
for front in ui cli python; do
    found=$(grep -rnE '\bState\.|\bFileMode\b|engine/calc_state\.h|\bBindDataFiles\(' "$root/$front" \
        --include='*.h' --include='*.cpp' | grep -v 'setFileMode' || true)
    if [ -n "$found" ]; then
        printf '%s/ touches State or the file mode:\n%s\n' "$front" "$found"
        status=1
    fi
done
exit $status
