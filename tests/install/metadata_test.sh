#!/bin/sh
# Checks the game's descriptions for software centres and packages against each other.
#
# metadata_test.sh SOURCE_DIR VERSION
#
# The AppStream entry passes appstreamcli validate; it names the desktop entry
# the install rules write; each of its screenshots is a PNG in
# data/screenshots of the size it states; and its latest release, like the
# package changelog's latest entry, is VERSION. Exits 77 (skipped) when
# appstreamcli is missing and nothing else failed.
set -eu

source=$1
version=$2
metainfo="$source/packaging/cz.rokkadu.Rokkadu.metainfo.xml"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

. "$(dirname "$0")/checks.sh"

grep -q '<id>cz.rokkadu.Rokkadu</id>' "$metainfo" || fail "the AppStream id is not cz.rokkadu.Rokkadu"
grep -q '<launchable type="desktop-id">cz.rokkadu.Rokkadu.desktop</launchable>' "$metainfo" ||
    fail "the AppStream entry does not launch cz.rokkadu.Rokkadu.desktop"
[ -f "$source/packaging/cz.rokkadu.Rokkadu.desktop.in" ] ||
    fail "the desktop entry is not named after the AppStream id"
for lang in '' ' xml:lang="cs"'; do
    for tag in name summary; do
        grep -q "<$tag$lang>" "$metainfo" || fail "no <$tag$lang>"
    done
done

# The newest release comes first.
release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
[ "$release" = "$version" ] || fail "the AppStream entry's latest release is '$release', not $version"
head -n 1 "$source/packaging/changelog" | grep -qF "rokkadu ($version)" ||
    fail "the changelog's latest entry is not for version $version"

# Screenshots: published from data/screenshots under their own names.
shots=0
grep -o '<image[^>]*>[^<]*</image>' "$metainfo" >"$root/images" || true
while read -r image; do
    shots=$((shots + 1))
    url=${image#*>}
    url=${url%<*}
    name=${url##*/}
    png="$source/data/screenshots/$name"
    width=$(printf '%s' "$image" | sed -n 's/.*width="\([0-9]*\)".*/\1/p')
    height=$(printf '%s' "$image" | sed -n 's/.*height="\([0-9]*\)".*/\1/p')
    if [ ! -f "$png" ]; then
        fail "screenshot $url: no data/screenshots/$name"
        continue
    fi
    header=$(od -An -tx1 -N24 "$png" | tr -d ' \n')
    [ "$(printf '%s' "$header" | cut -c1-16)" = 89504e470d0a1a0a ] || fail "$name is not a PNG"
    actual="$((0x$(printf '%s' "$header" | cut -c33-40)))x$((0x$(printf '%s' "$header" | cut -c41-48)))"
    [ "$actual" = "${width}x$height" ] || fail "$name is $actual, the entry says ${width}x$height"
done <"$root/images"
[ "$shots" -gt 0 ] || fail "the AppStream entry lists no screenshot"

if [ "$failures" -ne 0 ]; then
    printf '%d failure(s)\n' "$failures" >&2
    exit 1
fi
if ! command -v appstreamcli >/dev/null 2>&1; then
    echo "SKIPPED: appstreamcli is not installed (Debian package appstream)" >&2
    exit 77
fi
appstreamcli validate --no-net "$metainfo"
