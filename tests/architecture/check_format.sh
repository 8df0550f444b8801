#!/usr/bin/env bash
# Fails when a C++ file of the project differs from the house style of .clang-format; scripts/format mends them.
# Usage: check_format.sh <source folder>
set -euo pipefail
root=${1:?usage: check_format.sh <source folder>}
cd "$root"
faults=0
while IFS= read -r -d '' file; do
    if ! clang-format --dry-run --Werror "$file" 2>/dev/null; then
        echo "${file#./} differs from .clang-format"
        faults=$((faults + 1))
    fi
done < <(find src tests fuzz bench tools -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
if [ "$faults" -gt 0 ]; then
    echo "FAIL: $faults file(s) differ from the house style; scripts/format mends them"
    exit 1
fi
echo "OK: every C++ file follows .clang-format"
