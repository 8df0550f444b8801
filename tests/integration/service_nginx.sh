#!/usr/bin/env bash
# The web services as deploy/ hosts them: Debian's nginx, started as the current user with deploy/nginx/zelvio.conf
# on 127.0.0.1, answers the update request with the shipped update byte for byte and the statistics request with
# "1" after "<body>" exactly when RVersion is not the newest version, keeps every statistics request line in its own
# log, and answers 404 elsewhere; deploy/make_update.py writes the shipped update from its station list.
# Usage: service_nginx.sh [TEST_PROGRAM [arguments]]: with a program, check_program runs it against this nginx.
set -euo pipefail
export LC_ALL=C   # request targets and answers are compared as bytes
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
deploy=$root/deploy
source "$here/peers.sh"
trap stop_peers EXIT

NGINX=/usr/sbin/nginx
[ -x "$NGINX" ] || NGINX=$(command -v nginx) || { echo "nginx is not installed (scripts/test installs it)" >&2; exit 1; }
NEWEST=2.1.0.3    # the newest version this test gives the service
OLD=1.4.2.27

# record_failure <message>: a failed check that lets the others run; the test fails at its end.
failures=0
record_failure() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# rewrite FILE PATTERN REPLACEMENT: one host-specific line of the shipped configuration, which must be there.
rewrite() {
    grep -Eq "$2" "$1" || { echo "deploy/nginx/zelvio.conf has no line matching: $2" >&2; exit 1; }
    sed -Ei "s|$2|$3|" "$1"
}

# Installs the site as a maker would, with the port, folders and newest version of this test, and starts nginx.
start_service() {
    PORT=$(free_port)
    SITE_ROOT=$PEER_DIR/www
    LOG_DIR=$PEER_DIR/log
    STATS_LOG=$LOG_DIR/zelvio-stats.log
    mkdir -p "$SITE_ROOT" "$LOG_DIR" "$PEER_DIR/temp"
    cp "$deploy/www/update.html" "$SITE_ROOT/"
    # A default document root with pages in it, as nginx's own prefix has; none of them may be served.
    mkdir -p "$PEER_DIR/html"
    echo '<html><body>Welcome</body></html>' | tee "$PEER_DIR/html/index.html" >"$PEER_DIR/html/update.html"
    local site=$PEER_DIR/zelvio.conf
    cp "$deploy/nginx/zelvio.conf" "$site"
    rewrite "$site" '^( *)listen 80;' "\1listen 127.0.0.1:$PORT;"
    rewrite "$site" '^ *listen \[::\]:80;' ''
    rewrite "$site" '/var/www/zelvio/' "$SITE_ROOT/"
    rewrite "$site" '/var/log/nginx/' "$LOG_DIR/"
    rewrite "$site" '(set \$zelvio_newest_version )"[^"]*";' "\1\"$NEWEST\";"
    # The rest of the http block as Debian's own nginx.conf has it; workers run as the current user.
    local user=
    [ "$(id -u)" -ne 0 ] || user="user $(id -un) $(id -gn);"
    cat >"$PEER_DIR/nginx.conf" <<CONF
$user
worker_processes 1;
pid $PEER_DIR/nginx.pid;
error_log $LOG_DIR/error.log;
events { worker_connections 64; }
http {
    include /etc/nginx/mime.types;
    default_type application/octet-stream;
    access_log $LOG_DIR/access.log;
    gzip on;
    client_body_temp_path $PEER_DIR/temp/body;
    proxy_temp_path $PEER_DIR/temp/proxy;
    fastcgi_temp_path $PEER_DIR/temp/fastcgi;
    uwsgi_temp_path $PEER_DIR/temp/uwsgi;
    scgi_temp_path $PEER_DIR/temp/scgi;
    include $site;
}
CONF
    "$NGINX" -e "$LOG_DIR/error.log" -p "$PEER_DIR" -c "$PEER_DIR/nginx.conf" -g 'daemon off;' &
    PEER_PIDS+=($!)
    ( wait_until 10 "nginx" http_up "$PORT" ) || { cat "$LOG_DIR/error.log" >&2; exit 1; }
}

