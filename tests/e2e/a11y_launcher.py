#!/usr/bin/python3
"""The launcher and the mean arterial pressure window, as a screen-reader user meets them."""

import subprocess
import sys

import pyatspi

from a11y import (BOX_TITLE, EDIT_NAME, ENTRIES, LAUNCHER, LIST_NAME, LIST_TEXT, TIMEOUT,
                  WINDOW_ROLES, Fatal,
                  describe, descendants, find, find_parent_combo, focused, has, keys,
                  labelled_by, main, message_box_checks, open_entry, poll, states, text,
                  type_text)
from a11y import TOOL_TIMEOUT

PMA = "Calcolo Pressione Media Arteriosa"
SYSTOLIC = "Press. Sistolica (mmHg)"
DIASTOLIC = "Press. Diastolica (mmHg)"
RESULT = "PMA:"
PMA_TAB_ORDER = [SYSTOLIC, DIASTOLIC, "Calcola", "Stampa", "Note", "Pulisci", "Chiudi"]
EMPTY_MESSAGE = "Devi inserire la sistolica e la diastolica"
PRINT_FAILED = "La stampa non è stata eseguita: il servizio di stampa non risponde."


def work_area():
    """The screen's work area as the window manager gives it: x, y, width, height."""
    out = subprocess.run(["xprop", "-root", "_NET_WORKAREA"], capture_output=True,
                         text=True, timeout=TOOL_TIMEOUT).stdout
    values = [int(v) for v in out.split("=")[-1].replace(",", " ").split()[:4]]
    return values if len(values) == 4 else None


def placement_checks(run, launcher):
    """The launcher opens with its client area (what it draws, under the title bar of the
    window manager's frame) centred on the screen's work area."""
    area = work_area()
    run.check("the window manager gives the screen's work area", area is not None)
    if area is None:
        return
    box = launcher.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    off = (2 * box.x + box.width - (2 * area[0] + area[2]),
           2 * box.y + box.height - (2 * area[1] + area[3]))
    run.check("the launcher opens centred on the screen", max(map(abs, off)) <= 1,
              f"client area at {box.x},{box.y} {box.width}x{box.height}, work area {area}")


def launcher_checks(run, launcher, combo, edit):
    placement_checks(run, launcher)
    items = [c.name for c in descendants(combo) if c.getRole() == pyatspi.ROLE_LIST_ITEM]
    run.check("list holds every entry, sorted", items == ENTRIES, f"holds {items}")
    run.check(f"list text reads {LIST_TEXT!r}", text(edit) == LIST_TEXT, repr(text(edit)))
    run.check(f"list text field is named {EDIT_NAME!r}", edit.name == EDIT_NAME, describe(edit))
    run.check(f"list is labelled {LIST_TEXT!r}", LIST_TEXT in labelled_by(combo),
              repr(labelled_by(combo)))
    run.check("focus starts on the list", find_parent_combo(focused(launcher)) is not None,
              describe(focused(launcher)) if focused(launcher) else "nothing focused")

    # Tab goes from the list to Esci and back, nowhere else.
    keys("Tab")
    got = run.wait_focus(launcher, "Esci", pyatspi.ROLE_PUSH_BUTTON)
    run.check("Tab moves the focus from the list to the button 'Esci'",
              got is not None and got.name == "Esci", describe(got) if got else "nothing focused")
    keys("Tab")
    run.check("Tab moves the focus from 'Esci' back to the list",
              poll(lambda: find_parent_combo(focused(launcher)) is not None),
              describe(focused(launcher)) if focused(launcher) else "nothing focused")

    # Typing an entry and Enter is not a choice.
    keys("ctrl+a")
    type_text("Pressione Media Arteriosa")
    poll(lambda: text(edit) == "Pressione Media Arteriosa")
    keys("Return", "Tab")
    run.wait_focus(launcher, "Esci")  # Return has been handled once Tab has
    run.check("typing an entry's text and Enter opens no window",
              [w.name for w in run.windows()] == [LAUNCHER],
              f"windows: {[w.name for w in run.windows()]}")
    keys("shift+Tab")
    poll(lambda: find_parent_combo(focused(launcher)) is not None)


def open_with_arrows(run, launcher, combo, edit):
    """Down on the closed list is a choice: it opens the first entry's window at once."""
    first, title = ENTRIES[0], "Calcolo Età"
    keys("Down")
    run.check(f"Down on the closed list shows {first!r}", poll(lambda: text(edit) == first),
              f"the list reads {text(edit)!r}")
    window = run.wait_window(title)
    run.check(f"Down alone opens {title!r}", window)
    if window:
        run.wait_active(title)
        keys("alt+F4")
        run.check(f"the close box (Alt+F4) closes {title!r}", run.wait_gone(title))
    run.require("the launcher is active again", run.wait_active(LAUNCHER))
    window = open_entry(run, launcher, combo, "Pressione Media Arteriosa", PMA)
    names = [w.name for w in run.windows()]
    run.check("the entries passed on the way in the open list opened no window",
              sorted(names) == sorted([LAUNCHER, PMA]), f"windows: {names}")
    return window


