# A private desktop for the end-to-end tests, the package's start, the benchmark and the
# screenshots: an X server of its own and, on request, a D-Bus session bus, the AT-SPI
# accessibility bus and a window manager. Sourced, not run:
#
#   . scripts/desktop.sh
#   desktop_own_network "$@"      # first: as root, runs the script again in a network namespace
#                                 # of its own, so that no other X server can answer its clients
#   desktop_start WORK [--screen WxHxD] [--xvfb ARG]... [--dbus] [--a11y] [--wm [openbox|icewm]]
#   desktop_track PID             # a process of the caller's, ended with the desktop
#   desktop_stop                  # ends what was started, newest first; for the EXIT trap
#   desktop_wait SECONDS COMMAND...   # polls COMMAND, each try and the whole bounded by time
#
# desktop_start exports DISPLAY and XAUTHORITY (and DBUS_SESSION_BUS_ADDRESS with --dbus), and
# fails within seconds, naming what did not start, instead of waiting without end. WORK is the
# caller's private folder; the desktop's logs are WORK/*.log, and desktop_logs prints their tails.
#
# The X server is checked to be the one this desktop started: it is started with a random key,
# and the display must refuse a client without it and accept one with it. Another X server that
# answers on the same display number (the abstract X socket belongs to the network namespace,
# not to the file system where the display's lock lives) is found there, not by a hang later.

desktop_pids=()
desktop_work=

# Runs the calling script again under `unshare --net` when it runs as root and can: a network
# namespace of its own gives its X server and everything that talks to it a private abstract
# socket space. Elsewhere it carries on in the shared one, where the key check above still
# refuses a foreign server.
desktop_own_network() {
    if [ "${NORVIK_DESKTOP_NAMESPACE:-}" = 1 ]; then
        unset NORVIK_DESKTOP_NAMESPACE
        return 0
    fi
    if [ "$(id -u)" -eq 0 ] && command -v unshare >/dev/null 2>&1 &&
        timeout 5 unshare --net true 2>/dev/null; then
        # Loopback up, as on any machine: the namespace starts with every link down.
        NORVIK_DESKTOP_NAMESPACE=1 exec unshare --net -- "$BASH" -c \
            'ip link set lo up 2>/dev/null || true; exec "$BASH" "$@"' desktop "$0" "$@"
    fi
}

# Microseconds on a clock that the machine's load does not stretch.
desktop_now() {
    local now=${EPOCHREALTIME/[.,]/}
    echo "$now"
}

