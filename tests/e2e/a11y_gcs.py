#!/usr/bin/python3
"""The Glasgow Coma Scale window, as a screen-reader user meets it."""

import sys

from a11y import main, open_entry

ENTRY = "GCS - Glasgow Coma Scale"
TITLE = "Calcolo Glasgow Coma Scale"


def scenario(run, launcher, combo, edit):
    open_entry(run, launcher, combo, ENTRY, TITLE)


if __name__ == "__main__":
    sys.exit(main(scenario))
