#!/usr/bin/env bash
# shellcheck disable=SC2317 # functions run from traps and through sudo
# with-print-server.sh - run a command against a private, throw-away CUPS server.
#
#   usage: with-print-server.sh [--no-printer] -- COMMAND [ARGS...]
#
# The printing tests need a real print path (Qt -> libcups -> cupsd -> filters
# -> backend) without touching the CUPS set-up of the machine they run on: a
# developer's desktop keeps its own printers, default printer and spool, and a
# system cupsd that is running is neither used nor disturbed.
#
# How it works:
#   * Everything lives in one fresh `mktemp -d` folder: server root and
#     configuration, spool, cache, state, logs, and the output folder.
#   * cupsd runs in the foreground under a small supervisor and listens only
#     on a Unix socket inside that folder (no TCP port at all, so no clash with
#     the system socket or port 631). Browsing, sharing and the web interface
#     are off, and cupsd is kept off the system D-Bus. Anyone who can reach
#     the socket may administer the instance; the socket's folder is
#     accessible only to the invoking user.
#   * Unless --no-printer is given, one cups-pdf queue, NorvikPDF, is added and
#     made the instance's default. The queue's private copy of the cups-pdf PPD
#     carries the backend's settings (Out, Spool, Log, ...). PPD values cannot
#     hold a "/", so they are names relative to the backend's working folder,
#     which is the private folder cupsd was started in. The device URI names a
#     configuration file that does not exist, so /etc/cups/cups-pdf.conf is not
#     read either. PDFs land in $NORVIK_PRINT_OUT as <title>-job_<N>.pdf.
#     cups-pdf writes a PDF in place while a job runs: wait until the queue
#     has no unfinished jobs (`lpstat -o` prints nothing) before reading it.
#   * COMMAND runs with CUPS_SERVER set to the private socket, CUPS_SERVERROOT
#     set to an empty private client folder (so /etc/cups/lpoptions and
#     client.conf are ignored), LPDEST and PRINTER unset, and HOME and the XDG
#     folders in the private folder, so that the user's ~/.cups is neither read
#     (it could name another default or job user) nor written (a test's
#     lpoptions writes ~/.cups/lpoptions). NORVIK_PRINT_OUT is the output
#     folder, empty with --no-printer. A second cups-pdf queue, NorvikLabel, has
#     a 62 x 35 mm label for its sheet. NORVIK_CUPSD_PID is the private cupsd's
#     process, for the tests that stop or kill it; the documents handed over
#     stay in NORVIK_PRINT_SPOOL.
#   * On exit, also on failure or Ctrl-C, the supervisor stops cupsd, ends any
#     process still working inside the private folder and removes the folder.
#     Closing the supervisor's input pipe is what tells it to do so, so it also
#     cleans up if this script is killed outright.
#
# The cups-pdf backend refuses to run without root, so cupsd must run as root.
# As root nothing else is needed; otherwise the supervisor (cupsd and the
# clean-up of its root-owned files) runs through `sudo -n`, and COMMAND runs
# as the invoking user. Without root or password-less sudo, or without the
# CUPS packages (cups cups-client cups-bsd printer-driver-cups-pdf), the script
# prints one line and exits 77 (skipped).
#
# Exit status: COMMAND's, 77 when skipped, 2 on a usage error, 1 when the
# private server could not be set up or stopped. On any failure the tails of
# the private logs are printed.

set -uo pipefail

readonly QUEUE=NorvikPDF
readonly LABEL_QUEUE=NorvikLabel
readonly START_TIMEOUT=30 # seconds for cupsd to answer
readonly STOP_TIMEOUT=15  # seconds for the supervisor to finish
me=${0##*/}

usage() {
    echo "usage: $me [--no-printer] -- COMMAND [ARGS...]" >&2
    exit 2
}

with_printer=1
while (($#)); do
    case $1 in
    --no-printer) with_printer=0 ;;
    --) shift; break ;;
    -h | --help) usage ;;
    *) echo "$me: unexpected argument: $1" >&2; usage ;;
    esac
    shift
