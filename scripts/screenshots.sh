#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the screenshots in docs/: the window after a press of "Rajzol", in the
# default colours and under a dark colour scheme, and with the readout of the
# point under the pointer, on a virtual display.
#   scripts/screenshots.sh HILBERT
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/virtual-display.sh
app=$(realpath "$1")
work=$(mktemp -d)
trap 'kill ${app_pid:-} ${XVFB_PID:-} 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
hilbert_start_virtual_display "$work"

# $1 is the screenshot, $2 where the pointer rests over the drawing area
# ("X Y" from the window's top left, or "-" for nowhere), the rest Qt's
# options for the program.
shoot() {
    local shot=$1 pointer=$2
    shift 2
    "$app" "$@" &
    app_pid=$!
    local wid
    wid=$(hilbert_wait_for_window)
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    hilbert_wait_until_painted "$work/before.png" 300
    hilbert_press_button
    for _ in $(seq 1 100); do
        hilbert_shot "$shot"
        [ "$(compare -metric AE "$shot" "$work/before.png" null: 2>&1)" != "0" ] && break
        sleep 0.1
    done
    if [ "$pointer" != - ]; then
        cp "$shot" "$work/drawn.png"
        read -r px py <<<"$pointer"
        hilbert_pointer_to $((X + px)) $((Y + py))
        # The mark and the tooltip show.
        for _ in $(seq 1 100); do
            hilbert_shot "$shot"
            [ "$(compare -metric AE "$shot" "$work/drawn.png" null: 2>&1)" != "0" ] && break
            sleep 0.1
        done
    fi
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
}
shoot docs/screenshot.png -
printf 'QWidget { background-color: #202020; color: #e0e0e0; }\nQLineEdit, QPushButton { background-color: #303030; border: 1px solid #606060; }\n' >"$work/dark.qss"
shoot docs/screenshot-dark.png - -stylesheet "$work/dark.qss"
shoot docs/readout.png "430 250"
echo "docs/screenshot.png, docs/screenshot-dark.png and docs/readout.png"
