#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program with a real screen reader: Orca on a private D-Bus session and
# AT-SPI bus, in an X server of its own, driven from the keyboard as a blind
# user would, and what Orca speaks read from its debug log. Exits 77 (a skip)
# with a one-line notice where Orca cannot start.
#   screen_reader_test.sh HILBERT
set -euo pipefail
source "$(dirname "$0")/../../scripts/virtual-display.sh"
app=$1
source "$(dirname "$0")/scratch.sh"
for tool in orca dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "screen reader: skipped, $tool is not installed"; exit 77; }
done
launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || { echo "screen reader: skipped, at-spi2-core is not installed"; exit 77; }
# Orca runs once per user: a second run of this test, from another build,
# waits for the first to end.
exec 9>"${TMPDIR:-/tmp}/hilbert-screen-reader-$(id -u).lock"
flock 9

hilbert_start_virtual_display "$work"
pids+=("$XVFB_PID")
mkdir -p "$work/home"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# Orca writes what it would speak to its log; no speech server is needed, and
# one that starts would hold Orca up (speech-dispatcher's spawn keeps its
# pipes open): none is started.
export SPEECHD_CMD=/bin/false SPEECHD_ADDRESS=unix_socket:$work/speechd.sock

# Orca's debug log is written in blocks, so that what it spoke can wait in
# its buffer; Orca, and only Orca, writes it a line at a time.
mkdir -p "$work/python"
cat >"$work/python/sitecustomize.py" <<'PYTHON'
import builtins

_open = builtins.open


def _line_buffered_log(file, mode="r", buffering=-1, *rest, **named):
    if "w" in mode and str(file).endswith("orca.log"):
        buffering = 1
    return _open(file, mode, buffering, *rest, **named)


builtins.open = _line_buffered_log
PYTHON

# What runs on the private session bus: the accessibility bus, Orca, the
# program, and the keys; its exit code is the test's.
cat >"$work/session.sh" <<'SESSION'
set -euo pipefail
"$LAUNCHER" --launch-immediately >"$WORK/bus.log" 2>&1 &
launcher=$!
# Orca hangs if it starts before the accessibility bus answers.
for _ in $(seq 1 100); do
    dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
