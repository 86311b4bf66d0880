#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program in a real X server of its own, used as a person would:
# type an order, press "Rajzol", look at the screen, meet the error box, close.
#   e2e_test.sh HILBERT E2E_TOOL
# HILBERT_RESIDENT_MEMORY_CHECK=0 leaves out the check of resident memory.
# With HILBERT_WRAPPER set (valgrind, say), the program runs under it, and only
# the first drawing, the error box and the close are checked, with more patience.
set -euo pipefail
source "$(dirname "$0")/../../scripts/virtual-display.sh"
app=$1
tool=$2
source "$(dirname "$0")/scratch.sh"

hilbert_start_virtual_display "$work"
pids+=("$XVFB_PID")

shot() { hilbert_shot "$work/shot.png"; }
read -r -a wrapper <<<"${HILBERT_WRAPPER:-}"
# Every step waits for what the program does; these are only how long, in
# tenths of a second, before a step that never comes counts as failed. They
# are generous because ./test runs this beside the sanitizer builds' tests.
patience=1
[ ${#wrapper[@]} -gt 0 ] && patience=20
deadline=$((600 * patience))
# Runs the command given until it succeeds, or fails the test with $1 once
# the deadline has passed.
wait_until() {
    local why=$1 tries
    shift
    for tries in $(seq 1 "$deadline"); do
        "$@" && return 0
        sleep 0.1
    done
    fail "$why"
}
# The first window by the name $1 that shows, once one does. A search that
# meets a window as it goes (a menu closing, a tooltip) fails, and is tried
# again.
window_named() {
    local tries found
    for tries in $(seq 1 "$deadline"); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) && [ -n "$found" ] && {
            echo "$found"
            return 0
        }
        sleep 0.1
    done
    return 1
}
# Whether the main window has the keys, and whether a window by that name shows.
has_keys() { [ "$(xdotool getwindowfocus)" = "$wid" ]; }
shows() { xdotool search --onlyvisible --name "$1" >/dev/null; }
hides() { ! shows "$1"; }
# Returns once the program has handled the input sent to it so far.
caught_up() { timeout $((deadline / 10)) "$tool" caught-up "$wid" || fail "the program does not answer"; }
# Answers the box or dialog named $1 (a pattern) with the keys that follow,
# once it shows, and waits until it is gone and the window has the keys back,
# with no window manager to give them.
answer() {
    local name=$1 box
    shift
    box=$(window_named "$name") ||
        fail "no window named $name"
    xdotool windowfocus --sync "$box" key "$@"
    wait_until "$name did not close" hides "$name"
    wait_until "the window does not have the keys after $name" has_keys
}
# A home of its own: the save dialog opens in its Pictures folder, and the
# user's own settings stay untouched.
mkdir -p "$work/home/Pictures"
start_program() {
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" "${wrapper[@]}" "$app" "$@" 2>"$work/app.log" &
    app_pid=$!
    pids+=("$app_pid")
    wid=$(hilbert_wait_for_window $((deadline / 10)))
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    hilbert_wait_until_painted "$work/shot.png" "$deadline" || fail "the window was never painted"
    # The window is active at start, with no window manager to make it so.
    wait_until "the window does not have the keys at start" has_keys
}
# Qt's own options keep working.
start_program -platform xcb
[ "$X,$Y,$WIDTH,$HEIGHT" = "192,114,696,480" ] || fail "window at $X,$Y size ${WIDTH}x$HEIGHT"

shot
background=$(convert "$work/shot.png" -format '%[hex:p{695,479}]' info:)

# Waits until the drawing area shows exactly the curve of the order.
expect_curve() {
    "$tool" expected "$WIDTH" "$HEIGHT" "$1" "$background" "$work/expected.ppm"
    local tries
    for tries in $(seq 1 "$deadline"); do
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

# The order box has the focus at start, with its text selected: typing
# replaces it.
xdotool type 3
press_button() { hilbert_press_button; }
press_button
expect_curve 3

# A text that is not an integer: the error box, titled with the program's title.
hilbert_click_order_box key ctrl+a type abc
press_button
answer '^hilbert$' Return

# The window goes on working.
hilbert_click_order_box key ctrl+a type 2
press_button
expect_curve 2

# Waits for the program to end, and checks it ended with exit code 0.
expect_exit_0() {
    local status=0
    timeout $((deadline / 10)) tail --pid="$app_pid" -f /dev/null || fail "the program did not end $1"
    wait "$app_pid" || status=$?
    [ "$status" = 0 ] || fail "exit code $status $1"
}
if [ ${#wrapper[@]} -gt 0 ]; then
    "$tool" close "$wid"
    expect_exit_0 "after closing"
    echo "e2e under ${wrapper[0]}: 1 passed, 0 failed"
    exit 0
fi

# The save dialog, cancelled or saving, gives the keys back to the window,
# with no window manager to do it: typing goes to the order box again.
# $1 is the name to save under; none cancels.
save_dialog() {
    xdotool key ctrl+s
    if [ -n "$1" ]; then
        local dialog
        dialog=$(window_named '^Save picture$') ||
            fail "the save dialog did not open"
        xdotool windowfocus --sync "$dialog" key ctrl+a
        xdotool type "$1"
        answer '^Save picture$' Return
    else
        answer '^Save picture$' Escape
    fi
}
# The dialog closes, and the window has the keys, before the picture is
# written; the file takes its name only once it is whole. Waits for it, and
# checks that its drawing area is the curve of order $2.
expect_saved() {
    wait_until "the picture was not saved as $1" test -e "$1"
    "$tool" expected "$WIDTH" "$HEIGHT" "$2" "$background" "$work/expected.ppm"
    convert "$1" -crop +50+50 +repage "$work/saved-area.png"
    [ "$(compare -metric AE "$work/saved-area.png" "$work/expected.ppm" null: 2>&1)" = "0" ] ||
        fail "the saved picture does not show the curve of order $2"
}
hilbert_click_order_box
save_dialog ""
xdotool key ctrl+a type 4
press_button
expect_curve 4
hilbert_click_order_box
save_dialog saved.png
expect_saved "$work/home/Pictures/saved.png" 4
xdotool key ctrl+a type 1
press_button
expect_curve 1

# F5 plays the curve: a frame in the middle shows its first segments, exactly,
# and the play ends on the click's picture. Esc stops a play where it is.
# (xdotool's key, not type: F5 and Escape are keys, not text.)
area_shot() {
    shot
    convert "$work/shot.png" -crop +50+50 +repage "$work/area.ppm"
}
# Waits for a frame with more than none and fewer than all of ORDER's
# segments; prints how many it shows.
middle_frame() {
    local all=$(( (1 << (2 * $1)) - 1 )) shown
    for _ in $(seq 1 "$deadline"); do
        area_shot
        if shown=$("$tool" prefix "$WIDTH" "$HEIGHT" "$1" "$background" "$work/area.ppm"); then
            if [ "$shown" -gt 0 ] && [ "$shown" -lt "$all" ]; then
                echo "$shown"
                return 0
            fi
        else
            cp "$work/area.ppm" "${TMPDIR:-/tmp}/hilbert-e2e-frame.ppm"
            fail "a frame of the play is not the click's first segments (saved as hilbert-e2e-frame.ppm)"
        fi
        sleep 0.05
    done
    fail "no frame in the middle of the play of order $1"
}
hilbert_click_order_box key ctrl+a type 3
xdotool key F5
middle_frame 3 >/dev/null
expect_curve 3
xdotool key ctrl+a type 4
xdotool key F5
middle_frame 4 >/dev/null
xdotool key Escape
caught_up
area_shot
stopped=$("$tool" prefix "$WIDTH" "$HEIGHT" 4 "$background" "$work/area.ppm") || fail "Esc left no prefix"
# Nothing may change now: half a second is thirty frames of a play that went on.
sleep 0.5
area_shot
[ "$("$tool" prefix "$WIDTH" "$HEIGHT" 4 "$background" "$work/area.ppm")" = "$stopped" ] ||
    fail "the play went on after Esc"
[ "$stopped" -lt 255 ] || fail "Esc came after the play's end"
# A refused order in the play's error box; the keys come back to the window.
xdotool key ctrl+a type abc
xdotool key F5
answer '^hilbert$' Return
xdotool key ctrl+a type 1
press_button
expect_curve 1

# The menu key in the order box opens the drawing area's menu, whose A is
# About, not the box's own text menu, whose A selects all.
hilbert_click_order_box key Menu
caught_up
xdotool key a
answer '^About Hilbert$' Return

# Enter and keypad Enter press the focused button.
for enter in Return KP_Enter; do
    order=$([ "$enter" = Return ] && echo 3 || echo 2)
    hilbert_click_order_box key ctrl+a type "$order"
    xdotool key Tab "$enter"
    expect_curve "$order"
done

# A file mapped from the drawing area's menu (its M) shows the map the
# command line draws of it, pixel for pixel: 4,096 bytes, a byte a cell at
# order 6, centred and as large as the drawing area holds. The button then
# draws the curve over it.
head -c 4096 "$app" >"$work/map.bin"
hilbert_click_order_box key Menu
caught_up
xdotool key m
dialog=$(window_named '^Map a file$') ||
    fail "the dialog to map a file did not open"
xdotool windowfocus --sync "$dialog" type "$work/map.bin"
answer '^Map a file$' Return
# The map's square: the first pixels of the drawing area not the background
# are its top left, and it is taller than its legend.
shows_map() {
    shot
    local width side left top
    read -r width side left top < <(convert "$work/shot.png" -crop +50+50 +repage -trim -format '%w %h %X %Y' info:)
    [ "$width" -gt "$side" ] && [ $((side % 64)) = 0 ] || return 1
    "$app" --map "$work/map.bin" --order 6 --cell $((side / 64)) --output "$work/map.png" || return 1
    convert "$work/shot.png" -crop "${side}x${side}+$((left + 50))+$((top + 50))" +repage "$work/shown-map.png"
    convert "$work/map.png" -crop "${side}x${side}+0+0" +repage "$work/drawn-map.png"
    [ "$(compare -metric AE "$work/shown-map.png" "$work/drawn-map.png" null: 2>&1)" = "0" ]
}
wait_until "the drawing area does not show the map of map.bin" shows_map
hilbert_click_order_box key ctrl+a type 2
press_button
expect_curve 2

# Go to (Ctrl+G) marks a point over the picture, never in it, and the arrows
# move the mark along the curve; the order box takes the keys, and the mark
# goes with them. The pointer over the drawing area marks the point nearest
# it, and leaving takes the mark away.
point_at() {
    local column row step x y side=$((1 << $2)) level
    read -r column row < <("$app" --cell-of "$1" --order "$2")
    step=$((WIDTH / 2)) x=$((WIDTH / 2)) y=$((HEIGHT / 2))
    # As the click fits the curve: the step halved an order, the start
    # moved half a step right and up.
    for level in $(seq 1 "$2"); do
        step=$((step / 2))
        x=$((x + step / 2)) y=$((y - step / 2))
    done
    echo $((x - (side - 1 - column) * step)) $((y + row * step))
}
marked_at() {
    local x y box
    read -r x y < <(point_at "$1" "$2")
    shot
    # What differs from the curve about the point is the mark's square (a
    # tooltip beside the pointer lies further off).
    convert "$work/shot.png" -crop "13x13+$((x - 6))+$((y - 6))" +repage "$work/about.png"
    convert "$work/expected.ppm" -crop "13x13+$((x - 56))+$((y - 56))" +repage "$work/expected-about.png"
    compare "$work/about.png" "$work/expected-about.png" -compose src -highlight-color white \
        -lowlight-color black "$work/marked.png" 2>/dev/null || true
    box=$(convert "$work/marked.png" -format '%@' info:)
    [ "$box" = "9x9+2+2" ]
}
xdotool key ctrl+g
dialog=$(window_named '^Go to$') ||
    fail "the dialog to go to a point did not open"
xdotool windowfocus --sync "$dialog" type 5
answer '^Go to$' Return
wait_until "point 5 of the curve of order 2 is not marked" marked_at 5 2
xdotool key Right
wait_until "the right arrow did not move the mark to point 6" marked_at 6 2
hilbert_click_order_box
expect_curve 2
read -r px py < <(point_at 9 2)
hilbert_pointer_to $((X + px - 3)) $((Y + py - 3))
wait_until "the point under the pointer, 9, is not marked" marked_at 9 2
hilbert_click_order_box
expect_curve 2

# Many clicks: memory does not grow. A last click of another order, once on
# the screen, shows that every click before it was handled.
rss() { awk '/^VmRSS/ { print $2 }' "/proc/$app_pid/status"; }
many_clicks() {
    hilbert_click_order_box key ctrl+a type "$1"
    hilbert_press_button --repeat "$2" --delay 2
    hilbert_click_order_box key ctrl+a type "$3"
    press_button
    expect_curve "$3"
}
many_clicks 6 100 4
before=$(rss)
many_clicks 6 500 3
after=$(rss)
if [ "${HILBERT_RESIDENT_MEMORY_CHECK:-1}" = 1 ]; then
    [ $((after - before)) -lt 2048 ] || fail "resident memory grew from ${before} kB to ${after} kB over 500 clicks"
fi

# In a window wide for its height a curve reaches into the strips that keep
# the controls; the next press shows its own curve alone, there too.
xdotool windowsize --sync "$wid" 1000 450
caught_up
eval "$(xdotool getwindowgeometry --shell "$wid")"
hilbert_click_order_box key ctrl+a type 6
press_button
expect_curve 6
shot
[ "$(convert "$work/shot.png" -crop 780x50+220+0 +repage -unique-colors -format '%w' info:)" != 1 ] ||
    fail "the curve of order 6 does not reach the top strip at ${WIDTH}x$HEIGHT"
hilbert_click_order_box key ctrl+a type 1
press_button
expect_curve 1
# Right of the controls and below them, the strips are the background alone.
strips_clear() {
    shot
    local region
    for region in "$((WIDTH - 220))x50+220+0" "50x$((HEIGHT - 50))+0+50"; do
        [ "$(convert "$work/shot.png" -crop "$region" +repage -unique-colors -format '%w %[hex:p{0,0}]' info:)" = \
            "1 $background" ] || return 1
    done
}
wait_until "an earlier curve stays in the strips" strips_clear

# Asking the window to close ends the program with exit code 0.
"$tool" close "$wid"
expect_exit_0 "after closing"

# A request to close while the error box is open is not lost: the program ends
# once the box is answered.
start_program
hilbert_click_order_box key ctrl+a type abc
press_button
box=$(window_named '^hilbert$') ||
    fail "no error box"
"$tool" close "$wid"
xdotool windowfocus --sync "$box" key Return
expect_exit_0 "after closing while the error box was open"

# A request to close while a long drawing runs ends the program once it is
# done: order 13 needs a window at least 16384 pixels wide.
start_program
xdotool windowsize --sync "$wid" 16400 300
caught_up
xdotool type 13
press_button
"$tool" close "$wid"
expect_exit_0 "after closing during a drawing"

# A desktop scaled 200%: the window twice as large on the screen, as laid out
# at 100%, each pixel of its drawing a square of 2 x 2 (sampled back, the
# screenshot is the curve exactly). Smaller than designed, to fit the display.
QT_SCALE_FACTOR=2 HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" "${wrapper[@]}" "$app" \
    -qwindowgeometry 500x400 2>"$work/app.log" &
app_pid=$!
pids+=("$app_pid")
wid=$(hilbert_wait_for_window $((deadline / 10)))
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH,$HEIGHT" = "1000,800" ] || fail "at 200% the window is ${WIDTH}x$HEIGHT, not 1000x800"
scaled_shot() {
    shot
    convert "$work/shot.png" -sample 50% "$work/sampled.png"
}
scaled_painted() {
    scaled_shot
    [ "$(convert "$work/sampled.png" -format '%[hex:p{100,18}]' info:)" != \
        "$(convert "$work/sampled.png" -format '%[hex:p{499,399}]' info:)" ]
}
wait_until "the window at 200% was never painted" scaled_painted
hilbert_pointer_to $((X + 2 * 172)) $((Y + 2 * 20)) && xdotool click 1
"$tool" expected 500 400 5 "$background" "$work/expected.ppm"
scaled_curve() {
    scaled_shot
    convert "$work/sampled.png" -crop +50+50 +repage "$work/area.png"
    [ "$(compare -metric AE "$work/area.png" "$work/expected.ppm" null: 2>&1)" = "0" ]
}
wait_until "at 200% the drawing area does not show the curve of order 5" scaled_curve
"$tool" close "$wid"
expect_exit_0 "after closing at 200%"
echo "e2e: 1 passed, 0 failed"
