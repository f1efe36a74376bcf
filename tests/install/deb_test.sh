#!/bin/sh
# Builds the Debian package from the build tree and checks it as apt would see it.
#
# deb_test.sh BUILD_DIR VERSION CPACK
#
# Checks the file name and the control fields (dependencies read from the
# binaries, each satisfied by this machine's installed packages), the files
# and their owners and modes, the launcher and desktop entry inside, that the
# packaged game starts from the unpacked tree, that lintian reports no error,
# and that dpkg installs the package into a throwaway root with real
# dependency checks and removes it again without a trace. Exits 77 (skipped) when a checking tool is missing and nothing failed.
set -eu

build=$1
version=$2
cpack=$3
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

. "$(dirname "$0")/checks.sh"

for tool in dpkg-deb dpkg-shlibdeps file; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIPPED: $tool is missing (Debian packages dpkg-dev and file)" >&2
        exit 77
    fi
done

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$root/out" >"$root/cpack.log" 2>&1 ||
    { cat "$root/cpack.log" >&2; fail "cpack failed"; exit 1; }
arch=$(dpkg --print-architecture)
deb="$root/out/rokkadu_${version}_$arch.deb"
[ -f "$deb" ] || { fail "no $(basename "$deb"): $(ls "$root/out")"; exit 1; }

# --- The control file ---
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = rokkadu ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is $(field Architecture)"
[ "$(field Section)" = games ] || fail "Section is $(field Section)"
printf '%s' "$(field Maintainer)" | grep -Eq '^[^<]+ <[^@> ]+@[^> ]+>$' ||
    fail "Maintainer is not a name and an address: $(field Maintainer)"
[ "$(field Description | wc -l)" -gt 2 ] || fail "the description has no long part"
depends=$(field Depends)
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    case ", $depends," in
        *", $lib "* | *", $lib,"*) ;;
        *) fail "Depends does not name $lib: $depends" ;;
    esac
done