def pma_checks(run, window):
    run.check("calculator window becomes active", run.wait_active(PMA))
    run.check("calculator window has a window role (frame)", window.getRole() in WINDOW_ROLES,
              f"role is {window.getRoleName()!r}")
    fields = {}
    for name in (SYSTOLIC, DIASTOLIC, RESULT):
        fields[name] = find(window, pyatspi.ROLE_TEXT, name)
        run.check(f"text field found by its name {name!r}", fields[name] is not None)
    for name in ("Calcola", "Stampa", "Note", "Pulisci", "Chiudi"):
        run.check(f"push button {name!r} found", find(window, pyatspi.ROLE_PUSH_BUTTON, name))
    if None in fields.values():
        raise Fatal("calculator fields missing")
    systolic, diastolic, result = fields[SYSTOLIC], fields[DIASTOLIC], fields[RESULT]

    got = run.wait_focus(window, SYSTOLIC)
    run.check("focus starts on the systolic field", got is not None and got.name == SYSTOLIC,
              describe(got) if got else "nothing focused")

    # One full round of Tab, which skips the result field.
    order = []
    for expected in PMA_TAB_ORDER[1:] + PMA_TAB_ORDER[:1]:
        keys("Tab")
        got = run.wait_focus(window, expected)
        order.append(got.name if got is not None else None)
    run.check("Tab order: " + ", ".join(PMA_TAB_ORDER) + ", then back to the first",
              order == PMA_TAB_ORDER[1:] + PMA_TAB_ORDER[:1], f"focus went {order}")

    # Space on Calcola.
    type_text("120")
    keys("Tab")
    type_text("80")
    keys("Tab")
    run.wait_focus(window, "Calcola")
    keys("space")
    run.check("120 and 80, Tab to Calcola, Space: the result reads 93",
              poll(lambda: text(result) == "93"), f"result reads {text(result)!r}")

    # Stampa, one Tab from Calcola: the print service of this private desktop is out of reach,
    # so the program's printing module, loaded now, says so and the window stays as it was.
    keys("Tab")
    run.wait_focus(window, "Stampa")
    keys("space")
    message_box_checks(run, "Stampa with no print service", window, "Stampa",
                       lambda message: message == PRINT_FAILED, repr(PRINT_FAILED))
    run.check("after the print message the result still reads 93", text(result) == "93",
              f"result reads {text(result)!r}")

    # Pulisci, reached by Tab from Stampa, empties all three fields.
    keys("Tab", "Tab")
    run.wait_focus(window, "Pulisci")
    keys("space")
    contents = poll(lambda: (c := [text(systolic), text(diastolic), text(result)]) ==
                    ["", "", ""] and c) or [text(systolic), text(diastolic), text(result)]
    run.check("Pulisci empties the three fields", contents == ["", "", ""], f"read {contents}")

    # Enter on a text field presses no button; Enter on Calcola does.
    keys("Tab", "Tab")
    run.wait_focus(window, SYSTOLIC)
    type_text("120")
    keys("Tab")
    type_text("80")
    keys("Return", "Tab")
    got = run.wait_focus(window, "Calcola")
    run.check("Enter in a text field computes nothing", text(result) == "",
              f"result reads {text(result)!r}")
    keys("Return")
    run.check("Enter on the focused Calcola: the result reads 93",
              poll(lambda: text(result) == "93"), f"result reads {text(result)!r}")

    # An empty field: a message, and back to the window with Enter.
    keys("shift+Tab", "shift+Tab")
    run.wait_focus(window, SYSTOLIC)
    keys("ctrl+a", "BackSpace", "Tab", "Tab")
    run.wait_focus(window, "Calcola")
    keys("space")
    message_box_checks(run, "with the systolic field empty, Calcola", window, SYSTOLIC,
                       lambda message: message == EMPTY_MESSAGE, repr(EMPTY_MESSAGE))

    # Not a number, typed into the empty field the box left the focus on: the message names
    # the field and the old result is gone.
    run.wait_focus(window, SYSTOLIC)
    type_text("abc")
    keys("Tab", "Tab")
    run.wait_focus(window, "Calcola")
    keys("space")
    message_box_checks(run, "'abc' as systolic, Calcola", window, SYSTOLIC,
                       lambda message: f'"{SYSTOLIC}"' in message and "abc" in message,
                       f"a message naming {SYSTOLIC!r} and quoting 'abc'")
    run.check("after 'abc' the result field is empty", text(result) == "",
              f"result reads {text(result)!r}")

    # Chiudi, from the systolic the box left the focus on, closes the window; the launcher is
    # there again with the focus on its list.
    keys("Tab", "Tab", "Tab", "Tab", "Tab", "Tab")
    run.wait_focus(window, "Chiudi")
    keys("space")
    run.check("Chiudi closes the calculator window", run.wait_gone(PMA))
    launcher = run.wait_active(LAUNCHER)
    run.check("after Chiudi the launcher is active", launcher)
    if launcher:
        combo = poll(lambda: find_parent_combo(focused(launcher)))
        run.check("after Chiudi the focus is on the list", combo,
                  describe(focused(launcher)) if focused(launcher) else "nothing focused")
        # The list says what it is for, whatever entry it shows: by its name or by a label.
        labels = labelled_by(combo) if combo else []
        run.check(f"after a choice the list is still named {LIST_NAME!r}, labelled {LIST_TEXT!r}",
                  combo and combo.name == LIST_NAME and LIST_TEXT in labels,
                  f"{describe(combo)}, labelled by {labels}" if combo else "")


