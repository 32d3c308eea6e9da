#!/usr/bin/python3
"""The corrected QT window, as a screen-reader user meets it."""

import sys

import pyatspi

from a11y import (Fatal, close_with_chiudi, find, focused, keys, main, message_box_checks, named,
                  open_entry,
                  poll, tab_round, text, type_text)

ENTRY = "QTc - QT corretto"
TITLE = "Calcolo QT corretto"
QT = "Intervallo Q-T (sec)"
RR = "Intervallo R-R (sec)"
RESULT = "QTc (sec)"
TAB_ORDER = [QT, RR, "Calcola", "Stampa", "Note", "Pulisci", "Chiudi"]
EMPTY_MESSAGE = "Devi inserire gli intervalli Q-T ed R-R"
NOTE = ("QT corretto (QTc)= QT/rad.quadr.RR\n"
        "Fridericia: QTc = QT/rad.cubica RR\n"
        "Framingham: QTc = QT + 0,154 sec × (1 − RR)\n"
        "Hodges: QTc = QT + 1,75 ms × (frequenza − 60)")
# Beside the QTc in seconds: the heart rate and the QTc in ms by four formulas, for 0,40 and 0,80.
ADDED = {"Frequenza cardiaca (b/min)": "75", "QTc Bazett (ms)": "447",
         "QTc Fridericia (ms)": "431", "QTc Framingham (ms)": "431", "QTc Hodges (ms)": "426"}
PERIOD_MESSAGE = (f'Il valore "0.40" inserito in "{QT}" non è un numero: per i decimali si usa '
                  "la virgola, per esempio 0,40.")


def typed(value):
    """Types `value`; a leading minus goes as a key, which xdotool would take for an option."""
    if value.startswith("-"):
        keys("minus")
        value = value[1:]
    if value:
        type_text(value)


def refill(run, window, qt, rr):
    """Goes back to the QT field with shift+Tab, replaces both intervals and moves on to
    Calcola."""
    for _ in range(len(TAB_ORDER)):
        if poll(lambda: (acc := focused(window)) is not None and acc.name == QT, timeout=0.5):
            break
        keys("shift+Tab")
    run.wait_focus(window, QT)
    keys("ctrl+a", "BackSpace")
    typed(qt)
    keys("Tab", "ctrl+a", "BackSpace")
    typed(rr)
    keys("Tab")
    run.wait_focus(window, "Calcola")


def scenario(run, launcher, combo, edit):
    window = open_entry(run, launcher, combo, ENTRY, TITLE)
    fields = {name: find(window, pyatspi.ROLE_TEXT, name) for name in (QT, RR, RESULT)}
    for name, acc in fields.items():
        run.check(f"text field found by its name {name!r}", acc is not None)
    for name in TAB_ORDER[2:]:
        run.check(f"push button {name!r} found", find(window, pyatspi.ROLE_PUSH_BUTTON, name))
    if None in fields.values():
        raise Fatal("fields missing")
    result = fields[RESULT]
    run.check("the fields start empty",
              [text(acc) for acc in fields.values()] == ["", "", ""],
              f"read {[text(acc) for acc in fields.values()]}")

    tab_round(run, window, TAB_ORDER)

    refill(run, window, "0,40", "0,80")
    keys("space")
    run.check("0,40 and 0,80, Calcola: the QTc reads 0,45",
              poll(lambda: text(result) == "0,45"), f"result reads {text(result)!r}")
    for name, value in ADDED.items():
        acc = find(window, pyatspi.ROLE_TEXT, name)
        run.check(f"{name} reads {value}", acc is not None and text(acc) == value,
                  f"read {text(acc) if acc else None!r}")
    # The sex is chosen with its shortcut; the focus stays on Calcola.
    keys("alt+f")
    woman = find(window, pyatspi.ROLE_RADIO_BUTTON, "Femmina")
    run.check("Alt+F chooses Femmina",
              woman is not None and poll(
                  lambda: woman.getState().contains(pyatspi.STATE_CHECKED)))
    run.check("after Alt+F the focus is still on Calcola",
              getattr(run.wait_focus(window, "Calcola"), "name", None) == "Calcola")

    # An R-R of zero: a message naming it, and the result is emptied.
    refill(run, window, "0,40", "0")
    keys("space")
    message_box_checks(run, "an R-R of 0, Calcola", window, RR,
                       lambda message: named(RR) in message and "0" in message,
                       f"a message naming {RR!r}")
    run.check("after an R-R of 0 the result field is empty", text(result) == "",
              f"result reads {text(result)!r}")

    # A negative R-R has no square root.
    refill(run, window, "0,40", "-0,8")
    keys("space")
    message_box_checks(run, "an R-R of -0,8, Calcola", window, RR,
                       lambda message: named(RR) in message and "-0,8" in message,
                       f"a message naming {RR!r} and its value -0,8")

    # Periods typed for the decimal comma: never read as 40 and 80, a message shows the comma.
    refill(run, window, "0,40", "0,80")
    keys("space")
    run.check("0,40 and 0,80 again: the QTc reads 0,45",
              poll(lambda: text(result) == "0,45"), f"result reads {text(result)!r}")
    refill(run, window, "0.40", "0.80")
    keys("Return")
    message_box_checks(run, "0.40 and 0.80, Enter on Calcola", window, QT,
                       lambda message: message == PERIOD_MESSAGE, repr(PERIOD_MESSAGE))
    run.check("after the periods the result field is empty", text(result) == "",
              f"result reads {text(result)!r}")
    refill(run, window, "0,40", "0,80")
    keys("Return")
    run.check("0,40 and 0,80, Enter on Calcola: the QTc reads 0,45",
              poll(lambda: text(result) == "0,45"), f"result reads {text(result)!r}")

    # An empty field: the message, and the earlier result stays.
    keys("shift+Tab")
    run.wait_focus(window, RR)
    keys("ctrl+a", "BackSpace", "Tab")
    run.wait_focus(window, "Calcola")
    keys("space")
    message_box_checks(run, "with the R-R field empty, Calcola", window, RR,
                       lambda message: message == EMPTY_MESSAGE, repr(EMPTY_MESSAGE))
    run.check("after the empty-field message the result still reads 0,45",
              text(result) == "0,45", f"result reads {text(result)!r}")

    # Note, from the R-R the box left the focus on.
    keys("Tab", "Tab", "Tab")
    run.wait_focus(window, "Note")
    keys("space")
    message_box_checks(run, "Note", window, "Note",
                       lambda message: message.strip() == NOTE, repr(NOTE))

    keys("Tab")
    run.wait_focus(window, "Pulisci")
    keys("space")
    run.check("Pulisci empties the three fields",
              poll(lambda: [text(acc) for acc in fields.values()] == ["", "", ""]),
              f"read {[text(acc) for acc in fields.values()]}")

    close_with_chiudi(run, window, TITLE)


if __name__ == "__main__":
    sys.exit(main(scenario))
