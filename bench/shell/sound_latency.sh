#!/bin/sh
# The delay from a step's frame to its sound: the game plays a level's
# solution on Qt's offscreen platform through a private PulseAudio with a
# null sink, whose monitor is recorded with the arrival of every read
# stamped; rokkadu-soundlatency prints the delays (median, 90th centile,
# worst, and how many within one 57 ms tick). Level NN (01 unless told) is
# played in the place of level 1, which a new player starts with.
#
#   bench/shell/sound_latency.sh [BUILD_DIR [NN]]
set -eu
src=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$src/build}" && pwd)
level=${2:-01}
latency="$build/bin/rokkadu-soundlatency"
. "$src/scripts/private-pulse.sh"
have_pulse || { echo "pulseaudio, parec or pactl is not installed"; exit 1; }

root=$(mktemp -d)
trap 'stop_private_pulse "$root"' EXIT
trap 'exit 1' INT TERM

mkdir -p "$root/GAME"
start_private_pulse "$root" rokkadu_bench
cp "$build"/GAME/* "$root/GAME/"
cp -r "$build/DOC" "$root/DOC"
cp "$build/GAME/LEVEL$level.MAP" "$root/GAME/LEVEL01.MAP"
cd "$root/GAME"
parec -d rokkadu_bench.monitor --format=s16le --rate=48000 --channels=2 --latency-msec=5 |
    "$latency" stamp "$root/rec" &
recorder=$!
sleep 0.5

QT_QPA_PLATFORM=offscreen "$latency" play "$src/data/levels/LEVEL$level.txt" "$root/rec"
pactl list sink-inputs 2>/dev/null | grep -i latency || true
