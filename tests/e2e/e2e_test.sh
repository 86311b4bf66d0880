#!/usr/bin/env bash
# The real program in a real X server of its own, used as a person would:
# type an order, press "Rajzol", look at the screen, meet the error box, close.
#   e2e_test.sh HILBERT E2E_TOOL
set -euo pipefail
source "$(dirname "$0")/../../scripts/virtual-display.sh"
app=$1
tool=$2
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
    [ -s "$work/app.log" ] && sed 's/^/  program: /' "$work/app.log" >&2
    exit 1
}

# Without any display: a clear message and exit code 1, never a core dump.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$app" 2>"$work/app.log" || status=$?
[ "$status" = 1 ] || fail "exit code $status without a display"
grep -q 'cannot start: no display could be opened' "$work/app.log" || fail "no clear message without a display"

hilbert_start_virtual_display "$work"
pids+=("$XVFB_PID")

"$app" 2>"$work/app.log" &
app_pid=$!
pids+=("$app_pid")
wid=$(hilbert_wait_for_window)
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$X,$Y,$WIDTH,$HEIGHT" = "192,114,696,480" ] || fail "window at $X,$Y size ${WIDTH}x$HEIGHT"

shot() { import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/shot.png"; }
shot
background=$(convert "$work/shot.png" -format '%[hex:p{695,479}]' info:)

# Waits until the drawing area shows exactly the curve of the order.
expect_curve() {
    "$tool" expected "$WIDTH" "$HEIGHT" "$1" "$background" "$work/expected.ppm"
    local tries
    for tries in $(seq 1 100); do
        shot
        convert "$work/shot.png" -crop +50+50 +repage "$work/area.png"
        [ "$(compare -metric AE "$work/area.png" "$work/expected.ppm" null: 2>&1)" = "0" ] && return 0
        sleep 0.1
    done
    cp "$work/area.png" "${TMPDIR:-/tmp}/hilbert-e2e-area.png"
    fail "the drawing area does not show the curve of order $1 (saved as hilbert-e2e-area.png)"
}

# Nothing is drawn at start.
expect_curve 0

# The order box has the focus with its text selected: typing replaces it.
xdotool windowfocus --sync "$wid" type 3
press_button() { xdotool mousemove --sync $((X + 172)) $((Y + 20)) click 1; }
press_button
expect_curve 3

# A text that is not an integer: the error box, titled with the program's title.
xdotool mousemove --sync $((X + 104)) $((Y + 18)) click 1 key ctrl+a type abc
press_button
box=$(timeout 30 xdotool search --sync --onlyvisible --name '^hilbert$' | head -n 1)
xdotool windowfocus --sync "$box" key Return
for tries in $(seq 1 100); do
    xdotool search --onlyvisible --name '^hilbert$' >/dev/null || break
    sleep 0.1
done
xdotool search --onlyvisible --name '^hilbert$' >/dev/null && fail "the error box did not close"

# The window goes on working.
xdotool mousemove --sync $((X + 104)) $((Y + 18)) click 1 key ctrl+a type 2
press_button
expect_curve 2

# Asking the window to close ends the program with exit code 0.
"$tool" close "$wid"
status=0
wait "$app_pid" || status=$?
[ "$status" = 0 ] || fail "exit code $status after closing"
echo "e2e: 1 passed, 0 failed"
