#!/usr/bin/python3
"""End-to-end test of Norvik as a screen-reader user meets it.

Norvik is driven with real keystrokes (xdotool, into whatever window has the focus) and read only
through its AT-SPI tree: names, roles, states and text contents. Run it through run-a11y.sh, which
provides the private X server, window manager, D-Bus session and AT-SPI bus it expects.

Usage: a11y_test.py PATH_TO_NORVIK [--pid-file FILE] [--log FILE]
Prints one line per check, a closing 'N passed, N failed' line, and exits 1 on any failure.
"""

import argparse
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import pyatspi  # noqa: E402

LAUNCHER = "Norvik 1.5 beta"
PMA = "Calcolo Pressione Media Arteriosa"
BOX_TITLE = "Norvik"
LIST_NAME = "Seleziona una voce"
ENTRIES = [
    "Calcolo Età",
    "Calcolo Gamma",
    "Calcolo Unità Internazionali (U.I.)",
    "Conversione gocce in millilitri (gtt-ml)",
    "Frequenza Cardiaca",
    "GCS - Glasgow Coma Scale",
    "Peso ideale - BMI",
    "Pressione Media Arteriosa",
    "QTc - QT corretto",
    "Revised Trauma Score di Champion",
    "TIMI Risk Score",
]
SYSTOLIC = "Press. Sistolica (mmHg)"
DIASTOLIC = "Press. Diastolica (mmHg)"
RESULT = "PMA:"
PMA_TAB_ORDER = [SYSTOLIC, DIASTOLIC, "Calcola", "Stampa", "Note", "Pulisci", "Chiudi"]
EMPTY_MESSAGE = "Devi inserire la sistolica e la diastolica"
WINDOW_ROLES = (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW, pyatspi.ROLE_DIALOG)
BOX_ROLES = (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)

TIMEOUT = 5.0


class Fatal(Exception):
    """A failure after which the remaining steps cannot run."""


# ---------------------------------------------------------------------------------------------
# Reading the tree


def states(acc):
    try:
        return set(acc.getState().getStates())
    except Exception:
        return set()


def has(acc, state):
    return state in states(acc)


def children(acc):
    try:
        return [c for c in acc if c is not None]
    except Exception:
        return []


def descendants(acc):
    for child in children(acc):
        yield child
        yield from descendants(child)


def find(root, role, name=None):
    """The first descendant of `root` with `role` (and `name`, when given)."""
    for acc in descendants(root):
        try:
            if acc.getRole() == role and (name is None or acc.name == name):
                return acc
        except Exception:
            continue
    return None


def text(acc):
    """The text contents through the Text interface, or None when it has none."""
    try:
        t = acc.queryText()
    except NotImplementedError:
        return None
    return t.getText(0, t.characterCount)


def labelled_by(acc):
    """The names of the objects that label `acc`."""
    names = []
    for relation in acc.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def focused(window):
    """The innermost object of `window` that holds the focus, or None."""
    found = None
    for acc in descendants(window):
        if has(acc, pyatspi.STATE_FOCUSED):
            found = acc
    return found


def describe(acc):
    try:
        return f"[{acc.getRoleName()}] {acc.name!r}"
    except Exception as error:
        return f"<gone: {error}>"


def dump(acc, depth=0, out=None):
    out = [] if out is None else out
    try:
        names = sorted(pyatspi.stateToString(s) for s in states(acc))
        contents = text(acc)
        line = "  " * depth + describe(acc)
        if acc.description:
            line += f" description={acc.description!r}"
        if contents is not None:
            line += f" text={contents!r}"
        try:
            action = acc.queryAction()
            line += f" actions={[action.getName(i) for i in range(action.nActions)]}"
        except NotImplementedError:
            pass
        out.append(line + f" states={names}")
    except Exception as error:
        out.append("  " * depth + f"<unreadable: {error}>")
        return out
    for child in children(acc):
        dump(child, depth + 1, out)
    return out


