#!/usr/bin/env bash
# The web services' HTTP client against a loopback server that records the exact request bytes.
# Usage: http_live.sh TEST_PROGRAM [gtest options]
set -euo pipefail
source "$(dirname "$0")/peers.sh"

trap stop_test_program_and_peers EXIT

peers_init
records="$PEER_DIR/requests"
mkdir "$records"
port=$(free_port)
"$PYTHON" "$(dirname "$0")/recording_server.py" "$port" "$records" >"$PEER_DIR/server.log" 2>&1 &
PEER_PIDS+=($!)
wait_until 10 "the recording server" test -e "$records/ready"

export ZELVIO_HTTP_HOST="127.0.0.1:$port" ZELVIO_HTTP_RECORDS="$records"
start_https "$PEER_DIR"
export ZELVIO_HTTPS_HOST="127.0.0.1:$HTTPS_PORT"
export ZELVIO_REFUSED_HOST="127.0.0.1:$(free_port)"
run_test_program "$PEER_DIR/server.log" "$@"
