#!/usr/bin/python3
"""The drops and millilitres window, as a screen-reader user meets it."""

import sys

import pyatspi

from a11y import (Fatal, close_with_chiudi, describe, descendants, find, find_parent_combo,
                  focused, keys, labelled_by, main, message_box_checks, open_entry, poll, text,
                  type_text)
from a11y import answer_question, press_and_settle

ENTRY = "Conversione gocce in millilitri (gtt-ml)"
TITLE = "Conversione gocce e millilitri"
QUANTITY = "Inserisci la quantità"
UNIT_LABEL = "Seleziona la conversione"
RESULT = "Risultato"
RESULT_UNIT = "Unità del risultato"
UNITS = ["gocce/min", "ml/ora"]
BUTTONS = ["Calcola", "Stampa", "Note", "Pulisci", "Chiudi"]
UNKNOWN_UNIT = ('Impossibile convertire: in "Seleziona la conversione" scegli "gocce/min" o '
                '"ml/ora".')
EMPTY_MESSAGE = "Devi scrivere la quantità"


class Window:
    def __init__(self, run, window):
        self.run, self.window = run, window
        self.quantity = find(window, pyatspi.ROLE_TEXT, QUANTITY)
        self.combo = next((c for c in descendants(window) if c.getRole() ==
                           pyatspi.ROLE_COMBO_BOX and UNIT_LABEL in labelled_by(c)), None)
        self.unit = find(self.combo, pyatspi.ROLE_TEXT) if self.combo else None
        self.result = find(window, pyatspi.ROLE_TEXT, RESULT)
        self.result_unit = find(window, pyatspi.ROLE_TEXT, RESULT_UNIT)

    def items(self):
        return [c.name for c in descendants(self.combo) if c.getRole() == pyatspi.ROLE_LIST_ITEM]

    def shown(self):
        return [text(self.result), text(self.result_unit)]

    def focus_on(self, name):
        """Tabs until the focus is on `name` (None: the unit list)."""
        for _ in range(8):
            acc = focused(self.window)
            if acc is not None and (find_parent_combo(acc) is not None if name is None
                                    else acc.name == name):
                return acc
            press_and_settle(self.window, "Tab")
        return focused(self.window)

    def convert(self, quantity, unit_keys=()):
        self.focus_on(QUANTITY)
        keys("ctrl+a", "BackSpace")
        if quantity:
            type_text(quantity)
        self.focus_on(None)
        if unit_keys:
            keys(*unit_keys)
        self.focus_on("Calcola")
        keys("space")


def tab_round(run, w):
    got = run.wait_focus(w.window, QUANTITY)
    run.check(f"focus starts on {QUANTITY!r}", got is not None and got.name == QUANTITY,
              describe(got) if got else "nothing focused")
    seen = []
    for expected in [None] + BUTTONS + [QUANTITY]:
        keys("Tab")
        if expected is None:
            acc = poll(lambda: find_parent_combo(focused(w.window)) and focused(w.window))
            seen.append("the unit list" if acc else describe(focused(w.window)))
        else:
            acc = run.wait_focus(w.window, expected)
            seen.append(acc.name if acc is not None else None)
    wanted = ["the unit list"] + BUTTONS + [QUANTITY]
    run.check("Tab order: the quantity, the unit list, " + ", ".join(BUTTONS) +
              ", then back to the quantity", seen == wanted, f"focus went {seen}")


def open_checks(run, w, when):
    run.check(f"{when}: the unit list reads 'gocce/min'", text(w.unit) == UNITS[0],
              repr(text(w.unit)))
    run.check(f"{when}: the unit list holds exactly {UNITS}", w.items() == UNITS,
              f"holds {w.items()}")
    run.check(f"{when}: quantity and results are empty",
              [text(w.quantity)] + w.shown() == ["", "", ""],
              f"read {[text(w.quantity)] + w.shown()}")


