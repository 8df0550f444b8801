# Shared by every test and bench script: failing with a message, waiting for a condition with a deadline, and a
# free port on 127.0.0.1.
# shellcheck shell=bash

# The system's interpreter: a version manager's shim in front of it costs a second per start.
PYTHON=/usr/bin/python3
[ -x "$PYTHON" ] || PYTHON=python3
TEST_SUPPORT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# fail <message>: ends the test. A script that has more to show on a failure (a peer's log) defines on_failure.
fail() {
    echo "FAIL: $*"
    if declare -F on_failure >/dev/null; then
        on_failure
    fi
    exit 1
}

# wait_until <seconds> <what> <command...>: runs the command every 0.05 s until it succeeds, its output discarded.
# Fails the test when the deadline passes or, while a started program is expected to run (PID), as soon as it has
# died.
wait_until() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((${EPOCHREALTIME//[!0-9]/} + seconds * 1000000))
    until "$@" >/dev/null 2>&1; do
        if [ -n "${PID:-}" ] && ! kill -0 "$PID" 2>/dev/null; then
            local status=0
            wait "$PID" 2>/dev/null || status=$?
            PID=
            fail "the program died (exit status $status) while waiting for: $what"
        fi
        if [ "${EPOCHREALTIME//[!0-9]/}" -ge "$deadline" ]; then
            [ -z "${PID:-}" ] || program_threads "$PID"
            fail "not within ${seconds} s: $what"
        fi
        sleep 0.05
    done
}

# program_threads <pid>: what each thread of a program that keeps a test waiting is doing: its state and the kernel
# function it sleeps in, and its stack when gdb may attach. A hang that CI meets once is then told, not guessed.
program_threads() {
    local task
    echo "the program's threads (name, state, waiting in):"
    for task in /proc/"$1"/task/*; do
        # The state from status, not stat: a thread's name may hold spaces ("Thread (pooled)").
        echo "  $(cat "$task/comm" 2>/dev/null) $(awk '/^State:/ {print $2}' "$task/status" 2>/dev/null)" \
            "$(cat "$task/wchan" 2>/dev/null)"
    done
    if command -v gdb >/dev/null; then
        timeout 20 gdb -batch -nx -p "$1" -ex 'thread apply all bt 25' 2>/dev/null | grep -E '^(Thread|#)' || true
    fi
}

# free_port: a TCP port that is free on 127.0.0.1 right now.
free_port() {
    "$PYTHON" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
