#!/usr/bin/python3
"""The heart rate window, as a screen-reader user meets it."""

import sys

import pyatspi

from a11y import (Fatal, close_under_box, describe, descendants, find, find_parent_combo,
                  focused, has, keys, labelled_by, main, message_box_checks, named, open_entry, poll,
                  text, type_text)

ENTRY = "Frequenza Cardiaca"
TITLE = "Frequenza Cardiaca"
RR = "Intervallo R-R"
UNIT = "in"
UNIT_NAME = "Unità dell'intervallo R-R"
SPEED = "Velocità carta"
RESULT = "Frequenza cardiaca (b/min)"
BUTTONS = ["Calcola", "Stampa", "Note", "Pulisci", "Chiudi"]
EMPTY_MESSAGE = "Devi inserire l'intervallo"
PERIOD_MESSAGE = (f'Il valore "0.8" inserito in "{RR}" non è un numero: per i decimali si usa '
                  "la virgola, per esempio 0,8.")


def list_labelled(window, label):
    """The combo box that the label `label` names (an editable list is named by its text)."""
    for acc in descendants(window):
        if acc.getRole() == pyatspi.ROLE_COMBO_BOX and label in labelled_by(acc):
            return acc
    return None


def focus_name(window):
    """What a screen reader announces for the focus: a field's name, or a list's label."""
    acc = focused(window)
    combo = find_parent_combo(acc)
    if combo is not None:
        return (labelled_by(combo) or [combo.name])[0]
    return acc.name if acc is not None else None


def wait_focus_on(window, name):
    return poll(lambda: focus_name(window) == name) and name or focus_name(window)


def tab_from_rr(run, window, order, what):
    seen = []
    for expected in order[1:] + order[:1]:
        keys("Tab")
        seen.append(wait_focus_on(window, expected))
    run.check(what + ": " + ", ".join(order) + ", then back to the first",
              seen == order[1:] + order[:1], f"focus went {seen}")


def enabled(acc):
    return has(acc, pyatspi.STATE_ENABLED) and has(acc, pyatspi.STATE_SENSITIVE)


def replace(value):
    keys("ctrl+a", "BackSpace")
    if value.startswith("-"):  # xdotool would take a leading minus for an option
        keys("minus")
        value = value[1:]
    if value:
        type_text(value)


def move_to(window, name, key="Tab"):
    """Presses `key` until the focus is on `name` (at most ten times)."""
    for _ in range(10):
        now = focus_name(window)
        if now == name:
            return True
        keys(key)
        poll(lambda: focus_name(window) != now, timeout=1.0)
    return poll(lambda: focus_name(window) == name, timeout=1.0)


def compute(run, window, rr, result, expected, what):
    """From the interval field: types `rr`, goes to Calcola with Tab and presses it."""
    replace(rr)
    move_to(window, "Calcola")
    keys("space")
    if expected is not None:
        run.check(f"{what}: the rate reads {expected}", poll(lambda: text(result) == expected),
                  f"result reads {text(result)!r}")


def back_to_rr(window):
    move_to(window, RR, "shift+Tab")


