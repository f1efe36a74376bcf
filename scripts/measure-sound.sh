#!/bin/sh
# Measures the CPU the playing game takes with its sound on and with it off
# (M), in one run: rokkadu-probe plays level 1 for three seconds each way,
# against a private PulseAudio with a null sink when one can be started (else
# the sound has no device and only the mixer's share is measured).
#
# Usage: scripts/measure-sound.sh [BUILD_DIR]      (default: build)
set -eu
build=$(cd "${1:-build}" && pwd)
probe=$build/bin/rokkadu-probe
[ -x "$probe" ] || { echo "missing $probe: build the target rokkadu-probe" >&2; exit 2; }

work=$(mktemp -d)
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
mkdir -p "$work/GAME" "$work/run" "$work/home"
chmod 700 "$work/run"
cp "$build"/GAME/* "$work/GAME/"
cp -r "$build/DOC" "$work/DOC"
export XDG_RUNTIME_DIR="$work/run" HOME="$work/home"
if command -v pulseaudio >/dev/null 2>&1; then
    pulseaudio --daemonize=yes --system=no --exit-idle-time=-1 -n --use-pid-file=no \
        -L "module-null-sink sink_name=rokkadu_measure rate=48000 channels=2" \
        -L module-native-protocol-unix >/dev/null 2>&1 &&
        server=$(pgrep -n -u "$(id -u)" -f "sink_name=rokkadu_measure" || true)
    sleep 1
fi
[ -n "$server" ] && echo "sound server: a private PulseAudio with a null sink" ||
    echo "sound server: none (the sound has no device)"

# CPU seconds (user + system) of one three-second play of level 1.
play() {
    printf 'sound %s\n' "$1" >"$work/GAME/RKSOUND.CFG"
    rm -f "$work/GAME/RKPLAYER.LST"
    (cd "$work/GAME" && QT_QPA_PLATFORM=offscreen /usr/bin/time -f '%U %S' -o "$work/time" \
        "$probe" play >/dev/null 2>&1)
    awk '{ printf "%.2f\n", $1 + $2 }' "$work/time"
}
for round in 1 2 3; do
    on=$(play on)
    off=$(play off)
    echo "round $round: CPU seconds with sound $on, without $off"
done
