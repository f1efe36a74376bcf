#!/bin/sh
# Searches every level for a solution shorter than the shipped one, with a
# larger budget than the content tests use. Names each level whose solution
# the solver shortens (and the shorter steps); fails when one is found that is
# not marked hand-made. Run from anywhere after building rokkadu-levels:
#
#   scripts/check-solutions.sh [NODES] [BUILD_DIR]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
nodes=${1:-5000000}
build=${2:-$root/build}
exec nice "$build/bin/rokkadu-levels" --lengths "$nodes" "$root"/data/levels/LEVEL*.txt