# get TARGET: an HTTP/1.0 GET with the target sent unchanged, as the program sends it; sets STATUS and ANSWER
# (the file with the body).
get() {
    ANSWER=$PEER_DIR/answer
    STATUS=$(curl -s --max-time 5 --http1.0 --request-target "$1" -o "$ANSWER" -w '%{http_code}' \
             "http://127.0.0.1:$PORT") || STATUS="no answer"
}

# The request line as nginx logs it: quotation marks, backslashes and bytes outside printable ASCII as \xHH.
logged() {
    "$PYTHON" -c 'import os, sys
print("".join(chr(b) if 32 <= b < 127 and b not in b"\"\\" else "\\x%02X" % b for b in os.fsencode(sys.argv[1])))' \
        "$1"
}

check_update() {
    get '/service/zelvio_list_web_update.asp?'
    [ "$STATUS" = 200 ] || record_failure "update: status $STATUS"
    cmp "$ANSWER" "$deploy/www/update.html" || record_failure "update: the answer is not deploy/www/update.html byte for byte"
}

SENT=()
# expect_newer QUERY DIGIT: the statistics answer for the query has DIGIT right after "<body>".
expect_newer() {
    local target="/service/radio_stat.asp?$1" body after
    get "$target"
    SENT+=("$target")
    body=$(cat "$ANSWER")
    after=${body#*<body>}
    if [ "$STATUS" != 200 ] || [ "$after" = "$body" ]; then
        record_failure "statistics $1: status $STATUS, answer '$body'"
    elif [ "${after:0:1}" != "$2" ]; then
        record_failure "statistics $1: expected '$2' after <body>, got '$body'"
    fi
}

check_statistics() {
    local link="http://127.0.0.1:8000/live.mp3?a=1&b=2"
    expect_newer "RStation=Radio%201&RQuality=128%20kbps&RLink=$link&RVersion=$NEWEST" 0
    expect_newer "RStation=Radio%201&RQuality=128%20kbps&RLink=$link&RVersion=$OLD" 1
    expect_newer "RStation=R"$'\xe1'"dio&RQuality=64%20kbps&RLink=http://a/live#x&RVersion=$NEWEST" 0
    # Not the newest: a part of it, more than it, none at all.
    expect_newer "RStation=A&RQuality=1%20kbps&RLink=http://a/&RVersion=${NEWEST%.*}" 1
    expect_newer "RStation=A&RQuality=1%20kbps&RLink=http://a/&RVersion=${NEWEST}0" 1
    expect_newer "RStation=A" 1
    # A stream address naming a version of its own does not stand in for the program's.
    expect_newer "RStation=A&RQuality=1%20kbps&RLink=http://a/?x=1&RVersion=$NEWEST&RVersion=$OLD" 1
    expect_newer "RStation=A&RQuality=1%20kbps&RLink=http://a/?x=1&RVersion=$OLD&RVersion=$NEWEST" 0
}

# log_lines_over N: the statistics log has more than N lines (nginx writes a line once the answer is out).
log_lines_over() {
    [ "$(wc -l <"$STATS_LOG")" -gt "$1" ]
}

# Every statistics request, and nothing else, in the statistics log.
check_statistics_log() {
    ( wait_until 5 "the statistics log" log_lines_over $((${#SENT[@]} - 1)) ) || true # the checks say what lacks
    local target
    for target in "${SENT[@]}"; do
        grep -Fq "\"GET $(logged "$target") HTTP/1.0\" 200" "$STATS_LOG" || record_failure "not in the statistics log: $target"
    done
    [ "$(wc -l <"$STATS_LOG")" -eq ${#SENT[@]} ] || record_failure "the statistics log holds other lines: $(cat "$STATS_LOG")"
}

check_other_paths() {
    local target
    for target in / /service/ /service/radio_stat.aspx?RVersion=1 /service/Radio_Stat.asp?RVersion=1 \
                  /service/zelvio_list_web_update.asp/ /update.html /service/update.html; do
        get "$target"
        [ "$STATUS" = 404 ] || record_failure "$target: status $STATUS, expected 404"
    done
}

# The generator writes the shipped update from its station list with the program's own scramble key, and leaves
# the old update in place when the list is bad.
check_generator() {
    local program_key deploy_key kept=$PEER_DIR/kept.html
    program_key=$(sed -n 's/.*kScrambleKey("\\x\([0-9A-Fa-f][0-9A-Fa-f]\)".*/\1/p' "$root/src/common/Scramble.h")
    deploy_key=$(sed -n 's/^SCRAMBLE_KEY = 0x\([0-9A-Fa-f][0-9A-Fa-f]\)$/\1/p' "$deploy/make_update.py")
    [ -n "$program_key" ] && [ "${program_key^^}" = "${deploy_key^^}" ] ||
        record_failure "scramble key: program '$program_key', make_update.py '$deploy_key'"
    "$PYTHON" "$deploy/make_update.py" "$deploy/www/stations.ini" "$PEER_DIR/made.html" &&
        cmp "$PEER_DIR/made.html" "$deploy/www/update.html" ||
        record_failure "make_update.py does not write deploy/www/update.html from deploy/www/stations.ini"
    cp "$deploy/www/update.html" "$kept"
    printf '[Rádio]\nURL_1=http://example.org/Żába\n' >"$PEER_DIR/bad.ini"
    if "$PYTHON" "$deploy/make_update.py" "$PEER_DIR/bad.ini" "$kept" 2>"$PEER_DIR/bad.err"; then
        record_failure "make_update.py took an address that cannot be stored scrambled"
    fi
    grep -q 'line 2' "$PEER_DIR/bad.err" || record_failure "make_update.py does not name the bad line: $(cat "$PEER_DIR/bad.err")"
    cmp -s "$kept" "$deploy/www/update.html" || record_failure "make_update.py changed the update although the list was bad"
}

# The program's own side, for its test program once the update and statistics code is in: TEST_PROGRAM [arguments]
# runs with ZELVIO_HOME, a program folder whose kantovar.ini points ServiceHost at this nginx (also given as
# ZELVIO_SERVICE_HOST, with ZELVIO_NEWEST_VERSION); it merges the update from here and starts a station. Then nginx
# must have served the update, the statistics log must hold the program's request, and the catalogue every station
# of the update with the delivered values.
check_program() {
    local home=$PEER_DIR/program before
    mkdir -p "$home"
    printf '[SETTINGS]\r\nServiceHost=127.0.0.1:%s\r\n' "$PORT" >"$home/kantovar.ini"
    before=$(wc -l <"$STATS_LOG")
    ZELVIO_HOME=$home ZELVIO_SERVICE_HOST=127.0.0.1:$PORT ZELVIO_NEWEST_VERSION=$NEWEST "$@" || record_failure "$1 failed"
    grep -Fq '"GET /service/zelvio_list_web_update.asp? HTTP/1.0" 200 ' "$LOG_DIR/access.log" ||
        record_failure "the program did not fetch the update"
    ( wait_until 5 "the program's statistics line" log_lines_over "$before" ) || true
    tail -n "+$((before + 1))" "$STATS_LOG" | grep -Eq \
        '"GET /service/radio_stat\.asp\?RStation=.*&RQuality=.*&RLink=.*&RVersion=[0-9]+(\.[0-9]+){3} HTTP/1\.0" 200$' ||
        record_failure "no statistics request of the program in the log"
    "$PYTHON" "$here/update_merged.py" "$SITE_ROOT/update.html" "$home/kantovar.def" ||
        record_failure "the catalogue lacks the update"
}

peers_init
start_service
check_update
check_statistics
check_statistics_log
check_other_paths
check_generator
[ $# -eq 0 ] || check_program "$@"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "OK: nginx $("$NGINX" -v 2>&1 | sed 's/.*nginx\///') serves the update and statistics as deploy/ configures it"
