#!/usr/bin/python3
"""The body mass index window, as a screen-reader user meets it."""

import sys

import pyatspi

from a11y import (Fatal, close_with_chiudi, describe, find, focused, has, keys, main,
                  message_box_checks, open_entry, poll, tab_round, text, type_text)
from a11y import press_and_settle

ENTRY = "Peso ideale - BMI"
TITLE = "Peso ideale - BMI"
PESO = "Peso (Kg)"
ALTEZZA = "Altezza (metri)"
BMI = "BMI"
IDEALE = "Peso  ideale (Kg)"
SUPERFICIE = "Superficie corporea (m²)"
RISULTATO = "Risultato"
TAB_ORDER = [PESO, ALTEZZA, "Maschio", "Calcola", "Stampa", "Note", "Pulisci",
             "Chiudi", BMI, RISULTATO, SUPERFICIE, IDEALE]
EMPTY_MESSAGE = "Devi inserire il peso e l'altezza"
WARNING = "Attenzione, devi inserire l'altezza in metri! Esempio: 1,80"
PERIOD_MESSAGE = (f'Il valore "70.5" inserito in "{PESO}" non è un numero: per i decimali si usa '
                  "la virgola, per esempio 70,5.")
NOTE = ("Formula BMI:\nPeso(Kg)/quadr. dell'altezza in metri\n\nPeso ideale (Lorenz)\n"
        "Altezza(cm)-100-(altezza-150)/4\n(nella femmina allo stesso risultato si sottrae il "
        "numero fisso 3,5.)\n\nTratto da: Scienza dell'Alimentazione, di AA. VV.\n\n\n"
        "Superficie corporea:\nradice quadr.di (peso(Kg)*altezza(cm)/3600)")


