# Real peers for the player's integration test and benchmark, all on 127.0.0.1: Icecast 2 fed by ffmpeg sine
# sources, PulseAudio with a null sink, and a static HTTP server. Every process is recorded and stopped by its id.
# shellcheck shell=bash
source "$(dirname "${BASH_SOURCE[0]}")/../support/lib.sh"

PEER_PIDS=()
PEER_DIR=
PEER_SINK=zelvio_sink
ICECAST_PORT=
declare -A SOURCE_PIDS=()
declare -A SOURCE_NAMES=()

peers_init() {
    PEER_DIR=$(mktemp -d /tmp/zelvio-peers.XXXXXX)
    chmod 755 "$PEER_DIR"   # icecast drops to its own user and must reach its log folder
}

stop_peers() {
    local pid
    for pid in "${PEER_PIDS[@]}" "${SOURCE_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${PEER_PIDS[@]}" "${SOURCE_PIDS[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    PEER_PIDS=()
    SOURCE_PIDS=()
    [ -n "$PEER_DIR" ] && rm -rf "$PEER_DIR"
    PEER_DIR=
}

# run_test_program <server log> <program> [args...]: runs the test program beside the peers and exits with its
# status; the server's log is shown when it fails. The program is stopped with the peers when the script is.
TEST_PID=
run_test_program() {
    local server_log=$1 rc=0
    shift
    "$@" &
    TEST_PID=$!
    wait "$TEST_PID" || rc=$?
    TEST_PID=
    [ "$rc" -eq 0 ] || cat "$server_log" >&2
    exit "$rc"
}

# stop_test_program_and_peers: the EXIT trap of a script that runs a test program.
stop_test_program_and_peers() {
    if [ -n "$TEST_PID" ]; then kill "$TEST_PID" 2>/dev/null || true; wait "$TEST_PID" 2>/dev/null || true; fi
    stop_peers
}

# PulseAudio as a foreground daemon with one null sink; exports PULSE_SERVER for everything started later.
start_pulse() {
    mkdir -p "$PEER_DIR/pulse" && chmod 700 "$PEER_DIR/pulse"
    export PULSE_SERVER="unix:$PEER_DIR/pulse/native"
    XDG_RUNTIME_DIR="$PEER_DIR/pulse" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        --log-target=file:"$PEER_DIR/pulse.log" \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$PEER_DIR/pulse/native" \
        -L "module-null-sink sink_name=$PEER_SINK rate=44100 channels=2" &
    PEER_PIDS+=($!)
    wait_until 10 "PulseAudio" pactl info
    pactl set-default-sink "$PEER_SINK"
}

# PipeWire with one null sink, its session manager that links the programs' streams to it, and its PulseAudio server,
# as a desktop of today has them; the programs started later reach PipeWire through XDG_RUNTIME_DIR (which must be
# set), parec and pactl through PULSE_SERVER, which it exports; PIPEWIRE_PID is the daemon's. Their settings, state
# and bus stay in the peers' folder.
start_pipewire() {
    local config=$PEER_DIR/pipewire-config
    mkdir -p "$config/pipewire/pipewire.conf.d" "$PEER_DIR/pipewire-state"
    cat >"$config/pipewire/pipewire.conf.d/null-sink.conf" <<CONF
context.objects = [
    { factory = adapter
      args = { factory.name = support.null-audio-sink node.name = "$PEER_SINK" media.class = Audio/Sink
               audio.position = [ FL FR ] } }
]
CONF
    # A session bus of their own: without one they would have D-Bus start one that nobody stops.
    dbus-daemon --session --nofork --print-address=3 3>"$PEER_DIR/pipewire-bus" >/dev/null 2>&1 &
    PEER_PIDS+=($!)
    wait_until 10 "PipeWire's session bus" test -s "$PEER_DIR/pipewire-bus"
    local daemon bus
    bus=$(head -n1 "$PEER_DIR/pipewire-bus")
    for daemon in pipewire wireplumber pipewire-pulse; do
        DBUS_SESSION_BUS_ADDRESS=$bus XDG_CONFIG_HOME=$config XDG_STATE_HOME=$PEER_DIR/pipewire-state "$daemon" \
            >"$PEER_DIR/$daemon.log" 2>&1 &
        PEER_PIDS+=($!)
        if [ "$daemon" = pipewire ]; then
            PIPEWIRE_PID=$!
            wait_until 10 "PipeWire" test -S "$XDG_RUNTIME_DIR/pipewire-0"
        fi
    done
    export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
    wait_until 10 "PipeWire's PulseAudio server" pactl info
    wait_until 10 "PipeWire's null sink" eval 'pactl list short sinks | grep -q "$PEER_SINK"'
}

icecast_up() {
    curl -sf "http://127.0.0.1:$ICECAST_PORT/status-json.xsl"
}

