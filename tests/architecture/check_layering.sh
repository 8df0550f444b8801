#!/usr/bin/env bash
# Fails when a source file includes a header of a module it must not depend on. Modules depend only on modules of
# a lower level: app, then dialogs/catalogue/update/window (siblings), then skin/player (siblings), then settings,
# then common. Inside common, the Qt Core part never includes the shared widgets.
# Usage: check_layering.sh <src folder>
set -euo pipefail
SRC=${1:?usage: check_layering.sh <src folder>}

level() {
    case $1 in
        app) echo 0 ;;
        dialogs|catalogue|update|window) echo 1 ;;
        skin|player) echo 2 ;;
        settings) echo 3 ;;
        common) echo 4 ;;
        *) echo "" ;;
    esac
}

faults=0
while IFS= read -r -d '' file; do
    rel=${file#"$SRC"/}
    module=${rel%%/*}
    own=$(level "$module")
    if [ -z "$own" ]; then
        echo "$rel: folder '$module' is no known module"
        faults=$((faults + 1))
        continue
    fi
    while IFS=: read -r line target; do
        dep=${target%%/*}
        theirs=$(level "$dep")
        [ -n "$theirs" ] || continue # a Qt or system header written with quotes
        if [ "$dep" != "$module" ] && [ "$theirs" -le "$own" ]; then
            echo "$rel:$line: module $module must not include $target"
            faults=$((faults + 1))
        fi
        if [ "$module" = common ] && [[ $rel != common/widgets/* ]] && [[ $target == common/widgets/* ]]; then
            echo "$rel:$line: the Qt Core part of common must not include $target"
            faults=$((faults + 1))
        fi
    done < <(awk 'match($0, /^[ \t]*#[ \t]*include[ \t]*"[^"]*"/) {
                     target = substr($0, RSTART, RLENGTH); sub(/^[^"]*"/, "", target); sub(/"$/, "", target)
                     print FNR ":" target }' "$file")
done < <(find "$SRC" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)

if [ "$faults" -gt 0 ]; then
    echo "FAIL: $faults include(s) against the module order"
    exit 1
fi
echo "OK: every include follows the module order"
