#!/usr/bin/python3
"""The body mass index window, as a screen-reader user meets it."""

import sys

from a11y import main, open_entry

ENTRY = "Peso ideale - BMI"
TITLE = "Peso ideale - BMI"


def scenario(run, launcher, combo, edit):
    open_entry(run, launcher, combo, ENTRY, TITLE)


if __name__ == "__main__":
    sys.exit(main(scenario))
