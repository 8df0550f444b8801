#!/usr/bin/env bash
# The station directory's client over the real HTTP client against the fake directory, started here on 127.0.0.1.
# Usage: directory_live.sh TEST_PROGRAM [gtest options]
set -euo pipefail
source "$(dirname "$0")/peers.sh"

TEST_PID=
cleanup() {
    if [ -n "$TEST_PID" ]; then kill "$TEST_PID" 2>/dev/null || true; wait "$TEST_PID" 2>/dev/null || true; fi
    stop_peers
}
trap cleanup EXIT

peers_init
port=$(free_port)
log="$PEER_DIR/requests.log"
touch "$log"
"$PYTHON" "$TEST_SUPPORT/fake_directory.py" "$port" "$(dirname "$0")/../services/directory" "$log" \
    >"$PEER_DIR/server.log" 2>&1 &
PEER_PIDS+=($!)
wait_until 10 "the fake directory" grep -q "^port" "$PEER_DIR/server.log"

export ZELVIO_DIRECTORY_HOST="127.0.0.1:$port" ZELVIO_DIRECTORY_LOG="$log"
export ZELVIO_REFUSED_HOST="127.0.0.1:$(free_port)"
"$@" &
TEST_PID=$!
rc=0
wait "$TEST_PID" || rc=$?
TEST_PID=
[ "$rc" -eq 0 ] || cat "$PEER_DIR/server.log" >&2
exit "$rc"