done
(($#)) || usage

skip() {
    echo "$me: skipped: $*" >&2
    exit 77
}

# cupsd and lpadmin live in sbin, which a normal user's PATH may lack.
PATH=$PATH:/usr/sbin:/sbin
for tool in cupsd lpadmin lpstat; do
    command -v "$tool" >/dev/null || skip "$tool not found (install cups cups-client cups-bsd printer-driver-cups-pdf)"
done
ppd_src=
if ((with_printer)); then
    [[ -e /usr/lib/cups/backend/cups-pdf ]] || skip "cups-pdf backend not found (install printer-driver-cups-pdf)"
    for f in /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd /usr/share/cups/model/CUPS-PDF_opt.ppd; do
        [[ -r $f ]] && { ppd_src=$f; break; }
    done
    [[ -n $ppd_src ]] || skip "CUPS-PDF_opt.ppd not found (install printer-driver-cups-pdf)"
fi

as_root=()
if ((EUID != 0)); then
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        as_root=(sudo -n)
    else
        skip "the cups-pdf backend needs root: run as root or allow password-less sudo"
    fi
fi

# Runs as root: starts cupsd in its own session inside the private folder and
# keeps it until its input reaches end of file, then stops cupsd, ends whatever
# still works inside the folder and removes the folder. Signals are left to the
# script, whose exit (however it ends) closes that input.
supervise() {
    local base=$1 cupsd_pid rc p cwd deadline left
    cd "$base" || exit 1
    # A bus address that leads nowhere keeps cupsd off the system D-Bus: no
    # colord device records, no "printer added" signals on the desktop.
    DBUS_SYSTEM_BUS_ADDRESS=unix:path=$base/run/no-bus setsid cupsd -f -c "$base/etc/cupsd.conf" -s "$base/etc/cups-files.conf" \
        </dev/null >>"$base/log/cupsd.out" 2>&1 &
    cupsd_pid=$!
    cd / || exit 1
    while :; do
        read -r -t 1 _
        rc=$?
        ((rc == 0)) && continue
        if ((rc > 128)); then # timeout: tell the script if cupsd has gone
            kill -0 "$cupsd_pid" 2>/dev/null || [[ -e $base/stopped ]] || : >"$base/stopped"
            continue
        fi
        break # end of input
    done
    kill -TERM "$cupsd_pid" 2>/dev/null
    deadline=$((SECONDS + 10))
    while kill -0 "$cupsd_pid" 2>/dev/null && ((SECONDS < deadline)); do
        sleep 0.2
    done
    kill -KILL "$cupsd_pid" 2>/dev/null
    wait "$cupsd_pid" 2>/dev/null
    # Filters, backends and Ghostscript inherit cupsd's working folder: killed, and given up to
    # 5 s to be gone before the folder is removed.
    deadline=$((SECONDS + 5))
    while :; do
        left=0
        for p in /proc/[0-9]*; do
            cwd=$(readlink "$p/cwd" 2>/dev/null) || continue
            if [[ $cwd == "$base" || $cwd == "$base"/* ]]; then
                left=1
                kill -KILL "${p#/proc/}" 2>/dev/null
            fi
        done
        ((left && SECONDS < deadline)) || break
        sleep 0.1
    done
    exec rm -rf -- "$base"
}

# Runs in its own session: the supervisor as root; $1 is the folder, the rest
# the command prefix that gives root.
start_supervisor() {
    local base=$1
    shift
    "$@" bash -c "$(declare -f supervise); supervise \"\$1\"" supervise "$base"
    [[ -d $base ]] && : >"$base/stopped" # the supervisor could not start
}

base=
sup_fd=
show_logs=0

print_logs() {
    local f
    [[ -n $base && -d $base/log ]] || return 0
    for f in "$base/log/error_log" "$base/log/cupsd.out" "$base/log/cups-pdf-${QUEUE}_log"; do
        if "${as_root[@]}" test -s "$f"; then
            echo "---- last lines of ${f##*/} ----" >&2
            # Leave out the per-connection chatter of the debug log level.
            "${as_root[@]}" grep -v -e '\[Client [0-9]*\]' -e cupsdSetBusyState -e ' Report: ' "$f" |
                tail -n 40 >&2
        fi
    done
}

cleanup() {
    local rc=$? deadline
    trap - EXIT INT TERM HUP
    ((rc != 0 && rc != 77 && rc != 130)) && show_logs=1 # not when skipped or interrupted
    ((show_logs)) && print_logs
    if [[ -n $sup_fd ]]; then
        exec {sup_fd}>&- # end of input: the supervisor stops cupsd and cleans up
        deadline=$((SECONDS + STOP_TIMEOUT))
        while [[ -d $base ]] && ((SECONDS < deadline)); do
            sleep 0.1
        done
        if [[ -d $base ]]; then
            rm -rf -- "$base" 2>/dev/null # works if cupsd never ran
            if [[ -d $base ]]; then
                echo "$me: the private CUPS server did not stop; its folder is $base" >&2
                ((rc == 0)) && rc=1
            fi
        fi
    elif [[ -n $base ]]; then
        rm -rf -- "$base"
    fi
    exit "$rc"
}
# A signal is passed on to COMMAND, which gets some seconds to finish.
cmd_pid=
on_signal() {
    local watchdog
    if [[ -n $cmd_pid ]]; then
        kill -"$1" "$cmd_pid" 2>/dev/null
        (
            sleep 10
            kill -KILL "$cmd_pid" 2>/dev/null
        ) &
        watchdog=$!
        wait "$cmd_pid" 2>/dev/null
        kill "$watchdog" 2>/dev/null
    fi
    exit "$2"
}
trap cleanup EXIT
trap 'on_signal INT 130' INT
trap 'on_signal TERM 143' TERM
trap 'on_signal HUP 129' HUP

die() {
    echo "$me: $*" >&2
    show_logs=1
    exit 1
}

# Always under /tmp: the socket path must fit in sun_path, and where AppArmor
# confines cupsd and cups-pdf their profiles allow /tmp but not other places.
base=$(mktemp -d /tmp/norvik-cups.XXXXXX) || die "cannot create a temporary folder"
# Filters run as the unprivileged "lp" user and must reach the spool inside.
chmod 0711 "$base"
if ! mkdir -m 0700 "$base/run" "$base/client" "$base/home" "$base/user-run" "$base/tmp" "$base/cups-pdf" "$base/gstmp" ||
    ! mkdir -m 0755 "$base/etc" "$base/etc/ppd" "$base/spool" "$base/spool/tmp" \
        "$base/cache" "$base/state" "$base/log" "$base/out" "$base/recorded" \
        "$base/serverbin" "$base/serverbin/backend"; then
    die "cannot populate $base"
fi

cat >"$base/etc/cups-files.conf" <<EOF
ServerRoot $base/etc
RequestRoot $base/spool
TempDir $base/spool/tmp
CacheDir $base/cache
StateDir $base/state
Printcap $base/state/printcap
ErrorLog $base/log/error_log
AccessLog $base/log/access_log
PageLog $base/log/page_log
ServerBin $base/serverbin
SystemGroup root
FileDevice No
EOF

# The service's programs are the system's, with one backend more: the recording printer
# (recording-backend.sh), which writes only inside this folder.
for d in /usr/lib/cups/*; do
    [[ ${d##*/} == backend ]] || ln -s "$d" "$base/serverbin/${d##*/}" || die "cannot link $d"
