#!/usr/bin/python3
"""The TIMI risk score window, as a screen-reader user meets it."""

import sys

import pyatspi

from a11y import (close_with_chiudi, describe, find, focused, has, keys, main,
                  message_box_checks, open_entry, poll, tab_round, text)

ENTRY = "TIMI Risk Score"
TITLE = "TIMI Risk Score per N/STEMI"
STEMI, NSTEMI = "STEMI", "NSTEMI / Angina Instabile"
STEMI_BOXES = [
    "Età maggiore/uguale a 75 anni",
    "Età compresa fra 65-74 anni.",
    "Diabete m., Ipertensione, angina",
    "Pressione sistolica minore di 100 mmHg",
    "Frequenza cardiaca > 100 bpm",
    "Classe Killip tra II e IV",
    "Peso minore di 67 Kg",
    "Tratto ST sopraslivellato anter. o BBSX",
    "Tempo di latenza maggiore di 4 ore",
]
NSTEMI_BOXES = [
    "Età maggiore/uguale a 65 anni",
    "tre o più fattori di rischio cardiovascolare (famigliarità, ipertensione, D.M., "
    "tabagismo, ecc.",
    "Già coronaropatia con stenosi >= 50%",
    "Uso di aspirina nell'ultima settimana",
    "Angina importante nelle ultime 24 h.",
    "Rialzo enzimatico",
    "Sottoslivellamento di ST",
]
BUTTONS = ["Calcola", "Stampa", "Note", "Chiudi"]
SCORE = "TIMI Risk Score ="
STEMI_RISK = "Rischio mortalità (%)"
NSTEMI_RISK = "Rischio di morte e/o IMA (%)"
AGES = "L'età non può avere due valori diversi"
NOTE = "per ulteriori informazioni consultate il sito ufficiale: http://www.timi.org"


def showing(acc):
    return acc is not None and has(acc, pyatspi.STATE_SHOWING)


def checked(acc):
    return has(acc, pyatspi.STATE_CHECKED)


def tab_to(run, window, name):
    """Tabs forward until the focus is on `name`."""
    for _ in range(25):
        acc = focused(window)
        if acc is not None and acc.name == name:
            return acc
        keys("Tab")
        poll(lambda: focused(window) is not acc, timeout=1)
    return run.wait_focus(window, name)


def press(run, window, name):
    got = tab_to(run, window, name)
    run.check(f"Tab reaches {name!r}", got is not None and got.name == name,
              describe(got) if got else "nothing focused")
    keys("space")


class Timi:
    def __init__(self, run, window):
        self.run, self.window = run, window
        self.options = {n: find(window, pyatspi.ROLE_RADIO_BUTTON, n) for n in (STEMI, NSTEMI)}
        self.boxes = {n: find(window, pyatspi.ROLE_CHECK_BOX, n)
                      for n in STEMI_BOXES + NSTEMI_BOXES}
        self.fields = {n: find(window, pyatspi.ROLE_TEXT, n)
                       for n in (SCORE, STEMI_RISK, NSTEMI_RISK)}

    def found(self):
        ok = True
        for kind, table in (("option button", self.options), ("check box", self.boxes),
                            ("text field", self.fields)):
            for name, acc in table.items():
                ok &= self.run.check(f"{kind} found by its name {name!r}", acc is not None)
        return ok

    def variant_checks(self, what, stemi):
        run = self.run
        shown, hidden = (STEMI_BOXES, NSTEMI_BOXES) if stemi else (NSTEMI_BOXES, STEMI_BOXES)
        run.check(f"{what}: {STEMI if stemi else NSTEMI!r} is selected",
                  poll(lambda: checked(self.options[STEMI]) == stemi and
                       checked(self.options[NSTEMI]) != stemi))
        run.check(f"{what}: the boxes of the variant are on screen, unticked",
                  poll(lambda: all(showing(self.boxes[n]) and not checked(self.boxes[n])
                                   for n in shown)),
                  str([n for n in shown if not showing(self.boxes[n]) or checked(self.boxes[n])]))
        run.check(f"{what}: the other variant's boxes are not on screen",
                  not any(showing(self.boxes[n]) for n in hidden))
        risk, other = (STEMI_RISK, NSTEMI_RISK) if stemi else (NSTEMI_RISK, STEMI_RISK)
        run.check(f"{what}: {risk!r} is on screen and {other!r} is not",
                  showing(self.fields[risk]) and not showing(self.fields[other]))
        self.reads(what, "0", "")

    def reads(self, what, score, risk):
        field = STEMI_RISK if checked(self.options[STEMI]) else NSTEMI_RISK
        got = poll(lambda: (v := (text(self.fields[SCORE]), text(self.fields[field]))) ==
                   (score, risk) and v) or (text(self.fields[SCORE]), text(self.fields[field]))
        self.run.check(f"{what}: {SCORE!r} reads {score!r}, {field!r} reads {risk!r}",
                       got == (score, risk), f"read {got}")

    def tick(self, names):
        for name in names:
            got = tab_to(self.run, self.window, name)
            keys("space")
            self.run.check(f"Space ticks {name!r}", poll(lambda: checked(self.boxes[name])),
                           describe(got) if got else "nothing focused")


