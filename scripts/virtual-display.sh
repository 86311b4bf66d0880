# SPDX-License-Identifier: MIT
# A virtual X display for a program with no screen of its own. Sourced.

# Starts Xvfb in the background, sets DISPLAY and XVFB_PID. $1 is a scratch
# folder. Returns once the server accepts clients.
hilbert_start_virtual_display() {
    mkfifo "$1/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$1/display" 2>"$1/xvfb.log" &
    XVFB_PID=$!
    local number
    read -r number <"$1/display"
    export DISPLAY=":$number"
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        mkdir -m 700 "$1/runtime"
        export XDG_RUNTIME_DIR="$1/runtime"
    fi
}

# Prints the id of the program's main window once it is shown; $1 is how
# many seconds to wait at most.
hilbert_wait_for_window() {
    timeout "${1:-30}" xdotool search --sync --onlyvisible --name '^Hilbert g.*rbe$' | head -n 1
}

# Takes a screenshot of the window at X Y WIDTH HEIGHT (as set by xdotool's
# getwindowgeometry --shell) into $1.
hilbert_shot() {
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"
}

# Mapped is not yet painted: waits, taking screenshots into $1, until the edit
# box stands out from the window's background, so that input reaches a running
# event loop. $2 is how many tenths of a second to wait at most.
hilbert_wait_until_painted() {
    local tries
    for tries in $(seq 1 "$2"); do
        hilbert_shot "$1"
        [ "$(convert "$1" -format '%[hex:p{100,18}]' info:)" != "$(convert "$1" -format '%[hex:p{695,479}]' info:)" ] &&
            return 0
        sleep 0.1
    done
    return 1
}

# Where the controls stand in the window as it opens, from its top-left
# corner (X and Y, as `xdotool getwindowgeometry --shell` sets them): the
# button "Rajzol", pressed with the click's options given (--repeat N), and
# the order box, clicked and then given the xdotool commands that follow.
hilbert_press_button() { xdotool mousemove --sync $((X + 172)) $((Y + 20)) click "$@" 1; }
hilbert_click_order_box() { xdotool mousemove --sync $((X + 104)) $((Y + 18)) click 1 "$@"; }
