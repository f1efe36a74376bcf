#!/bin/sh
# Installs what building and testing Rokkadu needs on Debian 12, when it is missing.
#
# Options: --web adds what building the web edition needs (Emscripten, node,
# Python's static server); --web-tests adds that and what its browser tests
# need (Chromium, npm, and the browser tests' node modules from their lock file).
set -eu
cd "$(dirname "$0")/.."

WEB_PACKAGES=""
WEB_TESTS=no
for option in "$@"; do
    case "$option" in
    --web | --web-tests)
        WEB_PACKAGES="$WEB_PACKAGES emscripten"
        # A node that does not come from Debian serves as well; npm comes with it.
        command -v node >/dev/null 2>&1 || WEB_PACKAGES="$WEB_PACKAGES nodejs"
        command -v python3 >/dev/null 2>&1 || WEB_PACKAGES="$WEB_PACKAGES python3"
        if [ "$option" = --web-tests ]; then
            WEB_TESTS=yes
            WEB_PACKAGES="$WEB_PACKAGES chromium"
            command -v npm >/dev/null 2>&1 || WEB_PACKAGES="$WEB_PACKAGES npm"
        fi
        ;;
    *) echo "usage: $0 [--web | --web-tests]" >&2; exit 2 ;;
    esac
done

PACKAGES="cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev \
qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libgl-dev fonts-dejavu-core clang desktop-file-utils \
strace xdg-utils dpkg-dev file lintian appstream qt6-multimedia-dev pulseaudio pulseaudio-utils \
sox$WEB_PACKAGES"

# One question to the package database for all of them; unknown packages
# give no line.
statuses=$(dpkg-query -W -f='${Package} ${Status}\n' $PACKAGES 2>/dev/null || true)

# A package is there when it is unpacked and configured, or configured and
# only waiting for triggers that another install will run: asking apt-get
# for it again would only wait for (or trip over) that other install.
present() {
    case "$(printf '%s\n' "$statuses" | grep "^$1 " | head -n 1)" in
    *" ok installed" | *" ok triggers-pending" | *" ok triggers-awaited") return 0 ;;
    *) return 1 ;;
    esac
}

missing=""
for p in $PACKAGES; do
    present "$p" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    # A package manager busy with another install is waited for, not failed on.
    WAIT="-o DPkg::Lock::Timeout=600"
    $SUDO apt-get $WAIT update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get $WAIT install -y --no-install-recommends $missing
fi

# The browser tests' node modules, when they are missing or older than the
# lock file. Chromium is Debian's: puppeteer downloads no browser.
if [ "$WEB_TESTS" = yes ]; then
    modules=tests/web/node_modules/.package-lock.json
    if [ ! -f "$modules" ] || [ tests/web/package-lock.json -nt "$modules" ]; then
        (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
    fi
fi
