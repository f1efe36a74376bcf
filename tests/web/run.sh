#!/bin/sh
# Builds the web edition from the desktop build BUILD_DIR's content and runs
# its browser tests in headless Chromium.
#
# Usage: tests/web/run.sh BUILD_DIR
# BUILD_DIR needs bin/rokkadu-sim and the content (GAME/, DOC/). The node
# modules come from the lock file, installed when they are missing or stale.
set -eu
build=$(cd "$1" && pwd)
cd "$(dirname "$0")/../.."

scripts/web.sh --no-serve --content "$build"

cd tests/web
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund
fi
ROKKADU_HOST_BUILD="$build" exec node --test --test-reporter=tap web.test.mjs devices.test.mjs
