#!/usr/bin/env bash
# The program's command line, with no display at hand: --help and --version answer on standard
# output and exit 0; an argument that is not understood gives one line on standard error and
# exit 2; Qt's own -platform option still starts the program (it is still running after 3 s).
set -u
norvik=$1
failures=0
bare() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$norvik" "$@"; }
expect() { # what, condition...
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAILED: $what" >&2; failures=$((failures + 1)); fi
}
out=/tmp/norvik-cli.$$.out
err=/tmp/norvik-cli.$$.err
trap 'rm -f "$out" "$err"' EXIT

usage='Uso: norvik [OPZIONE]
Norvik: calcolatori al letto del paziente per infermieri.

  -h, --help     mostra questo aiuto ed esce
  -v, --version  mostra la versione ed esce

Valgono anche le opzioni di Qt, per esempio -platform NOME, -display DISPLAY,
-style STILE e -reverse.'
for option in -h --help; do
    bare "$option" >"$out" 2>"$err"
    rc=$?
    expect "$option exits 0 (exit $rc)" test "$rc" -eq 0
    # Whole, with its one final line break.
    expect "$option prints the usage, whole" test "$(cat "$out"; echo .)" = "$usage"$'\n.'
    expect "$option writes nothing on standard error" test ! -s "$err"
done
for option in -v --version; do
    bare "$option" >"$out" 2>"$err"
    rc=$?
    expect "$option exits 0 (exit $rc)" test "$rc" -eq 0
    expect "$option prints exactly 'Norvik 1.5 beta' ($(cat "$out"))" \
        test "$(cat "$out")" = "Norvik 1.5 beta"
    expect "$option writes nothing on standard error" test ! -s "$err"
done
# The arguments, and the one line that refuses them.
while IFS='|' read -r arguments refusal; do
    # shellcheck disable=SC2086 # each case is a list of arguments
    bare $arguments >"$out" 2>"$err"
    rc=$?
    expect "'$arguments' exits 2 (exit $rc)" test "$rc" -eq 2
    expect "'$arguments' gives its one refusal on standard error ($(cat "$err"))" \
        test "$(cat "$err"; echo .)" = "$refusal"$'\n.'
    expect "'$arguments' prints nothing on standard output" test ! -s "$out"
done <<'ROWS'
--bogus|norvik: argomento non riconosciuto "--bogus"; "norvik --help" elenca le opzioni.
-x|norvik: argomento non riconosciuto "-x"; "norvik --help" elenca le opzioni.
paziente.txt|norvik: argomento non riconosciuto "paziente.txt"; "norvik --help" elenca le opzioni.
--platform|norvik: all'opzione "--platform" manca il valore; "norvik --help" elenca le opzioni.
-style= --help|norvik: argomento non riconosciuto "-style="; "norvik --help" elenca le opzioni.
ROWS

# Qt's options stay Qt's: with -platform offscreen the program starts without a display.
timeout 3 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$norvik" -platform offscreen \
    -style fusion -reverse >"$out" 2>"$err"
rc=$?
expect "-platform offscreen starts the program, still running when stopped (exit $rc)" \
    test "$rc" -eq 124
expect "-platform offscreen does not say that there is no display" \
    bash -c "! grep -q 'display' '$err'"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
