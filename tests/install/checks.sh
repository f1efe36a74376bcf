# Shared by the install tests: counts failed and skipped checks and ends a
# test with the exit status ctest reads (1 failed, 77 skipped, 0 passed).
# Sourced; the test calls `finish` last.

failures=0
skipped=0

# A check that failed; the test goes on, so that one run reports them all.
fail() {
    printf 'FAIL: %s\n' "$1" >&2
    failures=$((failures + 1))
}

# A check that could not run here (a tool is missing).
skip() {
    printf 'SKIPPED: %s\n' "$1" >&2
    skipped=$((skipped + 1))
}

# Ends the test: 1 when a check failed, 77 when none failed but one was
# skipped, otherwise 0 after printing `$1`.
finish() {
    if [ "$failures" -ne 0 ]; then
        printf '%d failure(s)\n' "$failures" >&2
        exit 1
    fi
    if [ "$skipped" -ne 0 ]; then
        exit 77
    fi
    echo "$1"
}
