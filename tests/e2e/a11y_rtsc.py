#!/usr/bin/python3
"""The Revised Trauma Score window, as a screen-reader user meets it: three band lists read
by their labels, scored on each choice with the arrow keys or from the open list, never on
typed text."""

import sys

import pyatspi

from a11y import (Fatal, close_with_chiudi, descendants, describe, find, find_parent_combo,
                  focused, keys, labelled_by, main, message_box_checks, open_entry, poll, text,
                  type_text)

ENTRY = "Revised Trauma Score di Champion"
TITLE = "Revised Trauma Score di Champion"
NO_CHOICE = "Scegli un valore"
GCS, SYSTOLIC, RESPIRATORY = "Glasgow Coma S.", "Press.art. Sistolica", "Freq. Respiratoria"
BANDS = {
    GCS: ["13-15", "9-12", "6-8", "4-5", "3"],
    SYSTOLIC: [">89", "76-89", "50-75", "1-49", "0"],
    RESPIRATORY: ["10-29", ">29", "6-9", "1-5", "0"],
}
VALUES = ["4", "3", "2", "1", "0"]
SCORE = "Punteggio"
TAB_ORDER = [GCS, SYSTOLIC, RESPIRATORY, "Stampa", "Note", "Chiudi"]
NOTE_LINES = [
    "La pressione arteriosa sistolica è espressa in mmHg",
    "La Frequenza respiratoria, in atti resp. al minuto",
    "",
    "Il punteggio max è 12. Uno score minore di 10 indica un trauma severo.",
]


class Window:
    """The trauma window's controls, found as a screen reader finds them: each list by the
    label that names it, the score by its name."""

    def __init__(self, run, window):
        self.run, self.window = run, window
        self.lists = {}
        for combo in descendants(window):
            if combo.getRole() == pyatspi.ROLE_COMBO_BOX:
                for label in labelled_by(combo):
                    self.lists[label] = combo
        for name in BANDS:
            run.check(f"a list labelled {name!r}", name in self.lists,
                      f"lists labelled {sorted(self.lists)}")
        self.score = find(window, pyatspi.ROLE_TEXT, SCORE)
        run.check(f"the score field found by its name {SCORE!r}", self.score is not None)
        if len(self.lists) != 3 or self.score is None:
            raise Fatal("trauma window controls missing")

    def shown(self, name):
        return text(find(self.lists[name], pyatspi.ROLE_TEXT))

    def focus(self):
        acc = focused(self.window)
        if acc is None:
            return None
        combo = find_parent_combo(acc)
        if combo is not None:
            return next((n for n, c in self.lists.items() if c == combo), describe(combo))
        return acc.name

    def wait_focus(self, name):
        return poll(lambda: self.focus() == name) and name or self.focus()

    def expect(self, what, shown, score):
        """Checks, once the program has caught up, that the lists show `shown` (by label) and
        the score field reads `score`."""
        def state():
            return {n: self.shown(n) for n in shown}, text(self.score)
        got = poll(lambda: state() == (shown, score) and state()) or state()
        self.run.check(f"{what}: " + ", ".join(f"{v!r}" for v in shown.values()) +
                       f" score {score!r}", got == (shown, score),
                       f"lists {got[0]}, score {got[1]!r}")


def opening_checks(run, w, what):
    for name, bands in BANDS.items():
        items = [c.name for c in descendants(w.lists[name])
                 if c.getRole() == pyatspi.ROLE_LIST_ITEM]
        run.check(f"{what}: {name!r} holds its five bands in order", items == bands,
                  f"holds {items}")
    w.expect(f"{what}, every list at {NO_CHOICE!r}, the score empty",
             {n: NO_CHOICE for n in BANDS}, "")


