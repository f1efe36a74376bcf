# A private PulseAudio with one null sink, for the sound checks: sourced by a
# script, which calls start_private_pulse ROOT SINK and has
# stop_private_pulse ROOT run when it ends.
#
# The server runs in the foreground of a background job so that its process
# is known: its own socket without a cookie, its own runtime directory and
# home, so that it neither meets nor disturbs a server of the machine's user.
# Every client started after this is sent to it and to its one sink by name,
# so that no client looks for (or spawns) a server elsewhere.

pulse_server=
recorder= # a recorder of the sink the script started, if any

# Whether the server and its tools (parec, pactl) are installed.
have_pulse() {
    command -v pulseaudio >/dev/null 2>&1 && command -v parec >/dev/null 2>&1 &&
        command -v pactl >/dev/null 2>&1
}

# Starts the server under ROOT (a fresh directory) with a null sink named
# SINK, and waits until it answers; prints its logs and returns 1 when it
# does not start.
start_private_pulse() {
    mkdir -p "$1/run" "$1/home"
    chmod 700 "$1/run"
    export XDG_RUNTIME_DIR="$1/run" HOME="$1/home"
    export PULSE_SERVER="unix:$1/run/native" PULSE_SINK="$2"
    unset DBUS_SESSION_BUS_ADDRESS PULSE_SOURCE
    pulseaudio --daemonize=no --system=no --exit-idle-time=-1 -n --use-pid-file=no \
        --disable-shm=yes --log-target=file:"$1/pulse.log" \
        -L "module-null-sink sink_name=$2 rate=48000 channels=2" \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$1/run/native" \
        >"$1/start.log" 2>&1 &
    pulse_server=$!
    i=0
    until pactl info >/dev/null 2>&1; do
        i=$((i + 1))
        if [ "$i" -gt 50 ] || ! kill -0 "$pulse_server" 2>/dev/null; then
            cat "$1/start.log" "$1/pulse.log" 2>/dev/null
            echo "pulseaudio does not start"
            return 1
        fi
        sleep 0.2
    done
}

# Stops the recorder and the server, if started, and removes ROOT.
stop_private_pulse() {
    [ -z "$recorder" ] || kill "$recorder" 2>/dev/null || true
    [ -z "$pulse_server" ] || kill "$pulse_server" 2>/dev/null || true
    [ -z "$pulse_server" ] || wait "$pulse_server" 2>/dev/null || true
    rm -rf "$1"
}
