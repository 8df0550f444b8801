#!/usr/bin/env bash
# The built program answers --help and --version and refuses an unknown option, all without any display: a program
# that tried to open one here would abort.
# Usage: command_line_test.sh <zelvio>
set -u
program=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
source "$(dirname "$0")/../support/lib.sh"

# run <expected exit status> <arguments...>
run() {
    local expected=$1 status=0
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program" "$@" >"$out/stdout" 2>"$out/stderr" \
        || status=$?
    [ "$status" -eq "$expected" ] || fail "zelvio $*: exit status $status, not $expected ($(head -c 300 "$out/stderr"))"
}

run 0 --help
grep -q "ZELVIO_HOME" "$out/stdout" || fail "--help does not name ZELVIO_HOME"
grep -q "^Použití: zelvio" "$out/stdout" || fail "--help does not start with the usage"
[ -s "$out/stderr" ] && fail "--help wrote to standard error: $(cat "$out/stderr")"

run 0 --version
grep -qxE "Zelvio [0-9]+(\.[0-9]+)+" "$out/stdout" || fail "--version printed: $(cat "$out/stdout")"

run 2 --no-such-option
grep -q "neznámá volba no-such-option" "$out/stderr" || fail "unknown option: $(cat "$out/stderr")"
[ -s "$out/stdout" ] && fail "an unknown option wrote to standard output"
echo "command line: ok"
