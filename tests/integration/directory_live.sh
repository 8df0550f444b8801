#!/usr/bin/env bash
# The station directory's client over the real HTTP client against the fake directory, started here on 127.0.0.1.
# Usage: directory_live.sh TEST_PROGRAM [gtest options]
set -euo pipefail
source "$(dirname "$0")/peers.sh"

trap stop_test_program_and_peers EXIT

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
run_test_program "$PEER_DIR/server.log" "$@"