def poll(probe, timeout=TIMEOUT, interval=0.05):
    """Calls `probe` until it returns something truthy, for at most `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = probe()
        except Exception:
            value = None
        if value:
            return value
        if time.monotonic() >= deadline:
            return value
        time.sleep(interval)


# ---------------------------------------------------------------------------------------------
# Driving


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "40", *names], check=True)


def type_text(value):
    subprocess.run(["xdotool", "type", "--delay", "40", value], check=True)


class Run:
    def __init__(self, process):
        self.process = process
        self.app = None
        self.passed = 0
        self.failed = 0

    # -- reporting

    def check(self, what, ok, detail=""):
        if ok:
            self.passed += 1
            print(f"ok   {what}", flush=True)
        else:
            self.failed += 1
            print(f"FAIL {what}" + (f": {detail}" if detail else ""), flush=True)
            self.show_active_tree()
        return bool(ok)

    def require(self, what, ok, detail=""):
        if not self.check(what, ok, detail):
            raise Fatal(what)
        return ok

    def show_active_tree(self):
        window = self.active_window()
        if window is None:
            print("#  no active window; windows of the application:", flush=True)
            for w in self.windows():
                print("#    " + describe(w) + f" states="
                      f"{sorted(pyatspi.stateToString(s) for s in states(w))}")
            return
        print("#  accessible tree of the active window:")
        for line in dump(window):
            print("#    " + line)
        sys.stdout.flush()

    # -- the application

    def find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            try:
                if app.get_process_id() == self.process.pid:
                    return app
            except Exception:
                continue
        return None

    def windows(self):
        return children(self.app) if self.app is not None else []

    def window(self, title):
        for w in self.windows():
            if w.name == title and has(w, pyatspi.STATE_SHOWING):
                return w
        return None

    def active_window(self):
        for w in self.windows():
            if has(w, pyatspi.STATE_ACTIVE):
                return w
        return None

    def wait_window(self, title):
        return poll(lambda: self.window(title))

    def wait_gone(self, title):
        return poll(lambda: self.window(title) is None)

    def wait_active(self, title):
        return poll(lambda: (w := self.active_window()) is not None and w.name == title and w)

    def wait_focus(self, window, name, role=None):
        """Polls until the focus in `window` is on `name`; returns the object focused last."""
        def probe():
            acc = focused(window)
            if acc is not None and acc.name == name and (role is None or acc.getRole() == role):
                return acc
            return None
        return poll(probe) or focused(window)

    def wait_box(self):
        def probe():
            for w in self.windows():
                if (w.getRole() in BOX_ROLES and w.name == BOX_TITLE
                        and has(w, pyatspi.STATE_SHOWING)):
                    return w
            return None
        return poll(probe)

    def no_box(self):
        return not any(w.getRole() in BOX_ROLES for w in self.windows())

    def box_text(self, box):
        """What a screen reader reads out of a message box: its labels, or their text."""
        parts = []
        for acc in descendants(box):
            if acc.getRole() == pyatspi.ROLE_LABEL:
                parts.append(text(acc) or acc.name)
        return "\n".join(p for p in parts if p)

    def box_buttons(self, box):
        return [acc.name for acc in descendants(box) if acc.getRole() == pyatspi.ROLE_PUSH_BUTTON]


# ---------------------------------------------------------------------------------------------
# The scenario


def launcher_checks(run):
    run.app = poll(lambda: run.find_app() or run.process.poll() is not None, timeout=20)
    if run.app is True:
        run.app = None
    run.require("Norvik appears on the AT-SPI desktop", run.app is not None,
                f"the program ended with exit code {run.process.returncode}"
                if run.process.returncode is not None
                else "no application with the process id of the started program")
    # Reading through the cache could return states from before a keystroke.
    run.app.set_cache_mask(Atspi.Cache.NONE)
    run.app.clear_cache()

    launcher = run.wait_window(LAUNCHER)
    run.require(f"launcher window found by its title {LAUNCHER!r}", launcher)
    run.check("launcher window is active", run.wait_active(LAUNCHER))
    run.check("launcher window has a window role (frame)", launcher.getRole() in WINDOW_ROLES,
              f"role is {launcher.getRoleName()!r}")

    combo = find(launcher, pyatspi.ROLE_COMBO_BOX, LIST_NAME)
    run.require(f"list found as a combo box named {LIST_NAME!r}", combo,
                "combo boxes: " + ", ".join(describe(c) for c in descendants(launcher)
                                             if c.getRole() == pyatspi.ROLE_COMBO_BOX))
    items = [c.name for c in descendants(combo) if c.getRole() == pyatspi.ROLE_LIST_ITEM]
    run.check("list holds the eleven entries, sorted", items == ENTRIES, f"holds {items}")
    edit = find(combo, pyatspi.ROLE_TEXT)
    run.require("list has an editable text", edit is not None)
    run.check(f"list text reads {LIST_NAME!r}", text(edit) == LIST_NAME, repr(text(edit)))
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
    return launcher, combo, edit


def find_parent_combo(acc):
    while acc is not None:
        try:
            if acc.getRole() == pyatspi.ROLE_COMBO_BOX:
                return acc
            acc = acc.parent
        except Exception:
            return None
    return None


def open_with_arrows(run, launcher, edit):
    """Steps down the closed list to the calculator; every step is a choice."""
    target = "Pressione Media Arteriosa"
    seen = []
    for _ in range(len(ENTRIES) + 1):
        before = text(edit)
        keys("Down")
        now = poll(lambda: (t := text(edit)) != before and t)
        seen.append(now)
        if now == target:
            break
        if run.window(PMA) is not None:
            break
    run.check("Down steps through the entries up to 'Pressione Media Arteriosa'",
              seen == ENTRIES[:ENTRIES.index(target) + 1], f"steps read {seen}")
    window = run.wait_window(PMA)
    run.require(f"choosing it with the arrow keys opens the window {PMA!r}", window)
    names = [w.name for w in run.windows()]
    run.check("the entries passed on the way opened no window", sorted(names) ==
              sorted([LAUNCHER, PMA]), f"windows: {names}")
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

    # Pulisci, reached by Tab from Calcola, empties all three fields.
    keys("Tab", "Tab", "Tab")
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
    message_box_checks(run, "with the systolic field empty, Calcola", window, "Calcola",
                       lambda message: message == EMPTY_MESSAGE, repr(EMPTY_MESSAGE))

    # Not a number: the message names the field and the old result is gone.
    keys("shift+Tab", "shift+Tab")
    run.wait_focus(window, SYSTOLIC)
    type_text("abc")
    keys("Tab", "Tab")
    run.wait_focus(window, "Calcola")
    keys("space")
    message_box_checks(run, "'abc' as systolic, Calcola", window, "Calcola",
                       lambda message: f'"{SYSTOLIC}"' in message and "abc" in message,
                       f"a message naming {SYSTOLIC!r} and quoting 'abc'")
    run.check("after 'abc' the result field is empty", text(result) == "",
              f"result reads {text(result)!r}")

    # Chiudi closes the window; the launcher is there again with the focus on its list.
    keys("Tab", "Tab", "Tab", "Tab")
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
        run.check(f"after a choice the list is still named or labelled {LIST_NAME!r}",
                  combo and LIST_NAME in [combo.name] + labels,
                  f"{describe(combo)}, labelled by {labels}" if combo else "")


def message_box_checks(run, what, window, back_to, accept, expected):
    box = run.wait_box()
    if not run.check(f"{what}: a message box titled {BOX_TITLE!r} appears", box):
        return
    message = run.box_text(box)
    run.check(f"{what}: the box reads {expected}", accept(message), f"it reads {message!r}")
    buttons = run.box_buttons(box)
    run.check(f"{what}: the box has the one button OK", buttons == ["OK"], f"buttons {buttons}")
    got = run.wait_focus(box, "OK")
    run.check(f"{what}: the focus is on OK", got is not None and got.name == "OK",
              describe(got) if got else "nothing focused")
    keys("Return")
    run.check(f"{what}: Enter closes the box", poll(run.no_box))
    run.check(f"{what}: the window {window.name!r} is active again",
              run.wait_active(window.name))
    got = run.wait_focus(window, back_to)
    run.check(f"{what}: the focus is back on {back_to!r}", got is not None and
              got.name == back_to, describe(got) if got else "nothing focused")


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
    # A screen reader waits for the answer to an action: the answer must not wait for the box.
    started = time.monotonic()
    try:
        action.doAction(names.index("Press"))
        answered = True
    except Exception as error:  # a D-Bus timeout
        answered = str(error)
    took = time.monotonic() - started
    run.check("the Press action answers at once, not when the box is closed",
              answered is True and took < 2.0,
              f"answered after {took:.1f} s" if answered is True else
              f"no answer after {took:.1f} s ({answered.split('.')[0]})")
    box = run.wait_box()
    if not run.check(f"Press on 'Note Legali' shows a box titled {BOX_TITLE!r}", box):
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
                          capture_output=True, text=True).stdout.split()
    run.check("no Norvik window is left on the display", not left, f"windows {left}")
    run.check("Norvik has left the AT-SPI desktop", poll(lambda: run.find_app() is None))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("norvik")
    parser.add_argument("--pid-file")
    parser.add_argument("--log")
    args = parser.parse_args()

    log = open(args.log, "w") if args.log else subprocess.DEVNULL
    process = subprocess.Popen([args.norvik], stdin=subprocess.DEVNULL, stdout=log,
                               stderr=subprocess.STDOUT)
    if args.pid_file:
        with open(args.pid_file, "w") as f:
            f.write(f"{process.pid}\n")
    # Every answer comes at once or not at all: no call may hang the run.
    Atspi.set_timeout(3000, 3000)
    run = Run(process)
    started = time.monotonic()
    try:
        launcher, combo, edit = launcher_checks(run)
        window = open_with_arrows(run, launcher, edit)
        pma_checks(run, window)
        legal_notice_checks(run, launcher)
        reopen_with_popup(run, launcher, combo)
        exit_checks(run, launcher)
    except Fatal as error:
        print(f"stopped: {error}", flush=True)
    except Exception as error:
        run.check("the test ran to its end", False, f"{type(error).__name__}: {error}")
    finally:
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=3)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
    print(f"took {time.monotonic() - started:.1f} s")
    print(f"{run.passed} passed, {run.failed} failed")
    return 0 if run.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
