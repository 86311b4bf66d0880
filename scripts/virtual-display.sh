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

# Prints the id of the program's main window once it is shown.
hilbert_wait_for_window() {
    timeout 30 xdotool search --sync --onlyvisible --name '^Hilbert g.*rbe$' | head -n 1
}
