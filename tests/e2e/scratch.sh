# SPDX-License-Identifier: MIT
# What every end-to-end test starts with: a scratch folder, and the processes
# it starts (added to pids), all gone when it ends. fail says why the test
# failed, with the last lines of each *.log in the folder. Sourced.
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    local log
    for log in "$work"/*.log; do
        [ -s "$log" ] && tail -n 40 "$log" | sed "s/^/  $(basename "$log" .log): /" >&2
    done
    exit 1
}
