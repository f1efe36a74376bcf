#!/bin/sh
# Tests of the rokkadu launcher against a stand-in game in a throwaway home.
#
# launcher_test.sh GENERATE_SCRIPT [CMAKE]
#
# The launcher is generated for an installation whose path holds a space and
# a quote, so its quoting is tested on every run. The stand-in game records
# where it runs, what it was passed and what ../DOC/ROKA.HTML holds, then
# saves the profile list the way the game does: a new file renamed over the
# old, or over the file a link leads to.
set -eu

generate=$1
cmake=${2:-cmake}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

. "$(dirname "$0")/checks.sh"

stage="$root/inst all/it's"
share="$stage/share/rokkadu"
mkdir -p "$share/GAME" "$share/DOC" "$stage/libexec"
for f in LEVEL01.MAP LEVEL02.MAP RKICONS.BMP RKPICT.BMP; do
    printf 'shipped %s\n' "$f" >"$share/GAME/$f"
done
printf '<html>help</html>\n' >"$share/DOC/ROKA.HTML"

game="$stage/libexec/rokkadu"
cat >"$game" <<'EOF'
#!/bin/sh
{
    printf 'cwd=%s\n' "$(pwd -P)"
    printf 'doc=%s\n' "$(cat ../DOC/ROKA.HTML)"
    for a in "$@"; do printf 'arg=%s\n' "$a"; done
} >"$STANDIN_LOG"
# Saves the harsh way, through a link into the file it leads to (the game
# replaces the link instead): a list the launcher left linked would show up
# as a change where the link leads.
list=RKPLAYER.LST
[ -L "$list" ] && list=$(readlink -f "$list")
{ cat "$list" 2>/dev/null || true; printf '%s\n' "$STANDIN_ENTRY"; } >"$list.saving"
mv -f "$list.saving" "$list"
exit "${STANDIN_STATUS:-0}"
EOF
chmod +x "$game"

"$cmake" -DGAME_EXE="$game" -DSHARE_DIR="$share" -DLAUNCHER="$stage/bin/rokkadu" \
    -DOUT_DIR="$stage/bin" -P "$generate"
launcher="$stage/bin/rokkadu"
chmod -R a-w "$share"

# A fingerprint of the installed data: names and contents.
fingerprint() {
    (cd "$share" && find . -print | sort && find . -type f -exec cat {} +) | cksum
}
shipped_before=$(fingerprint)

log="$root/log"
# Runs the launcher with only the given environment (besides PATH and the
# stand-in's own variables); the status lands in $status. $entry is the
# profile the stand-in adds.
run() {
    rm -f "$log"
    status=0
    env -i PATH="$PATH" STANDIN_LOG="$log" STANDIN_ENTRY="${entry:-Ema (level 01)}" \
        "$@" "$launcher" >"$root/out" 2>&1 || status=$?
}

logged() { grep -qxF -- "$1" "$log" 2>/dev/null; }

# Checks that `work` holds a link to every installed file and no other link.
check_links() {
    for f in "$share/GAME"/*; do
        name=${f##*/}
        [ -L "$work/$name" ] || { [ -f "$work/$name" ] && [ ! -L "$work/$name" ]; } ||
            fail "$1: $name is not reachable from the working directory"
        cmp -s "$work/$name" "$f" || [ ! -L "$work/$name" ] ||
            fail "$1: $name does not lead to the installed file"
    done
    for f in "$work"/*; do
        [ -L "$f" ] && [ ! -e "$share/GAME/${f##*/}" ] && fail "$1: stale link ${f##*/}"
    done
    return 0
}

# --- First run: the default data home is made, private, and filled ---
home="$root/home"
mkdir "$home"
work="$home/.local/share/rokkadu/GAME"
run HOME="$home"
[ "$status" -eq 0 ] || fail "first run: exit status $status: $(cat "$root/out")"
logged "cwd=$work" || fail "first run: the game did not run in $work"
logged "doc=<html>help</html>" || fail "first run: ../DOC/ROKA.HTML is not the help page"
check_links "first run"
[ "$(stat -c %a "$home/.local/share/rokkadu")" = 700 ] || fail "first run: the player's directory is not private"
[ -f "$work/RKPLAYER.LST" ] && [ ! -L "$work/RKPLAYER.LST" ] ||
    fail "first run: the profile list is not a regular file"

