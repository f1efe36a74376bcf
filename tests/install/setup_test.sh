#!/bin/sh
# The set-up script with stand-ins for dpkg-query and apt-get on PATH: a
# package waiting for triggers counts as present, apt-get runs only for what
# is really missing, and then waits for a busy package manager.
# Usage: setup_test.sh SETUP_SCRIPT
set -eu
setup=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

# dpkg-query -W -f='${Package} ${Status}\n' NAME...: for each NAME the
# status the test gives it in $work/status (lines "NAME STATUS..."),
# "install ok installed" otherwise; "unknown" ones give no line.
cat > "$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
result=0
for name; do
    case "$name" in -*) continue ;; esac
    line=$(grep "^$name " "$STATUS_FILE" 2>/dev/null || true)
    if [ -z "$line" ]; then
        echo "$name install ok installed"
    elif [ "${line#"$name "}" = "unknown" ]; then
        echo "dpkg-query: no packages found matching $name" >&2
        result=1
    else
        echo "$line"
    fi
done
exit $result
STUB
cat > "$work/bin/apt-get" <<'STUB'
#!/bin/sh
echo "apt-get $*" >> "$APT_LOG"
STUB
cat > "$work/bin/sudo" <<'STUB'
#!/bin/sh
exec "$@"
STUB
chmod +x "$work/bin/"*

fail=0
# check NAME "STATUS LINES" EXPECTED_INSTALL
check() {
    printf '%s' "$2" > "$work/status"
    : > "$work/apt.log"
    STATUS_FILE="$work/status" APT_LOG="$work/apt.log" PATH="$work/bin:$PATH" \
        sh "$setup" > /dev/null
    got=$(grep ' install ' "$work/apt.log" | sed 's/.*--no-install-recommends *//' || true)
    if [ "$got" != "$3" ]; then
        echo "FAIL $1: installed '$got', expected '$3'"
        fail=1
    fi
    if [ -n "$3" ] && ! grep -q 'DPkg::Lock::Timeout=' "$work/apt.log"; then
        echo "FAIL $1: apt-get does not wait for a busy package manager"
        fail=1
    fi
    if [ -z "$3" ] && [ -s "$work/apt.log" ]; then
        echo "FAIL $1: apt-get ran with nothing missing"
        fail=1
    fi
}

check "all installed" "" ""
check "triggers pending" "qt6-base-dev install ok triggers-pending
cmake install ok triggers-awaited
" ""
check "held but installed" "strace hold ok installed
" ""
check "one missing" "clang unknown
" "clang"
check "half installed and unpacked only" "strace install reinstreq half-installed
xdg-utils install ok unpacked
" "strace xdg-utils"
check "removed, config files left" "g++ deinstall ok config-files
" "g++"
exit $fail
