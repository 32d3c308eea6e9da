#!/usr/bin/python3
"""The drops and millilitres window, as a screen-reader user meets it."""

import sys

from a11y import main, open_entry

ENTRY = "Conversione gocce in millilitri (gtt-ml)"
TITLE = "Conversione gocce e millilitri"


def scenario(run, launcher, combo, edit):
    open_entry(run, launcher, combo, ENTRY, TITLE)


if __name__ == "__main__":
    sys.exit(main(scenario))
