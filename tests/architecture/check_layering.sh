#!/usr/bin/env bash
# Fails when a source file includes a header of a module it must not depend on: a module includes only modules of
# lower lines of src/module_order.txt, the one list of the modules that CMake reads too. Inside common, the Qt Core
# part never includes the shared widgets.
# Usage: check_layering.sh <src folder>
set -euo pipefail
SRC=${1:?usage: check_layering.sh <src folder>}

# The level of each module: its line in the order, the lowest line 0.
declare -A LEVELS=()
line=0
while read -r -a modules; do
    [ "${#modules[@]}" -gt 0 ] && [[ ${modules[0]} != \#* ]] || continue
    for module in "${modules[@]}"; do LEVELS[$module]=$line; done
    line=$((line + 1))
done <"$SRC/module_order.txt"

level() { echo "${LEVELS[$1]:-}"; }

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
        if [ "$dep" != "$module" ] && [ "$theirs" -ge "$own" ]; then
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