# Every dependency must be met by a package installed here (the game was
# built against them), each alternative group by one of its members.
satisfied() {
    name=$1
    relation=$2
    wanted=$3
    installed=$(dpkg-query -W -f='${Status} ${Version}' "$name" 2>/dev/null) || return 1
    case $installed in
        "install ok installed "*) ;;
        *) return 1 ;;
    esac
    [ -z "$relation" ] || dpkg --compare-versions "${installed##* }" "$relation" "$wanted"
}
printf '%s\n' "$depends" | tr ',' '\n' >"$root/depends"
while read -r group; do
    met=no
    alternatives=$(printf '%s' "$group" | tr '|' '\n')
    while read -r alternative; do
        name=${alternative%% *}
        relation=
        wanted=
        case $alternative in
            *"("*) clause=${alternative#*(}
                clause=${clause%)*}
                relation=${clause%% *}
                wanted=${clause#* } ;;
        esac
        if satisfied "$name" "$relation" "$wanted"; then
            met=yes
            break
        fi
    done <<EOF
$alternatives
EOF
    [ "$met" = yes ] || fail "the dependency '$group' is not met by this machine's packages"
done <"$root/depends"

# --- The files: exactly the installed game under /usr, owned by root ---
dpkg-deb -c "$deb" >"$root/contents"
awk '{ print $6 }' "$root/contents" | sed 's|^\./|/|; s|/$||' | sort >"$root/paths"
{
    echo /usr/games/rokkadu
    echo /usr/games/rokkadu-editor
    echo /usr/libexec/rokkadu/rokkadu
    echo /usr/share/applications/cz.rokkadu.Rokkadu.desktop
    echo /usr/share/applications/cz.rokkadu.RokkaduEditor.desktop
    echo /usr/share/rokkadu/translations/rokkadu-editor_en.qm
    echo /usr/share/metainfo/cz.rokkadu.Rokkadu.metainfo.xml
    echo /usr/share/man/man6/rokkadu.6.gz
    echo /usr/share/man/man6/rokkadu-editor.6.gz
    echo /usr/share/doc/rokkadu/copyright
    echo /usr/share/doc/rokkadu/changelog.gz
    echo /usr/share/rokkadu/DOC/ROKA.HTML
    (cd "$build/GAME" && ls -- *.MAP *.BMP *.WAV) | sed 's|^|/usr/share/rokkadu/GAME/|'
    (cd "$build/packaging/icons" && ls -d hicolor/*/apps/rokkadu.png) | sed 's|^|/usr/share/icons/|'
    (cd "$build/editor/icons" && ls -d hicolor/*/apps/rokkadu-editor.png) | sed 's|^|/usr/share/icons/|'
} | sort >"$root/expected"
grep -v '^d' "$root/contents" | awk '{ print $6 }' | sed 's|^\./|/|' | sort >"$root/files"
cmp -s "$root/expected" "$root/files" ||
    fail "the package's files differ from the expected ones: $(diff "$root/expected" "$root/files" | grep '^[<>]' | tr '\n' ' ')"
awk '$2 != "root/root" { print $6 }' "$root/contents" | grep . >"$root/owners" &&
    fail "files not owned by root: $(tr '\n' ' ' <"$root/owners")"
grep -v '^/usr\(/\|$\)' "$root/paths" | grep . >"$root/outside" &&
    fail "paths outside /usr: $(tr '\n' ' ' <"$root/outside")"
for exe in usr/games/rokkadu usr/games/rokkadu-editor usr/libexec/rokkadu/rokkadu; do
    grep -Eq "^-rwxr-xr-x .* \./$exe\$" "$root/contents" || fail "$exe is not an executable of mode 755"
done
grep -E '^-' "$root/contents" | grep -Ev '^-rwxr-xr-x .* \./usr/(games|libexec)/' |
    grep -Ev '^-rw-r--r-- ' | grep . >"$root/modes" &&
    fail "data files not of mode 644: $(tr '\n' ' ' <"$root/modes")"

# --- Inside: the launcher and the entry name the packaged places; the game is stripped ---
dpkg-deb -x "$deb" "$root/x"
grep -qx "GAME_EXE='/usr/libexec/rokkadu/rokkadu'" "$root/x/usr/games/rokkadu" ||
    fail "the launcher does not start /usr/libexec/rokkadu/rokkadu"
grep -qx "SHARE_DIR='/usr/share/rokkadu'" "$root/x/usr/games/rokkadu" ||
    fail "the launcher does not read /usr/share/rokkadu"
grep -qx 'Exec=/usr/games/rokkadu' "$root/x/usr/share/applications/cz.rokkadu.Rokkadu.desktop" ||
    fail "the desktop entry does not start /usr/games/rokkadu"
file "$root/x/usr/libexec/rokkadu/rokkadu" | grep -q ', stripped' || fail "the game program is not stripped"
while read -r f; do
    cmp -s "$build/GAME/$f" "$root/x/usr/share/rokkadu/GAME/$f" || fail "GAME/$f differs from the build's"
done <<EOF
$(cd "$build/GAME" && ls -- *.MAP *.BMP *.WAV)
EOF
# The packaged game starts, with its own launcher pointed at the unpacked
# tree, and keeps running on Qt's offscreen platform until stopped.
sed "s|^GAME_EXE=.*|GAME_EXE='$root/x/usr/libexec/rokkadu/rokkadu'|; s|^SHARE_DIR=.*|SHARE_DIR='$root/x/usr/share/rokkadu'|" \
    "$root/x/usr/games/rokkadu" >"$root/launcher"
mkdir -p "$root/home" "$root/runtime"
chmod 700 "$root/runtime"
status=0
env -u XDG_DATA_HOME HOME="$root/home" XDG_RUNTIME_DIR="$root/runtime" QT_QPA_PLATFORM=offscreen \
    timeout 6 sh "$root/launcher" >"$root/game.out" 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "the packaged game ended by itself with status $status: $(cat "$root/game.out")"
cmp -s "$root/home/.local/share/rokkadu/GAME/RKPICT.BMP" "$root/x/usr/share/rokkadu/GAME/RKPICT.BMP" ||
    fail "the packaged launcher did not prepare the player's directory"

gzip -dc "$root/x/usr/share/doc/rokkadu/changelog.gz" | head -n 1 | grep -qF "rokkadu ($version)" ||
    fail "the changelog's last entry is not for version $version"

# --- lintian: no error ---
if command -v lintian >/dev/null 2>&1; then
    lintian --fail-on error "$deb" >"$root/lintian" 2>&1 || fail "lintian: $(grep '^E:' "$root/lintian" || cat "$root/lintian")"
else
    skip "lintian is not installed"
fi

# --- dpkg installs it into a throwaway root, with the dependencies checked
# against the status of this machine's packages, and removes it cleanly ---
admin="$root/root/var/lib/dpkg"
mkdir -p "$admin/info" "$admin/updates"
: >"$admin/status"
tr ',|' '\n\n' <"$root/depends" | sed 's/(.*)//; s/ //g' | grep . | sort -u >"$root/names"
while read -r name; do
    if dpkg-query -s "$name" >>"$admin/status" 2>/dev/null; then
        echo >>"$admin/status"
        : >"$admin/info/$(dpkg-query -W -f='${binary:Package}' "$name").list"
    fi
done <"$root/names"
# dpkg keeps its own log of this install there too, not in the machine's.
dpkg_root() { dpkg --root="$root/root" --log="$root/root/dpkg-history.log" --force-not-root "$@"; }
if dpkg_root -i "$deb" >"$root/dpkg.log" 2>&1; then
    dpkg_root -s rokkadu | grep -qx 'Status: install ok installed' ||
        fail "dpkg does not list the package as installed"
    for f in usr/games/rokkadu usr/libexec/rokkadu/rokkadu usr/share/rokkadu/GAME/LEVEL01.MAP \
        usr/share/rokkadu/DOC/ROKA.HTML usr/share/applications/cz.rokkadu.Rokkadu.desktop; do
        [ -f "$root/root/$f" ] || fail "/$f was not installed"
    done
    dpkg_root -r rokkadu >>"$root/dpkg.log" 2>&1 || fail "dpkg -r failed"
    left=$(cd "$root/root" && find usr -type f 2>/dev/null | head -n 3)
    [ -z "$left" ] || fail "files left after removal: $left"
else
    fail "dpkg -i failed: $(cat "$root/dpkg.log")"
fi

finish "deb: $(basename "$deb") checked"
