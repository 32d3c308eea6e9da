#!/usr/bin/python3
"""The Glasgow Coma Scale window, as a screen-reader user meets it."""

import re
import sys

import pyatspi

from a11y import (LAUNCHER, Fatal, clipboard_text, close_with_chiudi, descendants, find, focused,
                  keys, labelled_by, main, message_box_checks, open_entry, poll, tab_round, text,
                  type_text)

ENTRY = "GCS - Glasgow Coma Scale"
TITLE = "Calcolo Glasgow Coma Scale"
EYE, VERBAL, MOTOR, SCORE = "Apertura occhi", "Risposta vocale", "Risposta motoria", "Punteggio ="
COMPONENTS = "Componenti"
NOT_TESTABLE = "Non valutabile (NT)"
LISTS = {
    EYE: ["Spontanea", "Alla chiamata", "Al dolore", "Nessuna"],
    VERBAL: ["Orientata", "Confusa", "Parole improprie", "Suoni", "Nessuna"],
    MOTOR: ["Esegue ordini semplici", "Localizza il dolore", "Flessione degli arti al dolore",
            "Flessione anomala degli arti al dolore", "Estensione degli arti al dolore",
            "Nessuna"],
}
TAB_ORDER = [EYE, VERBAL, MOTOR, "Stampa", "Note", "Chiudi"]
NOTE = [
    "Il punteggio va da 3 a 15.",
    "3 è il peggiore punteggio, mentre 15 è il miglior punteggio.",
    "",
    "Da 9 a 12 = moderata lesione cerebrale,",
    "Un punteggio di 8, o inferiore, indica",
    "una severa lesione cerebrale - coma",
    "",
    "E' importante dare un punteggio completto",
    "per esempio: Occhi3-Voce4-Movimenti2",
    "piuttosto che dire GCS = 9, che ha",
    "poco significato",
    "",
    "NT = non valutabile (es. paziente intubato): senza totale",
]


def controls(run, window):
    """The three lists (combo box, its text) and the score field, found by their names."""
    lists = {}
    for name, entries in LISTS.items():
        combo = find(window, pyatspi.ROLE_COMBO_BOX, name)
        run.require(f"list found as a combo box named {name!r}", combo)
        edit = find(combo, pyatspi.ROLE_TEXT)
        run.require(f"list {name!r} has an editable text", edit is not None)
        lists[name] = (combo, edit)
    score = find(window, pyatspi.ROLE_TEXT, SCORE)
    run.require(f"score field found as a text named {SCORE!r}", score)
    components = find(window, pyatspi.ROLE_LABEL, COMPONENTS)
    run.require(f"components found as a label named {COMPONENTS!r}", components)
    return lists, score, components


def opening_checks(run, window, lists, score, components):
    for name, entries in LISTS.items():
        combo, edit = lists[name]
        items = [c.name for c in descendants(combo) if c.getRole() == pyatspi.ROLE_LIST_ITEM]
        run.check(f"list {name!r} holds its {len(entries)} entries and NT last, once each",
                  items == entries + [NOT_TESTABLE], f"holds {items}")
        run.check(f"list {name!r} reads {entries[0]!r}", text(edit) == entries[0],
                  repr(text(edit)))
        run.check(f"list {name!r} is labelled by {name!r}", name in labelled_by(combo),
                  f"labelled by {labelled_by(combo)}")
    run.check("the score reads 15", text(score) == "15", repr(text(score)))
    run.check("the components read 'E4 V5 M6'", text(components) == "E4 V5 M6",
              repr(text(components)))
    for name in ("Stampa", "Note", "Chiudi"):
        run.check(f"push button {name!r} found", find(window, pyatspi.ROLE_PUSH_BUTTON, name))
    for name in ("Calcola", "Pulisci"):
        run.check(f"no push button {name!r}",
                  find(window, pyatspi.ROLE_PUSH_BUTTON, name) is None)


def score_is(run, what, score, expected):
    run.check(f"{what}: the score reads {expected!r}",
              poll(lambda: text(score) == expected), f"it reads {text(score)!r}")


def components_are(run, what, components, expected):
    run.check(f"{what}: the components read {expected!r}",
              poll(lambda: text(components) == expected), f"they read {text(components)!r}")


def focus_on(run, window, name):
    """Tab until the focus is on `name`."""
    for _ in range(len(TAB_ORDER) + 1):
        got = focused(window)
        if got is not None and got.name == name:
            return
        before = got.name if got is not None else None
        keys("Tab")
        poll(lambda: (now := focused(window)) is not None and now.name != before)
    raise Fatal(f"the focus does not reach {name!r}")


def type_over(run, window, lists, name, typed, shown):
    focus_on(run, window, name)
    keys("ctrl+a")
    type_text(typed)
    edit = lists[name][1]
    run.check(f"typing {typed!r} into {name!r}: the list reads {shown!r}",
              poll(lambda: text(edit) == shown), f"it reads {text(edit)!r}")


