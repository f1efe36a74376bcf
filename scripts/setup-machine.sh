#!/bin/sh
# Installs what building and testing Rokkadu needs on Debian 12, when it is missing.
#
# Options: --web adds what building the web edition needs (Emscripten, node,
# Python's static server); --web-tests adds that and what its browser tests
# need (Chromium, npm).
set -eu

WEB_PACKAGES=""
for option in "$@"; do
    case "$option" in
    --web | --web-tests)
        WEB_PACKAGES="$WEB_PACKAGES emscripten"
        # A node that does not come from Debian serves as well; npm comes with it.
        command -v node >/dev/null 2>&1 || WEB_PACKAGES="$WEB_PACKAGES nodejs"
        command -v python3 >/dev/null 2>&1 || WEB_PACKAGES="$WEB_PACKAGES python3"
        if [ "$option" = --web-tests ]; then
            WEB_PACKAGES="$WEB_PACKAGES chromium"
            command -v npm >/dev/null 2>&1 || WEB_PACKAGES="$WEB_PACKAGES npm"
        fi
        ;;
    *) echo "usage: $0 [--web | --web-tests]" >&2; exit 2 ;;
    esac
done

PACKAGES="cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev \
qt6-base-dev-tools libgl-dev fonts-dejavu-core clang desktop-file-utils strace xdg-utils$WEB_PACKAGES"

missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