start_icecast() {
    ICECAST_PORT=$(free_port)
    mkdir -p "$PEER_DIR/icecast-log"
    # Icecast refuses to run as root unless it drops to its own user, which must own the log folder.
    local security='<chroot>0</chroot>'
    if [ "$(id -u)" -eq 0 ]; then
        chown icecast2:icecast "$PEER_DIR/icecast-log"
        security+='<changeowner><user>icecast2</user><group>icecast</group></changeowner>'
    fi
    cat >"$PEER_DIR/icecast.xml" <<XML
<icecast>
  <location>loopback</location><admin>test@localhost</admin><hostname>127.0.0.1</hostname>
  <limits><clients>20</clients><sources>8</sources><burst-on-connect>1</burst-on-connect>
          <burst-size>16000</burst-size><source-timeout>10</source-timeout><header-timeout>15</header-timeout></limits>
  <authentication><source-password>srcpw</source-password><relay-password>relaypw</relay-password>
                  <admin-user>admin</admin-user><admin-password>adminpw</admin-password></authentication>
  <listen-socket><port>$ICECAST_PORT</port><bind-address>127.0.0.1</bind-address></listen-socket>
  <paths><basedir>/usr/share/icecast2</basedir><logdir>$PEER_DIR/icecast-log</logdir>
         <webroot>/usr/share/icecast2/web</webroot><adminroot>/usr/share/icecast2/admin</adminroot></paths>
  <logging><accesslog>access.log</accesslog><errorlog>error.log</errorlog><loglevel>2</loglevel></logging>
  <security>$security</security>
</icecast>
XML
    icecast2 -c "$PEER_DIR/icecast.xml" >"$PEER_DIR/icecast.out" 2>&1 &
    PEER_PIDS+=($!)
    wait_until 10 "Icecast" icecast_up
}

mount_listed() {
    icecast_up | grep -q "\"listenurl\":\"[^\"]*$1\""
}

# launch_source MOUNT [STREAM_NAME [BITRATE]]: a 440 Hz MP3 tone on the mount (128 kbit/s by default), announcing the
# name (by default the name it had before).
launch_source() {
    local mount=$1 name=${2:-${SOURCE_NAMES[$1]}} bitrate=${3:-128k}
    SOURCE_NAMES[$mount]=$name
    ffmpeg -hide_banner -nostdin -loglevel error -re -f lavfi -i "sine=frequency=440:sample_rate=44100" -ac 2 \
        -c:a libmp3lame -b:a "$bitrate" -content_type audio/mpeg -ice_name "$name" -ice_genre Test \
        -f mp3 "icecast://source:srcpw@127.0.0.1:$ICECAST_PORT$mount" 2>>"$PEER_DIR/ffmpeg.log" &
    SOURCE_PIDS[$mount]=$!
}

# start_source MOUNT [STREAM_NAME [BITRATE]]: the same, returning once the mount is up.
start_source() {
    launch_source "$@"
    wait_until 10 "the mount $1" mount_listed "$1"
}

# stop_source MOUNT: the source goes away, and Icecast drops the mount and its listeners.
stop_source() {
    local mount=$1
    kill "${SOURCE_PIDS[$mount]}" 2>/dev/null || true
    wait "${SOURCE_PIDS[$mount]}" 2>/dev/null || true
    unset "SOURCE_PIDS[$mount]"
}

# set_title MOUNT ENCODING TEXT: the text, given in UTF-8, goes into the stream as bytes of the encoding (Icecast
# passes them on unchanged when the request names no charset).
set_title() {
    local song
    song=$(printf %s "$3" | iconv -f UTF-8 -t "$2" |
           "$PYTHON" -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.stdin.buffer.read()))')
    curl -sf -u admin:adminpw \
        "http://127.0.0.1:$ICECAST_PORT/admin/metadata?mount=$1&mode=updinfo&song=$song" | grep -q 'successful'
}

# A 440 Hz tone in two seconds recorded from the sink's monitor: its power there far above that at 1000 Hz.
tone_heard() {
    timeout 3 parec -d "$PEER_SINK.monitor" --format=s16le --rate=44100 --channels=1 --latency-msec=50 \
        >"$PEER_DIR/recording.raw" 2>/dev/null || true
    "$PYTHON" "$(dirname "${BASH_SOURCE[0]}")/tone_heard.py" "$PEER_DIR/recording.raw"
}

http_up() {
    curl -s -o /dev/null "http://127.0.0.1:$1/"
}

# start_http DIR: a static file server for DIR on HTTP_PORT.
start_http() {
    HTTP_PORT=$(free_port)
    "$PYTHON" -m http.server "$HTTP_PORT" --bind 127.0.0.1 --directory "$1" >"$PEER_DIR/http.log" 2>&1 &
    PEER_PIDS+=($!)
    wait_until 10 "the HTTP server" http_up "$HTTP_PORT"
}

https_up() {
    curl -sk -o /dev/null "https://127.0.0.1:$1/"
}

# start_https DIR: the same over TLS on HTTPS_PORT, with a self-signed certificate no client trusts.
start_https() {
    HTTPS_PORT=$(free_port)
    openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj /CN=127.0.0.1 \
        -keyout "$PEER_DIR/tls.key" -out "$PEER_DIR/tls.crt" 2>/dev/null
    "$PYTHON" "$(dirname "${BASH_SOURCE[0]}")/tls_server.py" "$HTTPS_PORT" "$1" \
        "$PEER_DIR/tls.crt" "$PEER_DIR/tls.key" >"$PEER_DIR/https.log" 2>&1 &
    PEER_PIDS+=($!)
    wait_until 10 "the HTTPS server" https_up "$HTTPS_PORT"
}
