#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program on a Wayland compositor of its own (weston, headless): it
# runs natively, tells the compositor the desktop entry's id as its app id,
# and maps a window of the designed size whose first frame shows a fresh
# drawing area, exactly.
#   wayland_test.sh HILBERT E2E_TOOL APP_ID
set -euo pipefail
app=$1
tool=$2
id=$3
source "$(dirname "$0")/scratch.sh"
# How long, in tenths of a second, before a step that never comes counts as
# failed: each waits for what the compositor or the program does, beside the
# sanitizer builds' tests.
deadline=600

# --debug lets a client take a screenshot.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 --socket=hilbert-test \
    --idle-time=0 --debug >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 "$deadline"); do
    [ -S "$XDG_RUNTIME_DIR/hilbert-test" ] && break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/hilbert-test" ] || fail "weston did not start"
export WAYLAND_DISPLAY=hilbert-test

env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$app" 2>"$work/protocol.txt" &
pids+=($!)

# The first frame: a buffer attached once the window's size is settled.
for _ in $(seq 1 "$deadline"); do
    grep -q 'set_window_geometry' "$work/protocol.txt" && grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$work/protocol.txt" && break
    sleep 0.1
done
grep -q "xdg_toplevel@[0-9]*\.set_app_id(\"$id\")" "$work/protocol.txt" ||
    fail "the app id is not $id: $(grep -o 'set_app_id([^)]*)' "$work/protocol.txt")"
geometry=$(grep -o 'set_window_geometry([^)]*)' "$work/protocol.txt" | tail -n 1)
[ "$geometry" = "set_window_geometry(0, 0, 696, 480)" ] || fail "the window is not of the designed size: $geometry"

"$app" --output "$work/fresh.png" --order 0 2>/dev/null
convert "$work/fresh.png" -depth 8 "$work/fresh.ppm"
for _ in $(seq 1 "$deadline"); do
    rm -f "$work"/wayland-screenshot*.png
    (cd "$work" && weston-screenshooter >/dev/null 2>&1) || fail "weston took no screenshot"
    convert "$work"/wayland-screenshot*.png -depth 8 "$work/screen.ppm"
    "$tool" first-frame "$work/screen.ppm" "$work/fresh.ppm" >"$work/found.txt" && break
    sleep 0.1
done
grep -q "as fresh" "$work/found.txt" || fail "the first frame is not a fresh window: $(cat "$work/found.txt")"
echo "wayland: 1 passed, 0 failed"
