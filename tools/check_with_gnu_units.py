#!/usr/bin/env python3
"""Compares every unit defined in units_catalogue.py with GNU units (Debian: units).

    python3 tools/check_with_gnu_units.py

For each unit it asks GNU units for the size of the unit's GNU expression in the base
unit (15 significant digits, the most GNU units prints) and lists every unit whose
relative difference exceeds 1e-13, with both values. Definitions marked as resting on
measured values may differ where GNU units carries newer or older measurements; the parsec
(648000/pi au here, au / tan 1" there) and the US survey section and township (GNU units
now takes the international mile) differ by definition.
"""

import subprocess

from units_catalogue import CATEGORIES

GNU_BASE = {"m": "m", "s": "s", "m/s": "m/s", "m/s²": "m/s^2", "kg": "kg", "J": "J",
            "N": "N", "m²": "m^2", "m³": "m^3", "kg/m³": "kg/m^3", "W": "W", "Pa": "Pa"}
TOLERANCE = 1e-13


def gnu_size(expression, base):
    result = subprocess.run(["units", "-t", "-d", "15", expression, base],
                            capture_output=True, text=True)
    try:
        return float(result.stdout.strip())
    except ValueError:
        return result.stdout.strip() or result.stderr.strip()


def main():
    checked = differ = 0
    for category in CATEGORIES:
        base = GNU_BASE[category.base_symbol]
        for unit in category.units:
            ours = float(unit.size)
            theirs = gnu_size(unit.gnu, base)
            checked += 1
            if isinstance(theirs, str):
                differ += 1
                print(f"{category.caption:12} {unit.name}: GNU units cannot read "
                      f"{unit.gnu!r}: {theirs}")
                continue
            relative = abs(theirs - ours) / ours
            if relative > TOLERANCE:
                differ += 1
                kind = "exact" if unit.exact else "measured or with pi"
                print(f"{category.caption:12} {unit.name} ({kind}): ours {ours!r}, "
                      f"GNU units {theirs!r} ({unit.gnu}), relative difference {relative:.2e}")
    print(f"{checked} units checked, {differ} listed")


if __name__ == "__main__":
    main()
