# SPDX-License-Identifier: MIT
# A virtual X display for a program with no screen of its own. Sourced.

# Starts Xvfb in the background, sets DISPLAY and XVFB_PID. $1 is a scratch
# folder. Returns once the server accepts clients.
hilbert_start_virtual_display() {
    # Servers of tests run side by side pick their display numbers one at a
    # time.
    local lock
    exec {lock}>"${TMPDIR:-/tmp}/hilbert-xvfb-$(id -u).lock"
    flock "$lock"
    local attempt number
    for attempt in 1 2 3; do
        rm -f "$1/display"
        mkfifo "$1/display"
        # -noreset: by default the server starts over each time its last
        # client leaves, and a client that comes meanwhile is refused ("Can't
        # open display"): a test's first tools come and go one after another.
        # Not holding the lock: it is for the start alone, and a server
        # holding it would keep the next test's waiting for as long as it runs.
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$1/display" 2>"$1/xvfb.log" {lock}>&- &
        XVFB_PID=$!
        read -r number <"$1/display" || number=
        # The number is written once the server listens; a client is let in
        # once it answers. A server that lets none in is reported, what it
        # and the system said is kept, and another is started.
        if [ -n "$number" ] && xdpyinfo -display ":$number" >/dev/null 2>"$1/xdpyinfo.log"; then
            break
        fi
        local kept
        kept=$(mktemp -d "${TMPDIR:-/tmp}/hilbert-xvfb-refused.XXXXXX")
        {
            echo "display :$number, attempt $attempt, $(date +%T.%N)"
            ps -o pid,stat,etime,args -p "$XVFB_PID" || echo "Xvfb $XVFB_PID has ended"
            ls -la /tmp/.X11-unix/ /tmp/.X*-lock 2>&1
            for file in /tmp/.X*-lock; do [ -e "$file" ] && echo "$file: $(cat "$file")"; done
            ss -xlp 2>&1 | grep -i x11
        } >"$kept/state.txt" 2>&1
        cp "$1"/xvfb.log "$1"/xdpyinfo.log "$kept/" 2>/dev/null || true
        echo "note: the virtual display :$number let no client in; what was seen is kept in $kept" >&2
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    done
    exec {lock}>&-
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
hilbert_press_button() { hilbert_pointer_to $((X + 172)) $((Y + 20)) && xdotool click "$@" 1; }
hilbert_click_order_box() { hilbert_pointer_to $((X + 104)) $((Y + 18)) && xdotool click 1 "$@"; }

# Moves the pointer to $1 $2 on the screen, and returns once it is there.
# xdotool's --sync waits for the pointer to move, which it does not where it
# is there already: that wait would last until xdotool gives up, seconds on.
hilbert_pointer_to() {
    [ "$(xdotool getmouselocation | cut -d' ' -f1,2)" = "x:$1 y:$2" ] || xdotool mousemove --sync "$1" "$2"
}