done
for b in /usr/lib/cups/backend/*; do
    ln -s "$b" "$base/serverbin/backend/${b##*/}" || die "cannot link $b"
done
install -m 0700 "$(dirname "$0")/recording-backend.sh" "$base/serverbin/backend/norvik" ||
    die "cannot install the recording backend"

cat >"$base/etc/cupsd.conf" <<EOF
Listen $base/run/cups.sock
LogLevel debug
MaxLogSize 0
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
ErrorPolicy abort-job
PreserveJobFiles Yes
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

# cupsd runs as root and reads its configuration as root's own.
if ((${#as_root[@]})); then
    "${as_root[@]}" chown -R 0:0 "$base/etc" "$base/serverbin" "$base/recorded" ||
        die "cannot hand the configuration to root"
fi

export CUPS_SERVER=$base/run/cups.sock
export CUPS_SERVERROOT=$base/client
unset LPDEST PRINTER
# Always a private HOME and XDG folders: libcups reads ~/.cups/lpoptions and client.conf, and a
# test's lpoptions writes ~/.cups/lpoptions (a default that does not exist elsewhere), whether
# or not the user's HOME holds them already.
export HOME=$base/home XDG_CONFIG_HOME=$base/home/.config \
    XDG_DATA_HOME=$base/home/.local/share XDG_STATE_HOME=$base/home/.local/state \
    XDG_CACHE_HOME=$base/home/.cache XDG_RUNTIME_DIR=$base/user-run

# The supervisor runs in a session of its own, out of reach of signals meant
# for this script's process group (Ctrl-C, a CI job killing the group); it
# reads the pipe sup_fd and ends when this script has gone.
exec {sup_fd}> >(
    exec setsid -f bash -c "$(declare -f supervise start_supervisor); start_supervisor \"\$@\"" \
        start_supervisor "$base" "${as_root[@]}" >>"$base/log/cupsd.out" 2>&1
)

# By the clock, not by tries: each try is bounded too, as a server that has accepted the
# connection but does not answer would hold lpstat.
deadline=$((SECONDS + START_TIMEOUT))
while :; do
    [[ $(timeout 5 lpstat -r 2>/dev/null) == "scheduler is running" ]] && break
    ((SECONDS >= deadline)) && die "the private cupsd did not answer within ${START_TIMEOUT}s"
    [[ -e $base/stopped ]] && die "the private cupsd stopped during start-up"
    sleep 0.1
done

# The tests that stop or kill the service need its process.
# The whole list first: a reader that stops at its first line could end pgrep by SIGPIPE.
cupsd_pids=$(pgrep -x -f "cupsd -f -c $base/etc/cupsd.conf -s $base/etc/cups-files.conf") ||
    die "the private cupsd has no process"
NORVIK_CUPSD_PID=${cupsd_pids%%$'\n'*}
export NORVIK_CUPSD_PID
# Each job's document stays in the spool as d<job>-001, as the program handed it over: the
# filters on the way to the PDF printer turn the page's fonts into shapes whose text pdftotext
# cannot read back.
export NORVIK_PRINT_SPOOL=$base/spool

if ((with_printer)); then
    # cups-pdf settings for this queue, as PPD options the backend reads.
    {
        cat "$ppd_src"
        for kv in Out=out AnonDirName=out Spool=cups-pdf Log=log GSTmp=gstmp Grp=lp AnonUser=nobody; do
            k=${kv%%=*} v=${kv#*=}
            printf '\n*OpenUI *%s/%s: PickOne\n*Default%s: %s\n*%s %s/%s: ""\n*CloseUI: *%s\n' \
                "$k" "$k" "$k" "$v" "$k" "$v" "$v" "$k"
        done
    } >"$base/tmp/$QUEUE.ppd" || die "cannot write the queue's PPD"
    # lpadmin warns that PPD drivers are deprecated; show its output only on failure.
    out=$(TMPDIR=$base/tmp timeout 60 lpadmin -p "$QUEUE" -E -v "cups-pdf:/norvik-private" -P "$base/tmp/$QUEUE.ppd" \
        -o printer-is-shared=false 2>&1) || die "lpadmin could not add $QUEUE: $out"
    # A label printer beside it, with a 62 x 35 mm sheet (176 x 99 points), for the tests that
    # choose it with LPDEST.
    sed -e 's/^\*Default\(PageSize\|PageRegion\|ImageableArea\|PaperDimension\): .*/*Default\1: Label62x35/' \
        -e '/^\*PageSize A4\//i *PageSize Label62x35/Label 62 x 35 mm: "<</PageSize[99 176]/ImagingBBox null>>setpagedevice"' \
        -e '/^\*PageRegion A4\//i *PageRegion Label62x35/Label 62 x 35 mm: "<</PageSize[99 176]/ImagingBBox null>>setpagedevice"' \
        -e '/^\*ImageableArea A4\//i *ImageableArea Label62x35/Label 62 x 35 mm: "0 0 99 176"' \
        -e '/^\*PaperDimension A4\//i *PaperDimension Label62x35/Label 62 x 35 mm: "99 176"' \
        "$base/tmp/$QUEUE.ppd" >"$base/tmp/$LABEL_QUEUE.ppd" || die "cannot write the label queue's PPD"
    out=$(TMPDIR=$base/tmp timeout 60 lpadmin -p "$LABEL_QUEUE" -E -v "cups-pdf:/norvik-private" -P "$base/tmp/$LABEL_QUEUE.ppd" \
        -o printer-is-shared=false 2>&1) || die "lpadmin could not add $LABEL_QUEUE: $out"
    # The recording printer, fed the document as the program handed it over; what it does is
    # chosen by its device URI (recording-backend.sh). A second one keeps 10 mm margins on A4.
    out=$(timeout 60 lpadmin -p NorvikRec -E -v norvik:/record -m raw -o printer-is-shared=false 2>&1) ||
        die "lpadmin could not add NorvikRec: $out"
    sed -e 's|^\*ImageableArea A4/A4: .*|*ImageableArea A4/A4: "28.35 28.35 566.93 813.54"|' \
        "$base/tmp/$QUEUE.ppd" >"$base/tmp/NorvikMargins.ppd" || die "cannot write the margins PPD"
    out=$(TMPDIR=$base/tmp timeout 60 lpadmin -p NorvikMargins -E -v norvik:/record -P "$base/tmp/NorvikMargins.ppd" \
        -o printer-is-shared=false 2>&1) || die "lpadmin could not add NorvikMargins: $out"
    export NORVIK_PRINT_RECORDED=$base/recorded
    out=$(timeout 30 lpadmin -d "$QUEUE" 2>&1) || die "lpadmin could not make $QUEUE the default: $out"
    [[ $(timeout 10 lpstat -d 2>/dev/null) == *": $QUEUE" ]] || die "$QUEUE is not the default destination"
    export NORVIK_PRINT_OUT=$base/out
    echo "$me: private CUPS ready, default printer $QUEUE, PDFs in $NORVIK_PRINT_OUT" >&2
else
    export NORVIK_PRINT_OUT=
    echo "$me: private CUPS ready, no printers" >&2
fi

# COMMAND runs in the background so that signals reach the traps at once. A
# background job would read /dev/null and ignore Ctrl-C: it gets this
# script's input and the default SIGINT and SIGQUIT handling back.
{ exec {stdin_fd}<&0; } 2>/dev/null || exec {stdin_fd}</dev/null # stdin may be closed
(
    trap - INT QUIT
    exec "$@"
) <&"$stdin_fd" {stdin_fd}<&- {sup_fd}>&- &
cmd_pid=$!
wait "$cmd_pid"
exit $?