done
# The program first, and Orca once its window is up and painted: Orca asks a
# program that has just joined the bus for its state at once, and where the
# program, still starting under load, gave it none, Orca set it aside and
# heard nothing more from it (twice in some 250 runs beside the sanitizer
# builds' tests). Qt's bridge says in the program's log which events it was
# asked for: a bridge told of none sends none.
QT_LOGGING_RULES="qt.accessibility.atspi=true" "$APP" >"$WORK/app.log" 2>&1 &
app=$!
# The session bus ends with this script; what runs on it ends first.
trap 'kill -KILL ${orca:-} $launcher $app 2>/dev/null || true' EXIT
source "$SCRIPTS/virtual-display.sh"
window=$(hilbert_wait_for_window 120)
[ -n "$window" ] || { echo "FAIL: the program showed no window" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
hilbert_wait_until_painted "$WORK/shot.png" 1200 || { echo "FAIL: the window was not painted" >&2; exit 1; }
PYTHONPATH=$WORK/python orca --debug-file="$WORK/orca.log" >"$WORK/orca.out" 2>&1 &
orca=$!
# Waits until Orca has spoken $1 (a grep pattern) $2 times in all, or fails
# after $3 tenths of a second: by default long enough for Orca and the
# program beside the sanitizer builds' tests, which ./test runs at once.
said() {
    local tries
    for tries in $(seq 1 "${3:-1200}"); do
        local count
        count=$(grep -c "SPEECH OUTPUT: .*$1" "$WORK/orca.log" 2>/dev/null || true)
        [ "${count:-0}" -ge "${2:-1}" ] && return 0
        kill -0 "$orca" 2>/dev/null || break
        sleep 0.1
    done
    return 1
}
said "Screen reader on" ||
    { echo "screen reader: skipped, Orca did not start (another may be running for this user)"; exit 77; }
# Orca came after the window became active, and that activation was never
# told to it: until Orca presents the window, the window is left and entered
# again, as by a user switching to it.
root=$(xwininfo -root | awk '/Window id:/ {print $4}')
presented_by=$((SECONDS + 120))
until said "Hilbert görbe frame" 1 30; do
    [ "$SECONDS" -lt "$presented_by" ] || { echo "FAIL: Orca did not present the window" >&2; exit 1; }
    xdotool windowfocus --sync "$root" windowfocus --sync "$window"
done
said "A görbe rendje: text" || { echo "FAIL: Orca did not announce the order box by its label" >&2; exit 1; }
xdotool key Tab
said "Rajzol push button" || { echo "FAIL: Orca did not announce the button" >&2; exit 1; }
xdotool key space
said "Hilbert curve of order 5: 1023 segments of 10 pixels" ||
    { echo "FAIL: Orca did not speak what the press drew" >&2; exit 1; }
xdotool key KP_Enter
said "Rajzol push button Hilbert curve of order 5" || { echo "FAIL: where-am-I does not say what was drawn" >&2; exit 1; }
# The order box selects its text on focus: typing replaces it.
xdotool key shift+Tab
said "A görbe rendje: text" 2 || { echo "FAIL: Orca did not announce the order box again" >&2; exit 1; }
xdotool type 2
# With a screen reader, Qt holds each typed key back until the reader says it
# did not take it, but a shortcut acts at once: F5 pressed before the box
# holds the 2 plays the order it held before. Orca says the old text went.
said "Selection deleted" || { echo "FAIL: Orca did not say that the typed order replaced the old" >&2; exit 1; }
xdotool key F5
said "Playing the Hilbert curve of order 2" || { echo "FAIL: Orca did not speak that the play began" >&2; exit 1; }
said "Hilbert curve of order 2: 15 segments of 87 pixels" ||
    { echo "FAIL: Orca did not speak what the play drew at its end" >&2; exit 1; }
for opening in 1 2; do
    xdotool key Menu
    xdotool key Down
    # The item, not "Playing" as the play was spoken before.
    said 'Play\b' "$opening" || { echo "FAIL: the menu's first item is silent at opening $opening" >&2; exit 1; }
    xdotool key Escape
    # The menu has closed once the order box has the focus again: a key
    # pressed before goes to the closing menu and is lost.
    said "A görbe rendje: text" $((opening + 2)) ||
        { echo "FAIL: Orca did not announce the order box after the menu closed" >&2; exit 1; }
done
# A file mapped (Ctrl+O, its name typed in the dialog) is said as mapped.
# (Orca may lag behind the window after a name typed at speed, and then
# takes the focus coming back silently, as it finds it when it handles a
# key: what a test hears after the dialog is what is announced, not the
# focus. The file is in the folder the dialog opens in, its home: each key
# typed in the dialog's name box brings Orca several events, and with a long
# name it prunes its queue, the announcement too.)
head -c 4096 "$APP" >"$HOME/map.bin"
xdotool key ctrl+o
said "Map a file" || { echo "FAIL: Orca did not present the dialog to map a file" >&2; exit 1; }
xdotool type map.bin
xdotool key Return
said "Map of map.bin: 4,096 bytes at order 6, 1 byte a cell" || { echo "FAIL: Orca did not say what was mapped" >&2; exit 1; }
# Go to (Ctrl+G) marks a cell of the map by its byte and gives the drawing
# area the keys; Orca hears the readout of the cell marked, and again as the
# right arrow moves the mark.
back_by=$((SECONDS + 120))
until ! xdotool search --onlyvisible --name "Map a file" >/dev/null && [ "$(xdotool getwindowfocus)" = "$window" ]; do
    [ "$SECONDS" -lt "$back_by" ] || { echo "FAIL: the window did not get the keys back after the dialog" >&2; exit 1; }
    sleep 0.1
done
xdotool key ctrl+g
said "Go to" || { echo "FAIL: Orca did not present the dialog to go to a point" >&2; exit 1; }
xdotool type 5
xdotool key Return
said "Point 5 of 4,096, Base 4: 000011, Column" ||
    { echo "FAIL: Orca did not hear the readout of the point marked" >&2; exit 1; }
back_by=$((SECONDS + 120))
until ! xdotool search --onlyvisible --name "^Go to$" >/dev/null && [ "$(xdotool getwindowfocus)" = "$window" ]; do
    [ "$SECONDS" -lt "$back_by" ] || { echo "FAIL: the window did not get the keys back after Go to" >&2; exit 1; }
    sleep 0.1
done
xdotool key Right
said "Point 6 of 4,096, Base 4: 000012, Column" ||
    { echo "FAIL: Orca did not hear the readout of the point the mark moved to" >&2; exit 1; }
# Go to's readout was heard once, as the drawing area took the focus, and
# not again in a notification.
[ "$(grep -c "SPEECH OUTPUT: .*Point 5 of 4,096" "$WORK/orca.log")" = 1 ] ||
    { echo "FAIL: Orca did not hear the readout of the point marked exactly once" >&2; exit 1; }
echo "screen reader: 1 passed, 0 failed"
SESSION
# A process group of its own, so that nothing started on the session bus
# outlives the test.
status=0
# The lock stays this script's: a bus daemon left over from a session that was
# killed must not keep the next run waiting.
WORK=$work APP=$app LAUNCHER=$launcher SCRIPTS=$(cd "$(dirname "$0")/../../scripts" && pwd) setsid timeout 600 dbus-run-session -- bash "$work/session.sh" 9>&- &
session=$!
wait "$session" || status=$?
kill -KILL -- "-$session" 2>/dev/null || true
for _ in $(seq 1 50); do
    pgrep -s "$session" >/dev/null || break
    sleep 0.1
done
if [ "$status" = 77 ]; then
    exit 77
fi
if [ "$status" != 0 ]; then
    # The whole logs outlive the scratch folder, for a failure seen once.
    kept=$(mktemp -d "${TMPDIR:-/tmp}/hilbert-screen-reader.XXXXXX")
    cp "$work"/*.log "$kept/" 2>/dev/null || true
    fail "the screen reader test failed (exit code $status); the logs are kept in $kept"
fi
