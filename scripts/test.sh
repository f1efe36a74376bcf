#!/bin/sh
# Builds Rokkadu into build/ and runs every test through ctest.
set -eu
cd "$(dirname "$0")/.."
scripts/setup-machine.sh --web-tests
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
