#!/bin/sh
# Installs the built game into a throwaway prefix and starts it from there.
#
# install_test.sh BUILD_DIR CMAKE
#
# Checks the installed layout, the icons, the desktop and AppStream entries, then runs the
# installed rokkadu command on Qt's offscreen platform in a throwaway home
# and watches with strace that the game runs in the player's directory and
# loads its title picture there. Exits 77 (skipped) when a checking tool is
# missing and nothing failed.
set -eu

build=$1
cmake=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

. "$(dirname "$0")/checks.sh"

# A space in the prefix tests the quoting of the launcher and the desktop entry.
prefix="$root/my games"
"$cmake" --install "$build" --prefix "$prefix" >"$root/install.log" 2>&1 ||
    { cat "$root/install.log" >&2; fail "cmake --install failed"; exit 1; }

share="$prefix/share/rokkadu"

# --- Layout: one command on the path, the game program beside it in libexec ---
[ -x "$prefix/bin/rokkadu" ] || fail "bin/rokkadu is missing"
[ "$(ls "$prefix/bin" | tr '\n' ' ')" = "rokkadu rokkadu-editor " ] || fail "bin/ holds more than the rokkadu and rokkadu-editor commands: $(ls "$prefix/bin")"
[ -x "$prefix/libexec/rokkadu/rokkadu" ] || fail "libexec/rokkadu/rokkadu is missing"
head -c 4 "$prefix/libexec/rokkadu/rokkadu" | grep -q ELF || fail "libexec/rokkadu/rokkadu is not the game program"
gzip -dc "$prefix/share/man/man6/rokkadu.6.gz" 2>/dev/null | grep -q '^\.TH ROKKADU 6' ||
    fail "the manual page is missing"
for f in copyright changelog.gz; do
    [ -s "$prefix/share/doc/rokkadu/$f" ] || fail "share/doc/rokkadu/$f is missing"
done

# --- The shipped data, exactly the level files, bitmaps and sounds of the build ---
(cd "$build/GAME" && ls -- *.MAP *.BMP *.WAV) >"$root/built"
(cd "$share/GAME" && ls -A) >"$root/installed"
cmp -s "$root/built" "$root/installed" ||
    fail "the installed GAME/ differs from the build's: $(diff "$root/built" "$root/installed" | tr '\n' ' ')"
grep -qx 'LEVEL01.MAP' "$root/installed" || fail "no level file was installed"
for f in RKICONS.BMP RKPICT.BMP RKDIG.WAV RKWON.WAV; do
    grep -qx "$f" "$root/installed" || fail "$f was not installed"
done
while read -r f; do
    cmp -s "$build/GAME/$f" "$share/GAME/$f" || fail "GAME/$f differs from the build's"
done <"$root/built"
cmp -s "$build/DOC/ROKA.HTML" "$share/GAME/../DOC/ROKA.HTML" || fail "../DOC/ROKA.HTML is not the help page"

# --- Icons: a PNG of the size its directory names ---
icons=0
for png in "$prefix"/share/icons/hicolor/*/apps/rokkadu.png; do
    [ -f "$png" ] || continue
    icons=$((icons + 1))
    size=${png%/apps/rokkadu.png}
    size=${size##*/}
    header=$(od -An -tx1 -j0 -N24 "$png" | tr -d ' \n')
    width=$((0x$(printf '%s' "$header" | cut -c33-40)))
    height=$((0x$(printf '%s' "$header" | cut -c41-48)))
    [ "$(printf '%s' "$header" | cut -c1-16)" = 89504e470d0a1a0a ] || fail "$size: not a PNG"
    [ "${width}x$height" = "$size" ] || fail "$size: the icon is ${width}x$height"
done
[ "$icons" -gt 0 ] && [ -f "$prefix/share/icons/hicolor/48x48/apps/rokkadu.png" ] ||
    fail "the icons are missing"

# --- The desktop entry: named by the AppStream id, valid, and starting the
# installed command ---
entry="$prefix/share/applications/cz.rokkadu.Rokkadu.desktop"
if [ ! -f "$entry" ]; then
    fail "the desktop entry is missing"
else
    grep -qxF "Exec=\"$prefix/bin/rokkadu\"" "$entry" || fail "the desktop entry does not start the installed command: $(grep ^Exec= "$entry")"
    grep -qx 'Icon=rokkadu' "$entry" || fail "the desktop entry does not name the icon"
    if command -v desktop-file-validate >/dev/null 2>&1; then
        desktop-file-validate "$entry" >"$root/validate" 2>&1 && [ ! -s "$root/validate" ] ||
            fail "desktop-file-validate: $(cat "$root/validate")"
    else
        skip "desktop-file-validate is not installed (Debian package desktop-file-utils)"
    fi