def legal_notice_checks(run, launcher):
    label = find(launcher, pyatspi.ROLE_LABEL, "Note Legali")
    if not run.check("label 'Note Legali' found", label):
        return
    try:
        action = label.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        names = []
    if not run.check("'Note Legali' offers the action Press", "Press" in names,
                     f"actions {names}"):
        return
    # A screen reader waits for the answer to an action: the answer must come while the box is
    # open, not once it is closed. Nothing closes the box but this test, so an answer followed by
    # the box on screen came first; an action that waited for the box would end in a D-Bus
    # timeout instead.
    try:
        action.doAction(names.index("Press"))
        answered = True
    except Exception as error:  # a D-Bus timeout
        answered = str(error)
    run.check("the Press action answers", answered is True,
              "" if answered is True else f"no answer ({answered.split('.')[0]})")
    box = run.wait_box()
    if not run.check(f"Press on 'Note Legali' shows a box titled {BOX_TITLE!r}, still open "
                     "after the action answered", box):
        return
    message = run.box_text(box)
    run.check("the box reads the legal notice, beginning 'Norvik 1.5 beta'",
              message.startswith("Norvik 1.5 beta"), f"it reads {message[:120]!r}")
    run.check("the legal notice has no stray carriage returns", "\r" not in message,
              f"it reads {message[:120]!r}")
    got = run.wait_focus(box, "OK")
    run.check("legal notice: the focus is on OK", got is not None and got.name == "OK",
              describe(got) if got else "nothing focused")
    keys("Return")
    run.check("legal notice: Enter closes the box", poll(run.no_box))
    run.check("legal notice: the launcher is active again", run.wait_active(LAUNCHER))


def reopen_with_popup(run, launcher, combo):
    """Alt+Down opens the list; Up, Down and Enter choose from it."""
    keys("alt+Down")
    run.check("Alt+Down opens the list", poll(lambda: has(combo, pyatspi.STATE_EXPANDED)),
              f"states {sorted(pyatspi.stateToString(s) for s in states(combo))}")
    keys("Up", "Down")
    target = "Pressione Media Arteriosa"

    def highlighted():
        acc = focused(launcher)
        return acc is not None and acc.getRole() == pyatspi.ROLE_LIST_ITEM and \
            acc.name == target and acc
    got = poll(highlighted) or focused(launcher)
    run.check(f"in the open list the focus follows the arrows, onto {target!r}",
              got is not None and got.name == target and got.getRole() == pyatspi.ROLE_LIST_ITEM,
              describe(got) if got else "nothing focused")
    keys("Return")
    window = run.wait_window(PMA)
    run.check("Up, Down and Enter in the open list open the calculator again", window)
    return window


def exit_checks(run, launcher):
    # With the calculator open, back to the launcher as on any desktop, then Esci.
    if run.window(PMA) is not None:
        keys("alt+Tab")
        run.check("Alt+Tab returns to the launcher", run.wait_active(LAUNCHER))
    keys("Tab")
    got = run.wait_focus(launcher, "Esci")
    run.check("Tab reaches 'Esci'", got is not None and got.name == "Esci",
              describe(got) if got else "nothing focused")
    keys("space")
    try:
        code = run.process.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        code = None
    run.check("Esci ends Norvik with exit code 0", code == 0,
              "still running" if code is None else f"exit code {code}")
    if code is None:
        return
    left = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                           f"^({LAUNCHER}|{PMA}|{BOX_TITLE})$"],
                          capture_output=True, text=True, timeout=TOOL_TIMEOUT).stdout.split()
    run.check("no Norvik window is left on the display", not left, f"windows {left}")
    run.check("Norvik has left the AT-SPI desktop", poll(lambda: run.find_app() is None))


def scenario(run, launcher, combo, edit):
    launcher_checks(run, launcher, combo, edit)
    window = open_with_arrows(run, launcher, combo, edit)
    pma_checks(run, window)
    legal_notice_checks(run, launcher)
    reopen_with_popup(run, launcher, combo)
    exit_checks(run, launcher)


if __name__ == "__main__":
    sys.exit(main(scenario))