def scenario(run, launcher, combo, edit):
    window = open_entry(run, launcher, combo, ENTRY, TITLE)
    rr = find(window, pyatspi.ROLE_TEXT, RR)
    result = find(window, pyatspi.ROLE_TEXT, RESULT)
    unit = list_labelled(window, UNIT)
    speed = list_labelled(window, SPEED)
    speed_label = find(window, pyatspi.ROLE_LABEL, SPEED)
    for what, acc in ((f"text field {RR!r}", rr), (f"result field {RESULT!r}", result),
                      (f"list labelled {UNIT!r}", unit), (f"list labelled {SPEED!r}", speed),
                      (f"label {SPEED!r}", speed_label)):
        run.check(f"{what} found", acc is not None)
    for name in BUTTONS:
        run.check(f"push button {name!r} found", find(window, pyatspi.ROLE_PUSH_BUTTON, name))
    if None in (rr, result, unit, speed, speed_label):
        raise Fatal("controls missing")
    # Its caption says little on its own: the list is heard by what it holds.
    run.check(f"list labelled {UNIT!r} is named {UNIT_NAME!r}", unit.name == UNIT_NAME,
              describe(unit))
    unit_edit = find(unit, pyatspi.ROLE_TEXT)
    speed_edit = find(speed, pyatspi.ROLE_TEXT)

    run.check("the window can be resized", has(window, pyatspi.STATE_RESIZABLE))
    run.check("on opening the interval and the rate are empty",
              text(rr) == "" and text(result) == "", f"read {text(rr)!r}, {text(result)!r}")
    run.check("on opening the unit reads 'Quadrati' and the speed '25 mm/sec'",
              text(unit_edit) == "Quadrati" and text(speed_edit) == "25 mm/sec",
              f"read {text(unit_edit)!r}, {text(speed_edit)!r}")
    run.check("on opening the paper speed is enabled", enabled(speed) and enabled(speed_label))

    order = [RR, UNIT, SPEED] + BUTTONS
    run.check(f"focus starts on {RR!r}", wait_focus_on(window, RR) == RR,
              describe(focused(window)) if focused(window) else "nothing focused")
    tab_from_rr(run, window, order, "Tab order")

    compute(run, window, "5", result, "60", "5 squares at 25 mm/sec")
    back_to_rr(window)
    compute(run, window, "8", result, "38", "8 squares at 25 mm/sec (37,5, half to even)")

    # 50 mm/sec, chosen with Down on the closed list.
    back_to_rr(window)
    keys("Tab", "Tab")
    wait_focus_on(window, SPEED)
    keys("Down")
    run.check("Down on the paper speed chooses '50 mm/sec'",
              poll(lambda: text(speed_edit) == "50 mm/sec"), f"reads {text(speed_edit)!r}")
    back_to_rr(window)
    compute(run, window, "16", result, "38", "16 squares at 50 mm/sec (37,5, half to even)")

    # Seconds, chosen in the open list: the paper speed greys and keeps its text.
    back_to_rr(window)
    keys("Tab")
    wait_focus_on(window, UNIT)
    keys("alt+Down")
    run.check("Alt+Down opens the unit list", poll(lambda: has(unit, pyatspi.STATE_EXPANDED)))
    keys("Down", "Return")
    run.check("choosing 'Secondi' in the open list shows it",
              poll(lambda: text(unit_edit) == "Secondi"), f"reads {text(unit_edit)!r}")
    run.check("choosing 'Secondi' greys the paper speed and its label",
              poll(lambda: not enabled(speed) and not enabled(speed_label)),
              f"speed {describe(speed)} enabled={enabled(speed)}, "
              f"label enabled={enabled(speed_label)}")
    run.check("the greyed paper speed still reads '50 mm/sec'", text(speed_edit) == "50 mm/sec",
              f"reads {text(speed_edit)!r}")
    back_to_rr(window)
    tab_from_rr(run, window, [RR, UNIT] + BUTTONS, "with seconds, Tab skips the paper speed")
    compute(run, window, "0,8", result, "75", "0,8 seconds")
    back_to_rr(window)
    compute(run, window, "0.8", result, None, "0.8 seconds")
    message_box_checks(run, "0.8 seconds, Calcola", window, RR,
                       lambda message: message == PERIOD_MESSAGE, repr(PERIOD_MESSAGE))
    run.check("0.8 seconds is never read as 8: the rate field is empty", text(result) == "",
              f"result reads {text(result)!r}")

    # Back to squares with Up on the closed list.
    back_to_rr(window)
    keys("Tab")
    wait_focus_on(window, UNIT)
    keys("Up")
    run.check("Up on the unit chooses 'Quadrati' and the paper speed is enabled again",
              poll(lambda: text(unit_edit) == "Quadrati" and enabled(speed)
                   and enabled(speed_label)),
              f"unit reads {text(unit_edit)!r}, speed enabled={enabled(speed)}")

    # 'Secondi' typed, not chosen: no greying, yet the rate comes from seconds.
    keys("ctrl+a", "BackSpace")
    type_text("Secondi")
    keys("Return", "Tab")
    wait_focus_on(window, SPEED)
    run.check("typed 'Secondi' and Enter leave the paper speed enabled",
              text(unit_edit) == "Secondi" and enabled(speed) and enabled(speed_label),
              f"unit reads {text(unit_edit)!r}, speed enabled={enabled(speed)}")
    back_to_rr(window)
    compute(run, window, "1,2", result, "50", "typed 'Secondi', 1,2")

    # An interval of zero: a message naming the interval, and the rate is emptied.
    back_to_rr(window)
    compute(run, window, "0", result, None, "")
    message_box_checks(run, "an interval of 0, Calcola", window, RR,
                       lambda message: named(RR) in message, f"a message naming {RR!r}")
    run.check("after an interval of 0 the rate is empty", text(result) == "",
              f"result reads {text(result)!r}")

    # A rate beyond 16 bits.
    back_to_rr(window)
    compute(run, window, "0,001", result, None, "")
    message_box_checks(run, "0,001 seconds, Calcola", window, RR,
                       lambda message: "60000" in message and "32767" in message,
                       "a message with the rate 60000 and the range")

    # Not a number.
    back_to_rr(window)
    compute(run, window, "abc", result, None, "")
    message_box_checks(run, "'abc', Calcola", window, RR,
                       lambda message: named(RR) in message and "abc" in message,
                       f"a message naming {RR!r} and quoting 'abc'")

    # The note, from the interval the box left the focus on ('Secondi' typed: the paper speed
    # is still in the order).
    keys("Tab", "Tab", "Tab", "Tab", "Tab")
    wait_focus_on(window, "Note")
    keys("space")
    message_box_checks(run, "Note", window, "Note",
                       lambda message: "300/ intervallo RR in quadrati" in message and
                       "60/intervallo RR in secondi" in message, "the note on the two formulas")

    # Pulisci empties the interval and the rate; the lists keep their texts; then the
    # empty-interval message.
    back_to_rr(window)
    compute(run, window, "1", result, "60", "typed 'Secondi', 1")
    keys("Tab", "Tab", "Tab")
    wait_focus_on(window, "Pulisci")
    keys("space")
    run.check("Pulisci empties the interval and the rate",
              poll(lambda: text(rr) == "" and text(result) == ""),
              f"read {text(rr)!r}, {text(result)!r}")
    run.check("Pulisci leaves the lists as they were",
              text(unit_edit) == "Secondi" and text(speed_edit) == "50 mm/sec",
              f"read {text(unit_edit)!r}, {text(speed_edit)!r}")
    keys("shift+Tab", "shift+Tab", "shift+Tab")
    wait_focus_on(window, "Calcola")
    keys("space")
    message_box_checks(run, "with the interval empty, Calcola", window, RR,
                       lambda message: message == EMPTY_MESSAGE, repr(EMPTY_MESSAGE))

    # The note open, then Chiudi pressed behind it through its action.
    keys("shift+Tab", "shift+Tab", "shift+Tab")
    wait_focus_on(window, "Note")
    keys("space")
    close_under_box(run, window, TITLE)


if __name__ == "__main__":
    sys.exit(main(scenario))