fi

# --- The AppStream entry: valid, and its launchable is the installed desktop entry ---
[ -f "$prefix/share/metainfo/cz.rokkadu.Rokkadu.metainfo.xml" ] || fail "the AppStream entry is missing"
if command -v appstreamcli >/dev/null 2>&1; then
    appstreamcli validate-tree --no-net "$prefix" >"$root/appstream" 2>&1 ||
        fail "appstreamcli validate-tree: $(cat "$root/appstream")"
else
    skip "appstreamcli is not installed (Debian package appstream)"
fi

# --- The cave editor: its command, translation and desktop entry ---
[ -x "$prefix/bin/rokkadu-editor" ] || fail "bin/rokkadu-editor is missing"
[ -f "$share/translations/rokkadu-editor_en.qm" ] || fail "the editor's translation is missing"
[ -f "$prefix/share/icons/hicolor/48x48/apps/rokkadu-editor.png" ] || fail "the editor's icons are missing"
editor_entry="$prefix/share/applications/cz.rokkadu.RokkaduEditor.desktop"
if [ ! -f "$editor_entry" ]; then
    fail "the editor's desktop entry is missing"
else
    grep -qxF "Exec=\"$prefix/bin/rokkadu-editor\" %f" "$editor_entry" ||
        fail "the editor's entry does not start the installed editor: $(grep ^Exec= "$editor_entry")"
    if command -v desktop-file-validate >/dev/null 2>&1; then
        desktop-file-validate "$editor_entry" >"$root/validate" 2>&1 && [ ! -s "$root/validate" ] ||
            fail "desktop-file-validate: $(cat "$root/validate")"
    fi
fi

# --- A staged install (DESTDIR) names the final places, not the stage ---
DESTDIR="$root/stage" "$cmake" --install "$build" --prefix /opt/rokkadu >/dev/null 2>&1 ||
    fail "the staged install failed"
grep -q "^GAME_EXE='/opt/rokkadu/libexec/rokkadu/rokkadu'$" "$root/stage/opt/rokkadu/bin/rokkadu" ||
    fail "the staged launcher does not name the final game program"
grep -qx 'Exec=/opt/rokkadu/bin/rokkadu' "$root/stage/opt/rokkadu/share/applications/cz.rokkadu.Rokkadu.desktop" ||
    fail "the staged desktop entry does not name the final command"

# --- The installed command starts the game offscreen in the player's own
# directory, where the game finds its data ---
home="$root/home"
mkdir -p "$home" "$root/runtime"
chmod 700 "$root/runtime"
work="$home/.local/share/rokkadu/GAME"
run_game() {
    status=0
    env -u XDG_DATA_HOME HOME="$home" XDG_RUNTIME_DIR="$root/runtime" QT_QPA_PLATFORM=offscreen \
        "$@" timeout 6 "$prefix/bin/rokkadu" >"$root/game.out" 2>&1 || status=$?
}
if command -v strace >/dev/null 2>&1 && strace -o /dev/null true >/dev/null 2>&1; then
    run_game strace -f -e trace=execve,chdir,openat -o "$root/trace"
    # The game program is the process that openat()s after its execve.
    grep -q "chdir(\"$work\") = 0" "$root/trace" || fail "the game did not change into $work"
    grep -q "execve(\"$prefix/libexec/rokkadu/rokkadu\"" "$root/trace" || fail "the game program was not started"
    # The game names its files in its game directory, the one it changed into.
    grep -Fq "openat(AT_FDCWD, \"$work/RKPICT.BMP\"" "$root/trace" &&
        grep -Eq 'RKPICT\.BMP", [^)]*\) = [0-9]+$' "$root/trace" ||
        fail "the game did not open its title picture: $(grep RKPICT "$root/trace" || echo never tried)"
else
    skip "strace is missing or may not trace here: only the game's survival is checked"
    run_game
fi
# Still running when timeout ended it, that is, not stopped by an error.
[ "$status" -eq 124 ] || fail "the game ended by itself with status $status: $(cat "$root/game.out")"
while read -r f; do
    cmp -s "$work/$f" "$share/GAME/$f" || fail "$f is not reachable in the player's directory"
done <"$root/built"
cmp -s "$work/../DOC/ROKA.HTML" "$share/DOC/ROKA.HTML" || fail "../DOC/ROKA.HTML is not reachable from the player's directory"

finish "install: all checks passed"
