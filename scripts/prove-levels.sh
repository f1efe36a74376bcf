#!/bin/sh
# Runs the long searches the levels need that data/levels.proofs does not hold
# yet (a proof for each mechanic a level's "needs" note names, and the
# solver's shortest solution of each cave) and writes the file anew. Run after
# changing caves or notes, then commit the file with the levels:
#
#   scripts/prove-levels.sh [BUILD_DIR]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
exec nice -n 10 "$build/bin/rokkadu-levels" --prove "$root/data/levels.proofs" "$root"/data/levels/LEVEL*.txt