def scenario(run, launcher, combo, edit):
    w = Window(run, open_entry(run, launcher, combo, ENTRY, TITLE))
    run.check(f"text field found by its name {QUANTITY!r}", w.quantity is not None)
    run.check(f"the unit list found as a combo box labelled {UNIT_LABEL!r}", w.combo is not None)
    run.check("the unit list has an editable text", w.unit is not None)
    run.check(f"result fields found by the names {RESULT!r} and {RESULT_UNIT!r}",
              w.result is not None and w.result_unit is not None)
    if None in (w.quantity, w.combo, w.unit, w.result, w.result_unit):
        raise Fatal("fields missing")
    open_checks(run, w, "on opening")
    tab_round(run, w)

    w.convert("20")
    run.check("20 gocce/min: 60 ml/ora", poll(lambda: w.shown() == ["60", "ml/ora"]),
              f"read {w.shown()}")
    w.convert("33,3")
    run.check("33,3 gocce/min: 99,89999 ml/ora",
              poll(lambda: w.shown() == ["99,89999", "ml/ora"]), f"read {w.shown()}")

    w.convert("100", ["Down"])
    run.check("Down on the unit list chooses 'ml/ora'", text(w.unit) == UNITS[1],
              repr(text(w.unit)))
    run.check("100 ml/ora: 33,33 gocce/min", poll(lambda: w.shown() == ["33,33", "gocce/min"]),
              f"read {w.shown()}")
    # Less than a gravity set gives: asked first, with what the result came from; «Sì» shows it.
    w.convert("0,375")
    answer_question(run, "0,375 ml/ora", w.window,
                    lambda m: "Calcolato da: 0,375 ml/ora." in m and m.endswith("giusti?"),
                    "a question on the quantity and the result", yes=True)
    run.check("0,375 ml/ora, answered 'Sì': 0,13 gocce/min",
              poll(lambda: w.shown() == ["0,13", "gocce/min"]), f"read {w.shown()}")

    # Typed into the unit list: 'g' completes to the first entry.
    w.convert("20", ["ctrl+a", "BackSpace", "g"])
    run.check("typing 'g' in the unit list completes 'gocce/min'", text(w.unit) == UNITS[0],
              repr(text(w.unit)))
    run.check("with the completed unit, 20: 60 ml/ora",
              poll(lambda: w.shown() == ["60", "ml/ora"]), f"read {w.shown()}")

    # Some other unit text: the earlier result goes and a message says to choose a unit.
    for what, unit_keys in (("an edited unit 'xyz'", ["ctrl+a", "BackSpace", "x", "y", "z"]),
                            ("an emptied unit", ["ctrl+a", "BackSpace"])):
        w.convert("40", unit_keys)
        message_box_checks(run, f"{what}, Calcola", w.window, UNIT_LABEL,
                           lambda m: m == UNKNOWN_UNIT, repr(UNKNOWN_UNIT))
        run.check(f"after {what} no earlier result stands beside 40",
                  w.shown() == ["", ""], f"read {w.shown()}")
    run.check("typed unit texts add nothing to the list", w.items() == UNITS,
              f"holds {w.items()}")

    w.convert("20", ["ctrl+a", "BackSpace", "g"])
    run.check("with 'gocce/min' typed again, 20 gives 60 ml/ora",
              poll(lambda: w.shown() == ["60", "ml/ora"]), f"read {w.shown()}")
    w.convert("")
    message_box_checks(run, "with the quantity empty, Calcola", w.window, QUANTITY,
                       lambda m: m == EMPTY_MESSAGE, repr(EMPTY_MESSAGE))
    run.check("after the empty-quantity message the result stays",
              w.shown() == ["60", "ml/ora"], f"read {w.shown()}")

    w.convert("abc")
    message_box_checks(run, "'abc' as quantity, Calcola", w.window, QUANTITY,
                       lambda m: f'"{QUANTITY}"' in m and '"abc"' in m,
                       f"a message naming {QUANTITY!r} and quoting 'abc'")
    run.check("after 'abc' both result fields are empty", w.shown() == ["", ""],
              f"read {w.shown()}")

    w.focus_on("Note")
    keys("space")
    message_box_checks(run, "Note", w.window, "Note", lambda m: m == "1 ml = 20 gtt",
                       "'1 ml = 20 gtt'")
    run.check("after three message boxes the list still holds exactly its two entries",
              w.items() == UNITS, f"holds {w.items()}")

    w.convert("125", ["Down"])
    run.check("125 ml/ora: 41,67 gocce/min", poll(lambda: w.shown() == ["41,67", "gocce/min"]),
              f"read {w.shown()}")
    w.focus_on("Pulisci")
    keys("space")
    run.check("Pulisci empties the quantity and both results",
              poll(lambda: [text(w.quantity)] + w.shown() == ["", "", ""]),
              f"read {[text(w.quantity)] + w.shown()}")
    run.check("after Pulisci the unit list still reads 'ml/ora'", text(w.unit) == UNITS[1],
              repr(text(w.unit)))

    close_with_chiudi(run, w.window, TITLE)
    w = Window(run, open_entry(run, launcher, combo, ENTRY, TITLE))
    if None in (w.quantity, w.combo, w.unit, w.result, w.result_unit):
        raise Fatal("fields missing after reopening")
    open_checks(run, w, "reopened")
    close_with_chiudi(run, w.window, TITLE)


if __name__ == "__main__":
    sys.exit(main(scenario))
