#!/bin/sh
# Measures the CPU the playing game takes with its sound on and with it off
# (M), in one run: rokkadu-probe plays level 1 for three seconds each way,
# against a private PulseAudio with a null sink when one can be started (else
# the sound has no device and only the mixer's share is measured).
#
# Usage: bench/shell/sound_cpu.sh [BUILD_DIR]      (default: build)
set -eu
build=$(cd "${1:-build}" && pwd)
probe=$build/bin/rokkadu-probe
[ -x "$probe" ] || { echo "missing $probe: build the target rokkadu-probe" >&2; exit 2; }

src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/scripts/private-pulse.sh"

work=$(mktemp -d)
trap 'stop_private_pulse "$work"' EXIT
trap 'exit 1' INT TERM
mkdir -p "$work/GAME"
cp "$build"/GAME/* "$work/GAME/"
cp -r "$build/DOC" "$work/DOC"
if have_pulse && start_private_pulse "$work" rokkadu_measure >/dev/null; then
    echo "sound server: a private PulseAudio with a null sink"
else
    pulse_server=
    echo "sound server: none (the sound has no device)"
fi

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