def scenario(run, launcher, combo, edit):
    window = open_entry(run, launcher, combo, ENTRY, TITLE)
    fields = {}
    for name in (PESO, ALTEZZA, BMI, IDEALE, SUPERFICIE, RISULTATO):
        fields[name] = find(window, pyatspi.ROLE_TEXT, name)
        run.check(f"text field found by its name {name!r}", fields[name] is not None)
    options = {}
    for name in ("Maschio", "Femmina"):
        options[name] = find(window, pyatspi.ROLE_RADIO_BUTTON, name)
        run.check(f"option button {name!r} found", options[name] is not None)
    for name in ("Calcola", "Stampa", "Note", "Pulisci", "Chiudi"):
        run.check(f"push button {name!r} found", find(window, pyatspi.ROLE_PUSH_BUTTON, name))
    if None in fields.values() or None in options.values():
        raise Fatal("body mass fields missing")
    run.check("Maschio is chosen at opening", has(options["Maschio"], pyatspi.STATE_CHECKED))
    run.check("Femmina is not chosen at opening",
              not has(options["Femmina"], pyatspi.STATE_CHECKED))

    def results():
        return [text(fields[name]) for name in (BMI, IDEALE, SUPERFICIE, RISULTATO)]

    def shows(expected):
        return poll(lambda: (got := results()) == expected and got) or results()

    # Every control in the window's order, the result fields last.
    tab_round(run, window, TAB_ORDER)

    def to_calcola():
        got = run.wait_focus(window, "Calcola")
        return got is not None and got.name == "Calcola"

    # 70 kg and 1,75 m: Tab past the sex group (one stop) to Calcola, Space.
    type_text("70")
    keys("Tab")
    type_text("1,75")
    keys("Tab", "Tab")
    to_calcola()
    keys("space")
    got = shows(["22,86", "68,75", "1,84", "Normale"])
    run.check("70 kg, 1,75 m, Maschio: 22,86, 68,75, 1,84, Normale",
              got == ["22,86", "68,75", "1,84", "Normale"], f"read {got}")

    # Back into the sex group and Right onto Femmina, then Enter on Calcola.
    keys("shift+Tab")
    run.wait_focus(window, "Maschio")
    keys("Right")
    run.check("Right from Maschio chooses Femmina",
              poll(lambda: has(options["Femmina"], pyatspi.STATE_CHECKED)))
    run.check("choosing Femmina leaves Maschio", not has(options["Maschio"],
                                                         pyatspi.STATE_CHECKED))
    keys("Tab")
    to_calcola()
    keys("Return")
    got = shows(["22,86", "65,25", "1,84", "Normale"])
    run.check("the same as Femmina, Enter on Calcola: ideal weight 65,25",
              got == ["22,86", "65,25", "1,84", "Normale"], f"read {got}")

    def enter(weight, height):
        """Replaces the weight and the height and leaves the focus on Calcola."""
        for _ in range(len(TAB_ORDER)):
            got = focused(window)
            if got is not None and got.name == PESO:
                break
            press_and_settle(window, "shift+Tab")
        run.wait_focus(window, PESO)
        keys("ctrl+a", "BackSpace")
        if weight:
            type_text(weight)
        keys("Tab", "ctrl+a", "BackSpace")
        if height:
            type_text(height)
        keys("Tab", "Tab")
        to_calcola()

    # A BMI of exactly 25,00 is Sovrapeso: no earlier category stays.
    enter("100", "2")
    keys("space")
    got = shows(["25,00", "84,00", "2,36", "Sovrapeso"])
    run.check("100 kg, 2 m: BMI 25,00 is Sovrapeso", got == ["25,00", "84,00", "2,36",
                                                               "Sovrapeso"], f"read {got}")

    # A height in centimetres: the warning, and no result, as no person is 180 m tall.
    enter("70", "180")
    keys("space")
    message_box_checks(run, "height typed as 180, Calcola", window, ALTEZZA,
                       lambda message: message == WARNING, repr(WARNING))
    got = results()
    run.check("after the warning the four results are empty", got == ["", "", "", ""],
              f"read {got}")

    enter("100", "2")
    keys("space")
    kept = shows(["25,00", "84,00", "2,36", "Sovrapeso"])

    # An empty height: its message, and the results stay.
    enter("70", "")
    keys("space")
    message_box_checks(run, "with the height empty, Calcola", window, ALTEZZA,
                       lambda message: message == EMPTY_MESSAGE, repr(EMPTY_MESSAGE))
    got = results()
    run.check("the empty height leaves the results", got == kept == ["25,00", "84,00", "2,36",
                                                                     "Sovrapeso"], f"read {got}")

    # A height of 0: a message naming the height, and no result is left.
    enter("70", "0")
    keys("space")
    message_box_checks(run, "height 0, Calcola", window, ALTEZZA,
                       lambda message: f'"{ALTEZZA}"' in message and "zero" in message,
                       f"a message naming {ALTEZZA!r} and the division by zero")
    got = results()
    run.check("after height 0 the four results are empty", got == ["", "", "", ""],
              f"read {got}")

    # The keypad's decimal key types a period: "70.5" is not read as 705 kg, a message shows the
    # comma and the results are emptied.
    enter("70", "1,75")
    keys("space")
    got = shows(["22,86", "68,75", "1,84", "Normale"])
    run.check("70 kg, 1,75 m again: 22,86", got[0] == "22,86", f"read {got}")
    keys("shift+Tab", "shift+Tab", "shift+Tab")
    run.wait_focus(window, PESO)
    keys("ctrl+a", "BackSpace")
    type_text("70")
    keys("KP_Decimal")
    type_text("5")
    run.check("the keypad's decimal key types a period", poll(lambda: text(fields[PESO]) == "70.5"),
              f"the weight reads {text(fields[PESO])!r}")
    keys("Tab", "Tab", "Tab")
    to_calcola()
    keys("space")
    message_box_checks(run, "weight 70.5 from the keypad, Calcola", window, PESO,
                       lambda message: message == PERIOD_MESSAGE, repr(PERIOD_MESSAGE))
    got = results()
    run.check("after 70.5 the four results are empty", got == ["", "", "", ""], f"read {got}")

    # Note, from the weight the box left the focus on.
    keys("Tab", "Tab", "Tab", "Tab", "Tab")
    run.wait_focus(window, "Note")
    keys("space")
    message_box_checks(run, "Note", window, "Note",
                       lambda message: message.rstrip("\n") == NOTE, "the note on the formulas")

    # Pulisci empties the six fields and keeps Femmina.
    enter("70", "1,75")
    keys("space")
    shows(["22,86", "65,25", "1,84", "Normale"])
    keys("Tab", "Tab", "Tab")
    run.wait_focus(window, "Pulisci")
    keys("space")
    everything = [fields[name] for name in (PESO, ALTEZZA, BMI, IDEALE, SUPERFICIE, RISULTATO)]
    got = poll(lambda: all(text(f) == "" for f in everything)) and [text(f) for f in everything]
    run.check("Pulisci empties the six fields", got == [""] * 6,
              f"read {[text(f) for f in everything]}")
    run.check("Pulisci keeps Femmina", has(options["Femmina"], pyatspi.STATE_CHECKED),
              describe(options["Femmina"]))

    close_with_chiudi(run, window, TITLE)


if __name__ == "__main__":
    sys.exit(main(scenario))