# --- Second run: the saved list is read back and kept ---
entry="Olda (level 01)" run HOME="$home"
[ "$status" -eq 0 ] || fail "second run: exit status $status"
[ "$(cat "$work/RKPLAYER.LST")" = "$(printf 'Ema (level 01)\nOlda (level 01)')" ] ||
    fail "second run: the profile list was not kept: $(cat "$work/RKPLAYER.LST")"
[ ! -L "$work/RKPLAYER.LST" ] || fail "second run: the profile list became a link"

# --- An upgrade removes a level, adds one and changes a picture, and a link
# still leads into an earlier installation elsewhere; the player's own copy
# of a level stays theirs ---
chmod -R u+w "$share"
rm "$share/GAME/LEVEL02.MAP"
printf 'shipped LEVEL03.MAP\n' >"$share/GAME/LEVEL03.MAP"
printf 'new title\n' >"$share/GAME/RKPICT.BMP"
chmod -R a-w "$share"
shipped_before=$(fingerprint)
rm "$work/LEVEL01.MAP"
printf 'my own level\n' >"$work/LEVEL01.MAP"
mkdir "$root/old-install"
printf 'old icons\n' >"$root/old-install/RKICONS.BMP"
ln -sfn "$root/old-install/RKICONS.BMP" "$work/RKICONS.BMP"
run HOME="$home"
[ "$status" -eq 0 ] || fail "upgrade: exit status $status"
check_links "upgrade"
[ ! -e "$work/LEVEL02.MAP" ] && [ ! -L "$work/LEVEL02.MAP" ] || fail "upgrade: the removed level is still there"
[ "$(cat "$work/RKPICT.BMP")" = "new title" ] || fail "upgrade: the changed picture does not show"
[ "$(readlink "$work/RKICONS.BMP")" = "$share/GAME/RKICONS.BMP" ] ||
    fail "upgrade: a link into the earlier installation was kept"
[ "$(cat "$work/LEVEL01.MAP")" = "my own level" ] || fail "upgrade: the player's own level was replaced"
[ "$(wc -l <"$work/RKPLAYER.LST")" -eq 3 ] || fail "upgrade: the profile list was not kept"

# --- Where the player's directory goes, by XDG_DATA_HOME: an absolute path
# is used (and made private when missing), anything else falls back to
# ~/.local/share ---
# value (@HOME@ stands for the case's home) | where the game must run, in that home
n=0
while IFS='|' read -r value expected; do
    n=$((n + 1))
    home="$root/xdg$n"
    mkdir -p "$home/cwd"
    xdg=$(printf '%s' "$value" | sed "s|@HOME@|$home|")
    (cd "$home/cwd" && run HOME="$home" XDG_DATA_HOME="$xdg" && [ "$status" -eq 0 ]) ||
        fail "XDG_DATA_HOME='$value': the launcher failed"
    logged "cwd=$home/$expected" || fail "XDG_DATA_HOME='$value': the game did not run in ~/$expected"
    [ -z "$(ls -A "$home/cwd")" ] || fail "XDG_DATA_HOME='$value': wrote into the current directory"
done <<'EOF'
@HOME@/new data|new data/rokkadu/GAME
|.local/share/rokkadu/GAME
relative/data|.local/share/rokkadu/GAME
.|.local/share/rokkadu/GAME
EOF
[ "$(stat -c %a "$root/xdg1/new data")" = 700 ] || fail "a missing XDG_DATA_HOME was not made private"

# --- No usable data home: refused before the game starts ---
for env_case in "HOME=" "HOME=relative/home" "XDG_DATA_HOME=relative"; do
    run "$env_case"
    [ "$status" -ne 0 ] && [ ! -e "$log" ] && grep -q '^rokkadu: ' "$root/out" ||
        fail "$env_case: the launcher did not refuse (status $status)"
done

# --- A profile list that is a link becomes a real file with the content it
# led to, so the game's save stays in the player's directory; a dangling one
# goes ---
home="$root/home-linked-list"
work="$home/.local/share/rokkadu/GAME"
mkdir -p "$work"
printf 'Ema (level 07)\n' >"$root/elsewhere.lst"
ln -s "$root/elsewhere.lst" "$work/RKPLAYER.LST"
entry="Olda (level 01)" run HOME="$home"
[ "$status" -eq 0 ] || fail "linked list: exit status $status"
[ -f "$work/RKPLAYER.LST" ] && [ ! -L "$work/RKPLAYER.LST" ] || fail "linked list: still a link"
[ "$(cat "$work/RKPLAYER.LST")" = "$(printf 'Ema (level 07)\nOlda (level 01)')" ] ||
    fail "linked list: its content was lost"