def scenario(run, launcher, combo, edit):
    window = open_entry(run, launcher, combo, ENTRY, TITLE)
    w = Window(run, window)
    for name in ("Stampa", "Note", "Chiudi"):
        run.check(f"push button {name!r} found", find(window, pyatspi.ROLE_PUSH_BUTTON, name))
    for name in ("Calcola", "Pulisci"):
        run.check(f"no button {name!r}", find(window, pyatspi.ROLE_PUSH_BUTTON, name) is None)
    opening_checks(run, w, "at opening")

    got = w.wait_focus(GCS)
    run.check(f"focus starts on the list {GCS!r}", got == GCS, f"focus on {got!r}")
    seen = []
    for expected in TAB_ORDER[1:] + TAB_ORDER[:1]:
        keys("Tab")
        seen.append(w.wait_focus(expected))
    run.check("Tab order: " + ", ".join(TAB_ORDER) + ", then back to the first",
              seen == TAB_ORDER[1:] + TAB_ORDER[:1], f"focus went {seen}")

    # Down through every band of each list in turn, the earlier lists left at their last band.
    shown = {n: NO_CHOICE for n in BANDS}
    for name, bands in BANDS.items():
        got = w.wait_focus(name)
        run.require(f"the focus is on {name!r}", got == name, f"focus on {got!r}")
        for band, value in zip(bands, VALUES):
            keys("Down")
            shown[name] = band
            # No score until every list holds a band.
            chosen = all(text != NO_CHOICE for text in shown.values())
            w.expect(f"Down in {name!r}", dict(shown), value if chosen else "")
        keys("Tab")
    # Back up to the best bands: Up in each list, last list first.
    keys("shift+Tab")
    for name, total in ((RESPIRATORY, "4"), (SYSTOLIC, "8"), (GCS, "12")):
        got = w.wait_focus(name)
        run.require(f"shift+Tab brings the focus to {name!r}", got == name, f"focus on {got!r}")
        keys(*["Up"] * 4)
        shown[name] = BANDS[name][0]
        w.expect(f"four times Up in {name!r}", dict(shown), total)
        keys("shift+Tab")
    keys("Tab")

    # The open list: Alt+Down, Down, Enter chooses.
    w.wait_focus(GCS)
    keys("alt+Down")
    run.check(f"Alt+Down opens {GCS!r}",
              poll(lambda: pyatspi.STATE_EXPANDED in w.lists[GCS].getState().getStates()))
    keys("Down", "Return")
    shown[GCS] = "9-12"
    w.expect("Alt+Down, Down, Enter in the GCS list", dict(shown), "11")

    # Typed text scores nothing: not at once, not on Enter, not on leaving; no completion.
    keys("ctrl+a")
    type_text("6")
    keys("Return", "Tab")
    w.wait_focus(SYSTOLIC)
    shown[GCS] = "6"
    w.expect("'6' typed into the GCS list, Enter, Tab: not completed, not scored",
             dict(shown), "11")
    keys("Down")
    shown[SYSTOLIC] = "76-89"
    w.expect("then Down in the systolic list finds the typed '6' no band: no score",
             dict(shown), "")
    keys("shift+Tab")
    w.wait_focus(GCS)
    keys("ctrl+a")
    type_text("13-15")
    keys("Return", "Tab")
    w.wait_focus(SYSTOLIC)
    shown[GCS] = "13-15"
    w.expect("an entry typed whole, Enter, Tab: still no new score", dict(shown), "")
    keys("Up")
    shown[SYSTOLIC] = ">89"
    w.expect("then Up in the systolic list counts the typed '13-15'", dict(shown), "12")

    # The note.
    keys("Tab", "Tab", "Tab")
    w.wait_focus("Note")
    keys("space")
    message_box_checks(run, "Note", window, "Note",
                       lambda m: m.rstrip("\n").split("\n") == NOTE_LINES and "\r" not in m,
                       repr("\n".join(NOTE_LINES)))
    w.expect("after the note, nothing changed", dict(shown), "12")

    # Chiudi discards everything: the next opening starts afresh.
    close_with_chiudi(run, window, TITLE)
    window = open_entry(run, launcher, combo, ENTRY, TITLE)
    w = Window(run, window)
    opening_checks(run, w, "opened again")
    close_with_chiudi(run, window, TITLE)


if __name__ == "__main__":
    sys.exit(main(scenario))
