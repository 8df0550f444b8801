#!/usr/bin/env bash
# Fails when the built program loads libmpv or libcurl at start, directly or through another library: both are
# loaded only when the first station plays or the first request goes out, so that a start costs none of their
# dependencies.
# Usage: check_lazy_libraries.sh <zelvio executable>
set -euo pipefail
program=${1:?usage: check_lazy_libraries.sh <zelvio executable>}

libraries=$(ldd "$program")
if grep -E 'lib(mpv|curl)\.so' <<<"$libraries"; then
    echo "$program loads these at start; they must be looked up at run time"
    exit 1
fi
echo "$(wc -l <<<"$libraries") libraries at start, neither libmpv nor libcurl"
