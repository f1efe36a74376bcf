#!/bin/sh
# Builds the web edition and prints its figures (bench/web/figures.mjs), one run.
#
# Usage: bench/web/run.sh [DESKTOP_BUILD_DIR]      (default: build)
# The desktop build gives the content and, when it holds bin/rokkadu-probe
# (a build with the window and the benchmarks), the desktop game's figures
# beside the web edition's.
set -eu
cd "$(dirname "$0")/../.."
build=${1:-build}
[ -f "$build/GAME/RKPICT.BMP" ] || { echo "missing $build/GAME: build rokkadu-content there" >&2; exit 2; }
scripts/web.sh --no-serve --content "$build" >/dev/null
(
    cd tests/web
    if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
        PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null
    fi
)
exec node bench/web/figures.mjs "$build"