[ "$(cat "$root/elsewhere.lst")" = "Ema (level 07)" ] || fail "linked list: its target was written"
rm "$work/RKPLAYER.LST"
ln -s "$root/nowhere/RKPLAYER.LST" "$work/RKPLAYER.LST"
entry="Olda (level 01)" run HOME="$home"
[ "$(cat "$work/RKPLAYER.LST")" = "Olda (level 01)" ] && [ ! -e "$root/nowhere" ] ||
    fail "dangling list: the game did not save into the player's directory"

# --- The working directory must be the player's own real directory, and
# never one inside the installed data, where the game would save ---
# what ~/.local/share/rokkadu is | what its GAME is
while IFS='|' read -r user_dir game_dir; do
    home="$root/home-$user_dir-$game_dir"
    data="$home/.local/share"
    mkdir -p "$data" "$root/other/GAME"
    case $user_dir in
        dir) mkdir "$data/rokkadu" ;;
        share) ln -s "$share" "$data/rokkadu" ;;
    esac
    case $game_dir in
        share) ln -s "$share/GAME" "$data/rokkadu/GAME" ;;
        other) ln -s "$root/other/GAME" "$data/rokkadu/GAME" ;;
        file) : >"$data/rokkadu/GAME" ;;
    esac
    run HOME="$home"
    [ "$status" -ne 0 ] && [ ! -e "$log" ] && grep -q '^rokkadu: ' "$root/out" ||
        fail "rokkadu as $user_dir, GAME as $game_dir: not refused (status $status)"
    [ -z "$(ls -A "$root/other/GAME")" ] && [ ! -e "$root/other/DOC" ] ||
        fail "rokkadu as $user_dir, GAME as $game_dir: wrote beside another directory"
done <<'EOF'
dir|share
dir|other
dir|file
share|-
EOF

# --- A data home inside the installed data is refused before anything is
# made there, also by way of a link or a ".." after a missing directory. The
# data is writable for these runs, so that anything made there would show ---
ln -s "$share" "$root/to-share"
chmod -R u+w "$share"
rel_share=${share#"$root"/}
while IFS='|' read -r label value; do
    home="$root/home-inside-$label"
    mkdir -p "$home"
    xdg=$(printf '%s' "$value" | sed "s|@SHARE@|$share|; s|@ROOT@|$root|; s|@REL@|$rel_share|")
    run HOME="$home" XDG_DATA_HOME="$xdg"
    [ "$status" -ne 0 ] && [ ! -e "$log" ] && grep -q '^rokkadu: .*inside the installed game data' "$root/out" ||
        fail "XDG_DATA_HOME $label: not refused (status $status: $(cat "$root/out"))"
    [ "$(fingerprint)" = "$shipped_before" ] ||
        fail "XDG_DATA_HOME $label: made something in the installed data: $(cd "$share" && find . -newer "$root/to-share" | tr '\n' ' ')"
    [ -z "$(ls -A "$home")" ] && [ ! -e "$root/missing" ] ||
        fail "XDG_DATA_HOME $label: made a directory on the way"
done <<'EOF2'
missing below|@SHARE@/data
the data itself|@SHARE@
its game directory|@SHARE@/GAME
through a link|@ROOT@/to-share/new/data
after a missing directory|@ROOT@/missing/../@REL@/data
EOF2
chmod -R a-w "$share"

# --- The game's arguments and exit status pass through ---
home="$root/home-status"
mkdir "$home"
status=0
env -i PATH="$PATH" HOME="$home" STANDIN_LOG="$log" STANDIN_ENTRY=x STANDIN_STATUS=3 \
    "$launcher" "two words" -platform >"$root/out" 2>&1 || status=$?
[ "$status" -eq 3 ] || fail "the game's exit status 3 came back as $status"
logged "arg=two words" && logged "arg=-platform" || fail "the arguments did not reach the game"

[ "$(fingerprint)" = "$shipped_before" ] || fail "the installed data was changed"

finish "launcher: all checks passed"