def scenario(run, launcher, combo, edit):
    window = open_entry(run, launcher, combo, ENTRY, TITLE)
    w = Timi(run, window)
    if not w.found():
        return
    w.variant_checks("on opening", stemi=True)
    tab_round(run, window, [STEMI] + STEMI_BOXES + BUTTONS)

    # The edge case of the score: 3 + 3 + 2.
    w.tick([STEMI_BOXES[0], STEMI_BOXES[3], STEMI_BOXES[4]])
    press(run, window, "Calcola")
    w.reads("age 75, systolic and heart rate, Calcola", "8", "27")

    # Right arrow in the option group chooses the other variant, which starts afresh.
    tab_to(run, window, STEMI)
    keys("Right")
    w.variant_checks("Right arrow on STEMI", stemi=False)
    run.check("the focus follows onto the NSTEMI option",
              poll(lambda: (f := focused(window)) is not None and f.name == NSTEMI))
    tab_round(run, window, [NSTEMI] + NSTEMI_BOXES + BUTTONS)
    w.tick(NSTEMI_BOXES[:3])
    press(run, window, "Calcola")
    w.reads("three NSTEMI boxes, Calcola", "3", "5")

    # Back to STEMI: its boxes are unticked again, its risk emptied.
    tab_to(run, window, NSTEMI)
    keys("Left")
    w.variant_checks("Left arrow back on STEMI", stemi=True)

    # Two ages: the message, and the fields stay.
    w.tick(STEMI_BOXES[:2])
    press(run, window, "Calcola")
    message_box_checks(run, "both ages ticked, Calcola", window, "Calcola",
                       lambda message: message == AGES, repr(AGES))
    w.reads("after the age message", "0", "")
    # The hidden STEMI ages still count in the NSTEMI variant.
    tab_to(run, window, STEMI)
    keys("Right")
    w.variant_checks("NSTEMI after the two ages", stemi=False)
    press(run, window, "Calcola")
    message_box_checks(run, "NSTEMI with both STEMI ages ticked, Calcola", window, "Calcola",
                       lambda message: message == AGES, repr(AGES))

    press(run, window, "Note")
    message_box_checks(run, "Note", window, "Note",
                       lambda message: message == NOTE, repr(NOTE))

    close_with_chiudi(run, window, TITLE)
    window = open_entry(run, launcher, combo, ENTRY, TITLE)
    w = Timi(run, window)
    if w.found():
        w.variant_checks("opened again after Chiudi", stemi=True)


if __name__ == "__main__":
    sys.exit(main(scenario))
