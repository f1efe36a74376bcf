#!/bin/sh
# Builds Rokkadu into build/ and starts the game in its game directory.
set -eu
cd "$(dirname "$0")/.."
scripts/setup-machine.sh
# A configured build directory configures itself again when it needs to.
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target rokkadu rokkadu-content
cd build/GAME
exec ../bin/rokkadu
