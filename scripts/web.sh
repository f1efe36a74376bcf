#!/bin/sh
# Builds Rokkadu's web edition into build-web/ and serves it on http://127.0.0.1:8000/.
#
# Usage: scripts/web.sh [--no-serve] [--no-setup] [--content BUILD_DIR] [--port PORT]
#   --no-serve         build only; the site is build-web/site/, static files
#                      that any web host can serve
#   --content DIR      take the level files, bitmaps and help page from the
#                      desktop build DIR (its GAME/ and DOC/, made by its
#                      rokkadu-content target) instead of building them in
#                      build-web/host/
#   --port PORT        serve on this port instead of 8000
#   --no-setup         install nothing, not even what is missing (for the tests)
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)

serve=yes
setup=yes
content=""
port=8000
while [ $# -gt 0 ]; do
    case "$1" in
    --no-serve) serve=no ;;
    --no-setup) setup=no ;;
    --content) content=$2; shift ;;
    --port) port=$2; shift ;;
    *) echo "usage: $0 [--no-serve] [--no-setup] [--content BUILD_DIR] [--port PORT]" >&2; exit 2 ;;
    esac
    shift
done

[ "$setup" = no ] || scripts/setup-machine.sh --web
# Debian's Emscripten finds its JavaScript modules there also under another node.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs=$(nproc)

if [ -z "$content" ]; then
    # The content tools are plain C++: a build without the window, tests or benchmarks.
    content=$root/build-web/host
    cmake -S . -B "$content" -DCMAKE_BUILD_TYPE=Release -DROKKADU_SHELL=OFF \
        -DROKKADU_TESTS=OFF -DROKKADU_BENCH=OFF >/dev/null
    cmake --build "$content" -j"$jobs" --target rokkadu-content
else
    content=$(cd "$content" && pwd)
fi

emcmake cmake -S web -B build-web/wasm -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DROKKADU_CONTENT_DIR="$content" -DROKKADU_SITE_DIR="$root/build-web/site" >/dev/null
cmake --build build-web/wasm -j"$jobs"

if [ "$serve" = yes ]; then
    echo "Rokkadu: http://127.0.0.1:$port/ (Ctrl+C stops the server)"
    cd build-web/site
    exec python3 -m http.server "$port" --bind 127.0.0.1
fi
