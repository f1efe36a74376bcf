#!/bin/sh
# Builds Rokkadu into build/ and runs every test through ctest. This is the
# one step that installs what is missing; the tests themselves only run.
# ROKKADU_CMAKE_OPTIONS adds options to the build's configuration (CI sets
# -DROKKADU_WERROR=ON).
set -eu
cd "$(dirname "$0")/.."
scripts/setup-machine.sh --web-tests
# shellcheck disable=SC2086 # the options are split into words on purpose
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo ${ROKKADU_CMAKE_OPTIONS:-}
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
