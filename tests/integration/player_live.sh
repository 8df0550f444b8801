#!/usr/bin/env bash
# The player's integration test against real peers on 127.0.0.1: Icecast with three ffmpeg tone sources, PulseAudio
# with a null sink, a plain and a TLS file server. Usage: player_live.sh TEST_PROGRAM [gtest options]
#
# The test program asks for changes to the peers through a pair of FIFOs, one line each way:
#   stop MOUNT | start MOUNT | title MOUNT ENCODING TEXT   ->   ok | failed
set -euo pipefail
source "$(dirname "$0")/peers.sh"

TEST_PID=
cleanup() {
    if [ -n "$TEST_PID" ]; then kill "$TEST_PID" 2>/dev/null || true; wait "$TEST_PID" 2>/dev/null || true; fi
    stop_peers
}
trap cleanup EXIT

# What the stations announce; the test program reads the same values from its environment.
export ZELVIO_TONE_NAME="Zkušební rádio Žluťoučký kůň"
export ZELVIO_TONE_TITLE="Úvodní znělka – čtvrteční ranní vysílání"
export ZELVIO_CP1250_NAME="Český rozhlas Šumava"
export ZELVIO_CP1250_TITLE="Příliš žluťoučký kůň úpěl ďábelské ódy"

peers_init
start_pulse
start_icecast
launch_source /tone.mp3 "$ZELVIO_TONE_NAME"
launch_source /cp1250.mp3 "$(printf %s "$ZELVIO_CP1250_NAME" | iconv -f UTF-8 -t WINDOWS-1250)"
launch_source /bounce.mp3 "Výpadkové rádio"
for mount in /tone.mp3 /cp1250.mp3 /bounce.mp3; do wait_until 10 mount_listed "$mount"; done
set_title /tone.mp3 UTF-8 "$ZELVIO_TONE_TITLE"
set_title /cp1250.mp3 WINDOWS-1250 "$ZELVIO_CP1250_TITLE"

stream="http://127.0.0.1:$ICECAST_PORT/tone.mp3"
www="$PEER_DIR/www"
mkdir -p "$www"
printf '[playlist]\nNumberOfEntries=1\nFile1=%s\nTitle1=Tone\nLength1=-1\nVersion=2\n' "$stream" >"$www/tone.pls"
printf '#EXTM3U\n#EXTINF:-1,Tone\n%s\n' "$stream" >"$www/tone.m3u"
printf '<ASX VERSION="3.0">\n<TITLE>Tone</TITLE>\n<ENTRY><Ref HREF="%s?station=1&quality=2" /></ENTRY>\n</ASX>\n' \
    "$stream" >"$www/tone.asx"
printf '<asx version="3.0"><entry><ref href="file:///etc/hostname"/></entry></asx>\n' >"$www/local.asx"
printf 'Tohle je obyčejný text, žádný zvuk.\n%.0s' $(seq 200) >"$www/notes.txt"
cp "$www/notes.txt" "$www/notes.mp3"
ffmpeg -hide_banner -nostdin -loglevel error -f lavfi -i "sine=frequency=440:duration=2" -c:a libmp3lame \
    "$www/short.mp3"
start_http "$www"
start_https "$www"

web="http://127.0.0.1:$HTTP_PORT"
export ZELVIO_SINK="$PEER_SINK"
export ZELVIO_TONE_URL="$stream"
export ZELVIO_CP1250_URL="http://127.0.0.1:$ICECAST_PORT/cp1250.mp3"
export ZELVIO_BOUNCE_URL="http://127.0.0.1:$ICECAST_PORT/bounce.mp3"
export ZELVIO_PLS_URL="$web/tone.pls" ZELVIO_M3U_URL="$web/tone.m3u" ZELVIO_ASX_URL="$web/tone.asx"
export ZELVIO_LOCAL_ASX_URL="$web/local.asx" ZELVIO_MISSING_ASX_URL="$web/missing.asx"
export ZELVIO_MISSING_URL="$web/missing.mp3" ZELVIO_TEXT_URL="$web/notes.mp3" ZELVIO_FILE_URL="$web/short.mp3"
export ZELVIO_UNREACHABLE_URL="http://127.0.0.1:$(free_port)/live.mp3"
export ZELVIO_UNTRUSTED_URL="https://127.0.0.1:$HTTPS_PORT/notes.mp3"
export ZELVIO_CONTROL="$PEER_DIR/control" ZELVIO_REPLY="$PEER_DIR/reply"
mkfifo "$ZELVIO_CONTROL" "$ZELVIO_REPLY"
exec 3<>"$ZELVIO_CONTROL" 4<>"$ZELVIO_REPLY"

"$@" &
TEST_PID=$!
# A read with a time-out drops the part of a line it had read when the time runs out, so the requests are read
# without one, and a watcher ends the loop with a line of its own once the test program is gone.
( while kill -0 "$TEST_PID" 2>/dev/null; do sleep 0.2; done; echo finished >&3 ) &
WATCHER_PID=$!
while read -r -u 3 command mount encoding text; do
    case $command in
        finished) break ;;
        stop) stop_source "$mount" ;;
        start) start_source "$mount" ;;
        title) set_title "$mount" "$encoding" "$text" ;;
        *) false ;;
    esac && echo ok >&4 || echo failed >&4
done
wait "$WATCHER_PID" 2>/dev/null || true
rc=0
wait "$TEST_PID" || rc=$?
TEST_PID=
exit "$rc"
