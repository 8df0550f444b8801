#!/usr/bin/env bash
# The player's integration test against real peers on 127.0.0.1: Icecast with ffmpeg tone sources in MP3, AAC, Opus
# and Vorbis, a live HLS playlist, PulseAudio with null sinks, a plain and a TLS file server, and a server of streams
# that go wrong. Usage: [ZELVIO_LIVE_SUITES="SUITE[:SUITE...] ..."] player_live.sh TEST_PROGRAM [gtest options but
# a filter]
#
# The groups of suites run at once, each in a program of its own that plays into a sink of its own; the suites of
# one group run one after the other. Only the group of LivePlayer asks for changes to the peers, through a pair of
# FIFOs, one line each way:
#   stop MOUNT | start MOUNT | title MOUNT ENCODING TEXT   ->   ok | failed
set -euo pipefail
source "$(dirname "$0")/peers.sh"

read -r -a SUITES <<<"${ZELVIO_LIVE_SUITES:-LivePlayer:LiveStation LiveFormats LiveRecovery}"
TEST_PIDS=()
cleanup() {
    local pid
    for pid in "${TEST_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
    stop_peers
}
trap cleanup EXIT

# launch_tone MOUNT HZ NAME ENCODER_OPTIONS...: a tone of that pitch on the mount, in the encoder's format.
launch_tone() {
    local mount=$1 hz=$2 name=$3
    shift 3
    ffmpeg -hide_banner -nostdin -loglevel error -re -f lavfi -i "sine=frequency=$hz" -ac 2 "$@" \
        -ice_name "$name" "icecast://source:srcpw@127.0.0.1:$ICECAST_PORT$mount" 2>>"$PEER_DIR/ffmpeg.log" &
    PEER_PIDS+=($!)
}

# tone_file FILE RATE SECONDS: a 440 Hz MP3 tone of 128 kbit/s, without tags, that can be played in a loop.
tone_file() {
    ffmpeg -hide_banner -nostdin -loglevel error -f lavfi -i "sine=frequency=440:sample_rate=$2:duration=$3" -ac 2 \
        -c:a libmp3lame -b:a 128k -write_xing 0 -id3v2_version 0 "$1"
}

hls_ready() {
    [ "$(grep -c '\.ts$' "$1" 2>/dev/null)" -ge 2 ]
}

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
# Other formats; the Ogg streams carry their titles in their own tags, the AAC one gets them as the MP3 ones do.
launch_tone /tone.aac 523 "AAC rádio Čtyřka" -c:a aac -b:a 96k -content_type audio/aac -f adts
launch_tone /tone.opus 587 "Opus rádio Pětka" -c:a libopus -b:a 64k -content_type audio/ogg \
    -metadata artist="Dvořák" -metadata title="Humoreska č. 7" -f ogg
launch_tone /tone.ogg 659 "Vorbis rádio Šestka" -c:a libvorbis -q:a 3 -content_type application/ogg \
    -metadata title="Píseň o ďáblovi" -f ogg
for mount in /tone.mp3 /cp1250.mp3 /bounce.mp3 /tone.aac /tone.opus /tone.ogg; do
    wait_until 10 "the mount $mount" mount_listed "$mount"
done
set_title /tone.mp3 UTF-8 "$ZELVIO_TONE_TITLE"
set_title /cp1250.mp3 WINDOWS-1250 "$ZELVIO_CP1250_TITLE"
set_title /tone.aac UTF-8 "Šárka – Janáček"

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
# A live HLS playlist whose segments ffmpeg writes into the served folder as it goes.
mkdir -p "$www/hls"
ffmpeg -hide_banner -nostdin -loglevel error -re -f lavfi -i "sine=frequency=784" -ac 2 -c:a aac -b:a 64k \
    -f hls -hls_time 1 -hls_list_size 6 -hls_flags delete_segments "$www/hls/live.m3u8" 2>>"$PEER_DIR/ffmpeg.log" &
PEER_PIDS+=($!)
start_http "$www"
start_https "$www"

# The streams that go wrong, from files made here.
mkdir -p "$PEER_DIR/streams"
tone_file "$PEER_DIR/streams/tone.mp3" 44100 3
tone_file "$PEER_DIR/streams/tone-48k.mp3" 48000 3
STREAM_PORT=$(free_port)
"$PYTHON" "$(dirname "$0")/stream_server.py" "$STREAM_PORT" "$PEER_DIR/streams" "$PEER_DIR/stream-requests.log" \
    >"$PEER_DIR/stream-server.log" 2>&1 &
PEER_PIDS+=($!)
wait_until 10 "the stream server" http_up "$STREAM_PORT"
wait_until 10 "the HLS playlist" hls_ready "$www/hls/live.m3u8"

web="http://127.0.0.1:$HTTP_PORT"
export ZELVIO_TONE_URL="$stream"
export ZELVIO_CP1250_URL="http://127.0.0.1:$ICECAST_PORT/cp1250.mp3"
export ZELVIO_BOUNCE_URL="http://127.0.0.1:$ICECAST_PORT/bounce.mp3"
export ZELVIO_PLS_URL="$web/tone.pls" ZELVIO_M3U_URL="$web/tone.m3u" ZELVIO_ASX_URL="$web/tone.asx"
export ZELVIO_LOCAL_ASX_URL="$web/local.asx" ZELVIO_MISSING_ASX_URL="$web/missing.asx"
export ZELVIO_MISSING_URL="$web/missing.mp3" ZELVIO_TEXT_URL="$web/notes.mp3" ZELVIO_FILE_URL="$web/short.mp3"
export ZELVIO_UNREACHABLE_URL="http://127.0.0.1:$(free_port)/live.mp3"
export ZELVIO_UNTRUSTED_URL="https://127.0.0.1:$HTTPS_PORT/notes.mp3"
icecast="http://127.0.0.1:$ICECAST_PORT"
export ZELVIO_AAC_URL="$icecast/tone.aac" ZELVIO_OPUS_URL="$icecast/tone.opus" ZELVIO_VORBIS_URL="$icecast/tone.ogg"
export ZELVIO_HLS_URL="$web/hls/live.m3u8"
export ZELVIO_STREAMS="http://127.0.0.1:$STREAM_PORT" ZELVIO_STREAM_REQUESTS="$PEER_DIR/stream-requests.log"
control="$PEER_DIR/control" reply="$PEER_DIR/reply"
mkfifo "$control" "$reply"
exec 3<>"$control" 4<>"$reply"

for group in "${SUITES[@]}"; do
    suite=${group%%:*}
    sink="zelvio_$suite"
    pactl load-module module-null-sink sink_name="$sink" rate=44100 channels=2 >/dev/null
    # Each line of a program's output names its suite, as the programs write at once.
    GTEST_FILTER="${group//:/.*:}.*" PULSE_SINK="$sink" ZELVIO_SINK="$sink" ZELVIO_CONTROL="$control" \
        ZELVIO_REPLY="$reply" "$@" > >(sed -u "s/^/[$suite] /") 2>&1 &
    TEST_PIDS+=($!)
done
# A read with a time-out drops the part of a line it had read when the time runs out, so the requests are read
# without one, and a watcher ends the loop with a line of its own once the test programs are gone.
( for pid in "${TEST_PIDS[@]}"; do while kill -0 "$pid" 2>/dev/null; do sleep 0.2; done; done; echo finished >&3 ) &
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
for pid in "${TEST_PIDS[@]}"; do wait "$pid" || rc=$?; done
TEST_PIDS=()
exit "$rc"