# desktop_wait SECONDS COMMAND...: true as soon as COMMAND succeeds, false after SECONDS. A
# program is given at most 3 s a try, so a try that blocks cannot outlast the wait; a shell
# function must bound its own commands.
desktop_wait() {
    local deadline=$(($(desktop_now) + $1 * 1000000))
    shift
    local try=("$@")
    [ "$(type -t "$1")" = function ] || try=(timeout --kill-after=1 3 "$@")
    while :; do
        "${try[@]}" >/dev/null 2>&1 && return 0
        [ "$(desktop_now)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

desktop_track() {
    desktop_pids+=("$1")
}

desktop_fail() {
    echo "$1" >&2
    return 1
}

# The display is ours: it accepts our key, and refuses a client without one.
desktop_display_is_ours() {
    timeout --kill-after=1 3 xprop -root -len 0 _NET_SUPPORTED >/dev/null 2>&1 || return 1
    ! XAUTHORITY=/dev/null timeout --kill-after=1 3 xprop -root -len 0 _NET_SUPPORTED \
        >/dev/null 2>&1
}

desktop_has_bus_name() {
    local reply
    reply=$(timeout --kill-after=1 3 dbus-send --session --dest=org.freedesktop.DBus \
        --type=method_call --print-reply --reply-timeout=2000 /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null) || return 1
    [[ $reply == *"boolean true"* ]]
}

desktop_has_window_manager() {
    local reply
    reply=$(timeout --kill-after=1 3 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) || return 1
    [[ $reply == *"window id"* ]]
}

# Xvfb has written its display number, or has ended.
desktop_x_answered() {
    grep -q '^[0-9]' "$desktop_work/display" 2>/dev/null || ! kill -0 "$desktop_x_pid" 2>/dev/null
}

# Starts Xvfb on display $1 and waits for it to be ready and to be ours. Leaves its display
# number in desktop_display. Returns 3 when the display is taken.
desktop_start_x() {
    local asked=$1 pid log=$desktop_work/xvfb.log start said
    shift
    : >"$desktop_work/display"
    start=$(($(stat -c %s "$log" 2>/dev/null || echo 0) + 1))
    # -displayfd writes the display number once the server listens. -noreset: the server does
    # not start over each time its last client leaves, as it would after each check below,
    # while the next client (the accessibility bus, openbox) may be connecting.
    Xvfb ${asked:+":$asked"} -displayfd 3 -auth "$desktop_work/xauth-server" -nolisten tcp -noreset "$@" \
        3>"$desktop_work/display" >>"$log" 2>&1 &
    pid=$!
    desktop_track "$pid"
    desktop_x_pid=$pid
    desktop_wait 20 desktop_x_answered || desktop_fail "Xvfb did not start within 20 s" || return 1
    desktop_display=$(head -n 1 "$desktop_work/display")
    if [ -z "$desktop_display" ]; then
        desktop_stop_pid "$pid"
        unset 'desktop_pids[-1]'
        # Asked for a display that is taken, Xvfb ends at once: the next try asks for another.
        said=$(tail -c +"$start" "$log")
        [[ $said == *"Server is already active for display"* ]] && return 3
        desktop_fail "Xvfb ended at its start on display :$asked: $(tail -n 3 <<<"$said")"
        return 1
    fi
    export DISPLAY=:$desktop_display
    timeout 5 xauth -q -f "$XAUTHORITY" add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$desktop_key" ||
        desktop_fail "xauth could not write the display's key" || return 1
    desktop_wait 10 desktop_display_is_ours && return 0
    echo "display $DISPLAY is answered by another X server, or not at all" >&2
    desktop_stop_pid "$pid"
    unset 'desktop_pids[-1]'
    return 3
}

desktop_start() {
    local screen=1024x768x24 xvfb=() dbus=0 a11y=0 wm='' attempt status next
    desktop_work=$1
    shift
    while [ $# -gt 0 ]; do
        case $1 in
        --screen) screen=$2; shift ;;
        --xvfb) xvfb+=("$2"); shift ;;
        --dbus) dbus=1 ;;
        --a11y) dbus=1 a11y=1 ;;
        --wm)
            wm=openbox
            case ${2:-} in openbox | icewm) wm=$2; shift ;; esac
            ;;
        *) desktop_fail "desktop_start: unknown option $1"; return 2 ;;
        esac
        shift
    done

    desktop_key=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    [ ${#desktop_key} -eq 32 ] || desktop_fail "no random key for the X server" || return 1
    export XAUTHORITY=$desktop_work/xauth
    : >"$XAUTHORITY"
    : >"$desktop_work/xauth-server"
    timeout 5 xauth -q -f "$desktop_work/xauth-server" add :0 MIT-MAGIC-COOKIE-1 "$desktop_key" ||
        desktop_fail "xauth could not write the server's key" || return 1

    # The display number is asked for, never left to Xvfb's own search: that search looks only
    # for a free socket, and in a network namespace of its own every socket is free, so that
    # every desktop on the machine would get display 0. Their servers would then share the
    # files named after the display, outside any namespace: the lock, the socket's path and the
    # keymap that each compiles at its start (/var/lib/xkb/server-0.xkm, or /tmp/ without root),
    # which one server's compiler replaces or removes while another reads it, and that server
    # ends with «XKB: Failed to compile keymap». An asked-for display is held by its lock file
    # (/tmp/.X<N>-lock) for the server's life, across namespaces too: a taken one makes Xvfb
    # end at once, and the next try asks for another, as it does when another server answers.
    for attempt in 1 2 3 4 5; do
        status=0
        next=$((1000 + RANDOM % 30000))
        desktop_start_x "$next" -screen 0 "$screen" "${xvfb[@]}" || status=$?
        [ "$status" -eq 0 ] && break
        [ "$status" -eq 3 ] || return 1
    done
    [ "$status" -eq 0 ] || desktop_fail "no X server of its own after 5 tries" || return 1

    if ((dbus)); then
        export DBUS_SESSION_BUS_ADDRESS=unix:path=$desktop_work/session-bus
        dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" \
            >"$desktop_work/dbus.log" 2>&1 &
        desktop_track $!
        desktop_wait 10 desktop_has_bus_name org.freedesktop.DBus ||
            desktop_fail "D-Bus did not start within 10 s" || return 1
    fi
    if ((a11y)); then
        # The registry daemon is started on demand by the accessibility bus. Asking the bus
        # itself for its address too early would start a second, untracked launcher.
        /usr/libexec/at-spi-bus-launcher --launch-immediately >"$desktop_work/at-spi.log" 2>&1 &
        desktop_track $!
        desktop_wait 10 desktop_has_bus_name org.a11y.Bus ||
            desktop_fail "the AT-SPI bus did not start within 10 s" || return 1
    fi
    if [ -n "$wm" ]; then
        # A window manager, as on any desktop: it gives the focus back to a window when a
        # dialog above it closes. Openbox unless another is named.
        local wm_command=(openbox --sm-disable)
        if [ "$wm" = icewm ]; then wm_command=(icewm); fi
        "${wm_command[@]}" >"$desktop_work/$wm.log" 2>&1 &
        desktop_track $!
        desktop_wait 10 desktop_has_window_manager ||
            desktop_fail "$wm did not start within 10 s" || return 1
    fi
    return 0
}

# TERM, two seconds to go, then KILL. Safe under errexit, as the clean-up of an EXIT trap.
desktop_stop_pid() {
    local pid=$1 deadline
    if kill -TERM "$pid" 2>/dev/null; then
        deadline=$(($(desktop_now) + 2000000))
        while kill -0 "$pid" 2>/dev/null && [ "$(desktop_now)" -lt "$deadline" ]; do
            sleep 0.05 || true
        done
        kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
}

desktop_stop() {
    local i
    for ((i = ${#desktop_pids[@]} - 1; i >= 0; i--)); do
        desktop_stop_pid "${desktop_pids[i]}"
    done
    desktop_pids=()
}

desktop_logs() {
    local log
    for log in "$desktop_work"/*.log; do
        [ -s "$log" ] || continue
        echo "--- $(basename "$log")"
        tail -n 20 "$log" || true
    done
}
