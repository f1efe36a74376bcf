#!/bin/sh
# The game's sound through a real sound server: a private PulseAudio with a
# null sink, the game playing level 1's solution on Qt's offscreen platform,
# the sink's monitor recorded and searched (rokkadu-soundcheck). Skipped
# (status 77) where PulseAudio or its tools are not installed.
#
#   sound_server_test.sh SOUNDCHECK BUILD_DIR SOURCE_DIR
set -eu
check=$1
build=$2
src=$3
command -v pulseaudio >/dev/null 2>&1 && command -v parec >/dev/null 2>&1 && command -v pactl >/dev/null 2>&1 || {
    echo "pulseaudio or its tools (parec, pactl) are not installed: skipped"
    exit 77
}

root=$(mktemp -d)
server=
recorder=
cleanup() {
    [ -z "$recorder" ] || kill "$recorder" 2>/dev/null || true
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    [ -z "$server" ] || wait "$server" 2>/dev/null || true
    rm -rf "$root"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# A server of this test's own, run in the foreground of a background job so
# that its process is known and ends with the test: its own socket without a
# cookie, its own runtime directory and home, so that it neither meets nor
# disturbs a server of the machine's user. Every client below is sent to it
# and to its one sink by name, so that no client looks for (or spawns) a
# server elsewhere.
mkdir -p "$root/run" "$root/home" "$root/GAME"
chmod 700 "$root/run"
export XDG_RUNTIME_DIR="$root/run" HOME="$root/home"
export PULSE_SERVER="unix:$root/run/native" PULSE_SINK=rokkadu_test
unset DBUS_SESSION_BUS_ADDRESS PULSE_SOURCE
pulseaudio --daemonize=no --system=no --exit-idle-time=-1 -n --use-pid-file=no --disable-shm=yes \
    --log-target=file:"$root/pulse.log" \
    -L "module-null-sink sink_name=rokkadu_test rate=48000 channels=2" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$root/run/native" \
    >"$root/start.log" 2>&1 &
server=$!
i=0
until pactl info >/dev/null 2>&1; do
    i=$((i + 1))
    if [ "$i" -gt 50 ] || ! kill -0 "$server" 2>/dev/null; then
        cat "$root/start.log" "$root/pulse.log" 2>/dev/null
        echo "pulseaudio does not start"
        exit 1
    fi
    sleep 0.2
done

cp "$build"/GAME/* "$root/GAME/"
cp -r "$build/DOC" "$root/DOC"
cd "$root/GAME"
parec -d rokkadu_test.monitor --format=s16le --rate=48000 --channels=2 --latency-msec=10 \
    >recording.raw &
recorder=$!
status=0
QT_QPA_PLATFORM=offscreen "$check" "$src/data/levels/LEVEL01.txt" || status=$?
[ "$status" -eq 0 ] || tail -20 "$root/pulse.log"
exit "$status"
