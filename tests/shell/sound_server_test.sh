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
. "$src/scripts/private-pulse.sh"
have_pulse || {
    echo "pulseaudio or its tools (parec, pactl) are not installed: skipped"
    exit 77
}

root=$(mktemp -d)
trap 'stop_private_pulse "$root"' EXIT
trap 'exit 1' INT TERM

mkdir -p "$root/GAME"
start_private_pulse "$root" rokkadu_test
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
