#!/bin/sh
# Builds the web edition from the desktop build BUILD_DIR's content and runs
# its browser tests in headless Chromium.
#
# Usage: tests/web/run.sh BUILD_DIR
# BUILD_DIR needs bin/rokkadu-sim and the content (GAME/, DOC/). It installs
# nothing: Emscripten, Chromium and the node modules of the lock file come
# from scripts/setup-machine.sh --web-tests (which scripts/test.sh runs).
set -eu
build=$(cd "$1" && pwd)
cd "$(dirname "$0")/../.."

modules=tests/web/node_modules/.package-lock.json
if [ ! -f "$modules" ] || [ tests/web/package-lock.json -nt "$modules" ]; then
    echo "tests/web: the node modules are missing or stale; run scripts/setup-machine.sh --web-tests" >&2
    exit 1
fi

scripts/web.sh --no-serve --no-setup --content "$build"

cd tests/web
ROKKADU_HOST_BUILD="$build" exec node --test --test-reporter=tap web.test.mjs devices.test.mjs