def scoring_checks(run, window, lists, score, components):
    type_over(run, window, lists, VERBAL, "nes", "Nessuna")
    score_is(run, "'nes' completed to 'Nessuna' in the verbal list", score, "11")
    type_over(run, window, lists, VERBAL, "tosse", "tosse")
    score_is(run, "a word no verbal entry begins", score, "")
    components_are(run, "a word no verbal entry begins", components, "E4 V? M6")
    type_over(run, window, lists, VERBAL, "non", NOT_TESTABLE)
    score_is(run, "'non' completed to the not-testable entry", score, "")
    components_are(run, "the verbal response not testable", components, "E4 VNT M6")

    # The eye list's drop-down, with the keyboard.
    focus_on(run, window, EYE)
    combo, edit = lists[EYE]
    keys("alt+Down")
    run.check("Alt+Down opens the eye list",
              poll(lambda: pyatspi.STATE_EXPANDED in combo.getState().getStates()))
    keys("Down", "Down", "Return")
    run.check("Down, Down, Enter in the open eye list picks 'Al dolore'",
              poll(lambda: text(edit) == "Al dolore"), f"it reads {text(edit)!r}")
    score_is(run, "'Al dolore' picked, the verbal response not testable", score, "")
    components_are(run, "'Al dolore' picked", components, "E2 VNT M6")

    type_over(run, window, lists, VERBAL, "par", "Parole improprie")
    score_is(run, "'par' completed to 'Parole improprie'", score, "11")

    # The motor list, stepped with the arrow keys on the closed list.
    focus_on(run, window, MOTOR)
    keys("Down", "Down", "Down")
    motor = lists[MOTOR][1]
    run.check("Down three times on the motor list shows 'Flessione anomala degli arti al dolore'",
              poll(lambda: text(motor) == "Flessione anomala degli arti al dolore"),
              f"it reads {text(motor)!r}")
    score_is(run, "'Al dolore', 'Parole improprie', 'Flessione anomala'", score, "8")

    for name in (EYE, VERBAL, MOTOR):
        focus_on(run, window, name)
        keys("ctrl+a", "BackSpace")
        poll(lambda: text(lists[name][1]) == "")
    score_is(run, "all three lists emptied", score, "")
    components_are(run, "all three lists emptied", components, "E? V? M?")
    run.check("emptying the lists shows no message", run.no_box())


def note_checks(run, window, score):
    focus_on(run, window, "Note")
    keys("space")
    message_box_checks(run, "Note", window, "Note",
                       # each of the twelve lines ends in a line break
                       lambda message: message.split("\n") == NOTE + [""],
                       "the thirteen lines of the note")
    run.check("after the note the score is unchanged", text(score) == "", repr(text(score)))


def copy_checks(run, window, lists):
    """Ctrl+C in a list, or «Copia» in the window's menu, puts the window's record on the
    desktop's clipboard."""
    expected = [EYE + ": Spontanea", VERBAL + ": Orientata", MOTOR + ": Esegue ordini semplici",
                "Punteggio = 15 (E4 V5 M6)",
                "Scala: Glasgow Coma Scale (Teasdale e Jennett, Lancet 1974)"]

    def record_checks(how):
        got = poll(lambda: (t := clipboard_text()) is not None and "\n" in t and t)
        got = got or clipboard_text()
        lines = (got or "").split("\n")
        run.check(f"{how}: the clipboard's first line is the title with the date and time and "
                  "the program's name and version",
                  re.fullmatch(r"Calcolo Glasgow Coma Scale – \d\d/\d\d/\d{4} \d\d:\d\d – "
                               + re.escape(LAUNCHER), lines[0]) is not None, repr(got))
        # The score was computed when the window opened: a copy made in a later minute ends
        # with the minute (and, past midnight, the day) it was computed in.
        body = lines[1:]
        if body and re.fullmatch(r"Calcolato (il \d\d/\d\d/\d{4} )?alle \d\d:\d\d", body[-1]):
            body = body[:-1]
        run.check(f"{how}: the clipboard holds the inputs and the score with its components",
                  body == expected, repr(got))

    # The menu key on a button opens the window's menu, whose one entry is «Copia». The accessible
    # tree lists no popup menus: what a screen reader hears of it comes as focus events, so the
    # entry is told by what it does.
    focus_on(run, window, "Stampa")
    run.check("before «Copia» the clipboard holds no record",
              "\n" not in (clipboard_text() or ""))
    before = run.shown_x_windows()
    keys("Menu")
    run.check("the menu key on a button opens a menu",
              poll(lambda: run.shown_x_windows() - before), "no new window on screen")
    keys("Down", "Return")
    record_checks("the menu key, Down, Enter («Copia»)")

    focus_on(run, window, VERBAL)
    # Tab selects the list's whole text: Ctrl+C copies that, as usual.
    keys("ctrl+c")
    run.check("Ctrl+C on a selected text copies the text",
              poll(lambda: clipboard_text() == "Orientata"), repr(clipboard_text()))
    keys("End", "ctrl+c")
    record_checks("Ctrl+C")


def scenario(run, launcher, combo, edit):
    window = open_entry(run, launcher, combo, ENTRY, TITLE)
    lists, score, components = controls(run, window)
    opening_checks(run, window, lists, score, components)
    tab_round(run, window, TAB_ORDER)
    copy_checks(run, window, lists)
    scoring_checks(run, window, lists, score, components)
    note_checks(run, window, score)
    close_with_chiudi(run, window, TITLE)

    window = open_entry(run, launcher, combo, ENTRY, TITLE)
    lists, score, components = controls(run, window)
    run.check("opened again: the lists read their best entries",
              [text(lists[name][1]) for name in LISTS] == [e[0] for e in LISTS.values()],
              f"they read {[text(lists[name][1]) for name in LISTS]}")
    run.check("opened again: the score reads 15", text(score) == "15", repr(text(score)))
    close_with_chiudi(run, window, TITLE)


if __name__ == "__main__":
    sys.exit(main(scenario))
