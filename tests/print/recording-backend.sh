#!/bin/sh
# recording-backend.sh - a CUPS backend for the printing tests: a printer whose behaviour the
# device URI chooses, and which records each page it "prints".
#
#   norvik:/record   the job's document is copied to RECORDED/job-<id>.out
#   norvik:/slow     as record, after 4 seconds of printing
#   norvik:/fail     exits with an error (the queue's error policy decides what follows)
#   norvik:/cancel   asks the service to cancel the job
#   norvik:/hang     prints nothing and never ends, until the service stops it
#   norvik:/wait-R   as hang, the printer reporting the state reason R (media-empty-error, ...),
#                    which it withdraws when stopped
#   norvik:/recordfail    as record, then exits with an error
#   norvik:/recordcancel  as record, then asks the service to cancel the job
#   norvik:/recordhang    as record, then never ends, until the service stops it
#
# RECORDED is the folder "recorded" beside the private server's "serverbin". Before printing
# the backend leaves RECORDED/started-<id>; once done, RECORDED/ended-<id>. Every path it
# touches is inside the private server's folder.

if [ $# -eq 0 ]; then
    echo 'direct norvik "Norvik" "Norvik test printer"'
    exit 0
fi
here=$(cd "$(dirname "$0")" && pwd)
recorded=$here/../../recorded
job=$1
mode=${DEVICE_URI#norvik:/}
: >"$recorded/started-$job"
trap ': >"$recorded/ended-$job"' EXIT
trap 'exit 1' TERM INT

copy() {
    if [ $# -ge 6 ]; then cat "$6"; else cat; fi >"$recorded/.job-$job.out" &&
        mv "$recorded/.job-$job.out" "$recorded/job-$job.out"
}

case $mode in
record) copy "$@" ;;
slow)
    echo "STATE: +connecting-to-device" >&2
    sleep 4
    copy "$@"
    ;;
fail)
    echo "ERROR: the printer is not connected" >&2
    exit 1
    ;;
cancel) exit 5 ;;
recordfail)
    copy "$@"
    echo "ERROR: the printer reported a fault after the page" >&2
    exit 1
    ;;
recordcancel)
    copy "$@"
    exit 5
    ;;
recordhang)
    copy "$@"
    while :; do sleep 1; done
    ;;
hang)
    echo "STATE: +connecting-to-device" >&2
    echo "INFO: Waiting for the printer" >&2
    while :; do sleep 1; done
    ;;
wait-*)
    reason=${mode#wait-}
    trap 'echo "STATE: -$reason" >&2; exit 1' TERM INT
    echo "STATE: +$reason" >&2
    while :; do sleep 1; done
    ;;
*)
    echo "ERROR: unknown mode $mode" >&2
    exit 4
    ;;
esac
exit 0
