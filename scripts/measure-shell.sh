#!/bin/sh
# Measures the game itself: the time from process start to the first frame on
# the window (five start-ups, then the median), and the resident memory while a
# level plays. Figures from one run of this script on a shared machine.
#
# Usage: scripts/measure-shell.sh [BUILD_DIR]      (default: build)
# Needs BUILD_DIR/bin/rokkadu-probe and the game tree BUILD_DIR/GAME and
# BUILD_DIR/DOC. Runs on Qt's offscreen platform, and on an X server as well
# when Xvfb is installed. The game runs in a scratch copy of the game tree, so
# no profile list is touched.
set -eu

build=${1:-build}
probe=$(cd "$build/bin" && pwd)/rokkadu-probe
[ -x "$probe" ] || { echo "missing $probe: build the target rokkadu-probe" >&2; exit 2; }
[ -f "$build/GAME/RKPICT.BMP" ] || { echo "missing $build/GAME: build the game content" >&2; exit 2; }

work=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

mkdir "$work/GAME"
cp "$build"/GAME/* "$work/GAME/"
cp -r "$build/DOC" "$work/DOC"

# Five start-ups of `rokkadu-probe MODE`; prints the times and their median.
startups() {
    what=$1
    mode=$2
    times=
    for run in 1 2 3 4 5; do
        rm -f "$work/GAME/RKPLAYER.LST"
        ms=$(cd "$work/GAME" && ROKKADU_PROBE_START=$(date +%s%N) exec "$probe" "$mode" 2>/dev/null |
            sed -n 's/^first-frame-ms //p')
        times="$times $ms"
    done
    median=$(echo $times | tr ' ' '\n' | sort -n | sed -n 3p)
    echo "$what:$times; median $median"
}

# One platform: the game's start-up beside an empty Qt window's and beside the
# game's with the toolkit's scale preset (which skips reading the screen
# before the application starts), then a level.
measure() {
    label=$1
    startups "$label: game, start to first frame (ms)" startup
    startups "$label: empty Qt window, start to first frame (ms)" baseline
    (
        export QT_SCALE_FACTOR="$2"
        startups "$label: game with QT_SCALE_FACTOR=$2 preset, start to first frame (ms)" startup
    )
    rm -f "$work/GAME/RKPLAYER.LST"
    out=$(cd "$work/GAME" && "$probe" play 2>/dev/null)
    clock=$(echo "$out" | sed -n 's/^clock //p')
    rss=$(echo "$out" | sed -n 's/^rss-kib //p')
    hwm=$(echo "$out" | sed -n 's/^hwm-kib //p')
    echo "$label: while level 1 plays (clock $clock): resident $rss KiB, peak $hwm KiB"
}

QT_QPA_PLATFORM=offscreen measure offscreen 1

if command -v Xvfb >/dev/null 2>&1; then
    display=90
    while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
    Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    DISPLAY=":$display" QT_QPA_PLATFORM=xcb measure "xcb (Xvfb 1920x1080, scale 3)" 3
fi
