#!/bin/sh
# The game's sound through a real sound server: a private PulseAudio with a
# null sink, the game playing level 1's solution on Qt's offscreen platform,
# the sink's monitor recorded and searched (rokkadu-soundcheck). Skipped
# (status 77) where PulseAudio or its tools are not installed, and unless
# ROKKADU_SOUND_SERVER_TEST=1: started from this script the server's monitor
# has so far recorded only silence, while the same steps from an interactive
# shell record the game; until that is understood the test is run by hand.
#
#   sound_server_test.sh SOUNDCHECK BUILD_DIR SOURCE_DIR
set -eu
[ "${ROKKADU_SOUND_SERVER_TEST-}" = 1 ] || { echo "ROKKADU_SOUND_SERVER_TEST is not 1: skipped"; exit 77; }
check=$1
build=$2
src=$3
command -v pulseaudio >/dev/null 2>&1 && command -v parec >/dev/null 2>&1 && command -v pactl >/dev/null 2>&1 || {
    echo "pulseaudio or its tools (parec, pactl) are not installed: skipped"
    exit 77
}

root=$(mktemp -d)
cleanup() {
    [ -s "$root/run/pid" ] && kill "$(cat "$root/run/pid")" 2>/dev/null
    rm -rf "$root"
}
trap cleanup EXIT INT TERM

# A server of this test's own: its own runtime directory and home, so that it
# neither meets nor disturbs a server of the machine's user.
mkdir -p "$root/run" "$root/home" "$root/GAME"
chmod 700 "$root/run"
export XDG_RUNTIME_DIR="$root/run" HOME="$root/home"
unset PULSE_SERVER DBUS_SESSION_BUS_ADDRESS
pulseaudio --daemonize=yes --system=no --exit-idle-time=-1 -n --use-pid-file=no --disable-shm=yes \
    --log-target=file:"$root/pulse.log" \
    -L "module-null-sink sink_name=rokkadu_test rate=48000 channels=2" \
    -L module-native-protocol-unix >"$root/start.log" 2>&1 ||
    { cat "$root/start.log" "$root/pulse.log" 2>/dev/null; echo "pulseaudio does not start"; exit 1; }
for i in 1 2 3 4 5 6 7 8 9 10; do
    pactl info >/dev/null 2>&1 && break
    sleep 0.5
done
sleep 1
pgrep -u "$(id -u)" -f "pulseaudio.*rokkadu_test" >"$root/run/pid" || true

cp "$build"/GAME/* "$root/GAME/"
cp -r "$build/DOC" "$root/DOC"
cd "$root/GAME"
parec -d rokkadu_test.monitor --format=s16le --rate=48000 --channels=2 --latency-msec=10 \
    >recording.raw &
recorder=$!
status=0
QT_QPA_PLATFORM=offscreen "$check" "$src/data/levels/LEVEL01.txt" || status=$?
kill "$recorder" 2>/dev/null || true
[ "$status" -eq 0 ] || tail -20 "$root/pulse.log"
exit "$status"
