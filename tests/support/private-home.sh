#!/bin/sh
# private-home.sh FOLDER COMMAND [ARGS...] - runs one test in folders of its own.
#
# Every CTest test starts through this script (norvik_add_test in tests/CMakeLists.txt), so
# that no test reads or writes the files of the user who runs the tests: HOME, the XDG
# folders (configuration, data, cache, state, runtime) and the print service's client settings
# (CUPS_SERVERROOT, where libcups reads client.conf and lpoptions, and writes lpoptions when run
# as root; ~/.cups is inside the private HOME) all lie in FOLDER, which is made afresh for each
# run and kept afterwards, to be read when a test failed. FOLDER is the test's own, in the build
# tree; a folder that exists without this script's mark is never emptied.
#
# A CTest run started by a test (the print tests run again with a developer's HOME) sets
# NORVIK_TEST_FOLDERS to a folder of that test's own: each test it starts then lies there, under
# its own name, never in the folder of the same test of the outer run, which may be running too.
#
# COMMAND replaces this script (exec): its exit status, its signals and CTest's time limit are
# the test's own.

set -eu
me=${0##*/}
if [ $# -lt 2 ]; then
    echo "usage: $me FOLDER COMMAND [ARGS...]" >&2
    exit 2
fi
folder=$1
shift
if [ -n "${NORVIK_TEST_FOLDERS:-}" ]; then
    folder=$NORVIK_TEST_FOLDERS/${folder##*/}
fi
mark=.norvik-test-folder
if [ -e "$folder" ]; then
    if [ ! -e "$folder/$mark" ]; then
        echo "$me: $folder exists and is not a test's folder: not emptied" >&2
        exit 1
    fi
    rm -rf -- "$folder"
fi
mkdir -p -- "$folder"
: >"$folder/$mark"
mkdir -m 0700 -- "$folder/home" "$folder/runtime" "$folder/cups"
mkdir -p -- "$folder/home/.config" "$folder/home/.local/share" "$folder/home/.local/state" \
    "$folder/home/.cache"

export HOME="$folder/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_STATE_HOME="$HOME/.local/state" XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$folder/runtime"
export CUPS_SERVERROOT="$folder/cups"
exec "$@"
