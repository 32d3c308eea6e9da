#!/usr/bin/python3
"""The age window, as a screen-reader user meets it."""

import datetime
import sys

import pyatspi

from a11y import (Fatal, close_with_chiudi, describe, find, focused, keys, main,
                  message_box_checks, named, open_entry, poll, tab_round, text, type_text)

ENTRY = "Calcolo Età"
TITLE = "Calcolo Età"
DATE = "Inserisci la data di nascita:"
YEARS = "Età in anni ="
MONTHS = "in mesi ="
DAYS = "in giorni ="
TAB_ORDER = [DATE, "Calcola", "Stampa", "Note", "Pulisci", "Chiudi"]
TOOL_TIP = 'Inserire la data in formato "gg/mm/aaaa"'
EMPTY_MESSAGE = "Devi inserire la data di nascita!"
NOTE_START = "Per qualsiasi informazione contattate l'autore al: "
MONTH_NAMES = ["gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto",
               "settembre", "ottobre", "novembre", "dicembre"]


def days_ago(days):
    return (datetime.date.today() - datetime.timedelta(days=days)).strftime("%d/%m/%Y")


def scenario(run, launcher, combo, edit):
    window = open_entry(run, launcher, combo, ENTRY, TITLE)
    fields = {name: find(window, pyatspi.ROLE_TEXT, name) for name in (DATE, YEARS, MONTHS, DAYS)}
    for name, field in fields.items():
        run.check(f"text field found by its name {name!r}", field is not None)
    for name in TAB_ORDER[1:]:
        run.check(f"push button {name!r} found", find(window, pyatspi.ROLE_PUSH_BUTTON, name))
    if None in fields.values():
        raise Fatal("age fields missing")
    date = fields[DATE]
    results = [fields[YEARS], fields[MONTHS], fields[DAYS]]

    def shown():
        return [text(field) for field in results]

    # The format, then on a second line the rule for two-digit years.
    run.check("the date field describes its format", date.description.startswith(TOOL_TIP + "\n"),
              f"description {date.description!r}")
    tab_round(run, window, TAB_ORDER)

    def calcola_with(typed):
        """Types `typed` into the emptied date field, then Tab to Calcola and Space."""
        run.wait_focus(window, DATE)
        keys("ctrl+a", "BackSpace")
        if typed:
            type_text(typed)
        keys("Tab")
        run.wait_focus(window, "Calcola")
        keys("space")

    def back_to_date():
        for _ in range(len(TAB_ORDER)):
            if poll(lambda: (acc := focused(window)) is not None and acc.name == DATE, timeout=0.5):
                return
            keys("shift+Tab")
        got = run.wait_focus(window, DATE)
        run.require("shift+Tab reaches the date field", got is not None and got.name == DATE,
                    describe(got) if got else "nothing focused")

    # 1000 days ago: the months and days come from the day distance, not the rounded years.
    born = days_ago(1000)
    calcola_with(born)
    expected = ["2,7", "32,9", "1000"]
    run.check(f"{born} (1000 days ago), Calcola: the results read {expected}",
              poll(lambda: shown() == expected), f"read {shown()}")

    # Every month by its name, whatever today's date: fixed dates of birth in 2001, by the full
    # name with a four-digit year and by the abbreviation in capitals with a two-digit year in
    # turn. The days shown are the day distance itself, so they tell whether the month was read
    # right (a month read wrong moves them by about thirty).
    for month, name in enumerate(MONTH_NAMES, start=1):
        born = datetime.date(2001, month, 15)
        typed = (f"15 {name} 2001" if month % 2 else f"15-{name[:3].upper()}-01")
        before = datetime.date.today()
        back_to_date()
        calcola_with(typed)
        poll(lambda: shown()[2] == str((before - born).days))
        # Around midnight today may have moved on while the program computed.
        days = {str((before - born).days), str((datetime.date.today() - born).days)}
        run.check(f"{typed!r}, Calcola: the days read the distance from {born:%d/%m/%Y}",
                  shown()[2] in days and "" not in shown(), f"read {shown()}, expected {days}")

    # A date of birth after the present moment is refused, and no result is shown.
    back_to_date()
    born = (datetime.date.today() + datetime.timedelta(days=365)).strftime("%d-%m-%Y")
    calcola_with(born)
    message_box_checks(run, f"{born!r} (365 days ahead), Calcola", window, DATE,
                       lambda message: named(DATE) in message and f'"{born}"' in message
                       and "dopo il momento presente" in message,
                       f"a message naming {DATE!r}, quoting {born!r}, saying it is to come")
    run.check(f"after {born!r} the results are empty", shown() == ["", "", ""],
              f"read {shown()}")

    # A day that does not exist: a message naming the field, and the results emptied.
    back_to_date()
    calcola_with("31/02/2000")
    message_box_checks(run, "'31/02/2000', Calcola", window, DATE,
                       lambda message: named(DATE) in message and '"31/02/2000"' in message
                       and "non è una data" in message,
                       f"a message naming {DATE!r}, quoting '31/02/2000', saying it is no date")
    run.check("after '31/02/2000' the results are empty", shown() == ["", "", ""],
              f"read {shown()}")
    run.check("after '31/02/2000' the date field keeps it", text(date) == "31/02/2000",
              repr(text(date)))

    # An empty date field: its own message, and the earlier results stay.
    back_to_date()
    calcola_with(days_ago(1000))
    poll(lambda: shown() == ["2,7", "32,9", "1000"])
    back_to_date()
    calcola_with("")
    message_box_checks(run, "with the date empty, Calcola", window, DATE,
                       lambda message: message == EMPTY_MESSAGE, repr(EMPTY_MESSAGE))
    run.check("after the empty-date message the results stay",
              shown() == ["2,7", "32,9", "1000"], f"read {shown()}")

    # Note, reached by Tab from the date field the box left the focus on.
    keys("Tab", "Tab", "Tab")
    run.wait_focus(window, "Note")
    keys("space")
    message_box_checks(run, "Note", window, "Note",
                       lambda message: message.startswith(NOTE_START) and "@" in message,
                       f"a text beginning {NOTE_START!r} with an address")

    # Pulisci empties the date and the three results.
    back_to_date()
    type_text("1/1/2000")
    keys("Tab", "Tab", "Tab", "Tab")
    run.wait_focus(window, "Pulisci")
    keys("space")
    run.check("Pulisci empties the date and the three results",
              poll(lambda: [text(date)] + shown() == ["", "", "", ""]),
              f"read {[text(date)] + shown()}")

    close_with_chiudi(run, window, TITLE)


if __name__ == "__main__":
    sys.exit(main(scenario))
