#!/usr/bin/env python3
"""Compares every unit defined in units_catalogue.py with GNU units (Debian: units).

    python3 tools/check_with_gnu_units.py [GNU units program, default: units]

For each unit it asks GNU units for the size of the unit's GNU expression in the base
unit, to 15 significant digits (the most GNU units prints). The expressions use GNU's own
names wherever GNU has the unit (hartree, u, electronmass, UStherm, solarluminosity...),
so that a constant is checked against GNU's value, not against a copy of ours. A relative
difference beyond 1e-13 fails the check unless EXCEPTIONS below documents it; GNU's value
must then be the one documented there, so a new difference still fails. The script lists
every difference, documented ones included, and exits with status 1 when one is not
documented or GNU units cannot read an expression.
"""

import subprocess
import sys

from units_catalogue import CATEGORIES

GNU_BASE = {"m": "m", "s": "s", "m/s": "m/s", "m/s²": "m/s^2", "kg": "kg", "J": "J",
            "N": "N", "m²": "m^2", "m³": "m^3", "kg/m³": "kg/m^3", "W": "W", "Pa": "Pa"}
TOLERANCE = 1e-13

# Known differences: unit name -> (GNU's value in the base unit, why); GNU's value must
# match it within TOLERANCE. GNU units 2.22 (Debian 12) carries the CODATA 2018
# constants; ours are CODATA 2022. A GNU units release with other values fails until they
# are documented here.
CODATA_2018 = "GNU units 2.22 carries CODATA 2018; ours is CODATA 2022"
EXCEPTIONS = {
    # CODATA 2018 in GNU units: a_0 = alpha/(4 pi R_inf).
    "Bohr radius": (5.29177210903471e-11, CODATA_2018),
    # CODATA 2018 in GNU units: hbar/E_h, sqrt(E_h/m_e), E_h/a_0.
    "atomic unit of time": (2.41888432658572e-17, CODATA_2018),
    "atomic unit of velocity": (2187691.26364, CODATA_2018),
    "atomic unit of force": (8.23872349825828e-08, CODATA_2018),
    # CODATA 2018 in GNU units: u, and the electron and proton masses in u.
    "dalton (atomic mass unit)": (1.6605390666e-27, CODATA_2018),
    "electron mass": (9.10938370154308e-31, CODATA_2018),
    "proton mass": (1.67262192369098e-27, CODATA_2018),
    # CODATA 2018 in GNU units: E_h and E_h/2.
    "hartree": (4.3597447222071e-18, CODATA_2018),
    "rydberg": (2.17987236110355e-18, CODATA_2018),
    # GNU units computes the Planck units from G, hbar and c; CODATA gives 7 digits (its
    # standard uncertainty is 1.1e-5 relative), so the two agree to that rounding.
    "Planck length": (1.61625502442371e-35,
                      "GNU computes sqrt(hbar G/c^3); CODATA rounds it to 7 digits"),
    "Planck time": (5.3912464483136e-44,
                    "GNU computes sqrt(hbar G/c^5); CODATA rounds it to 7 digits"),
    "Planck mass": (2.1764343427179e-08,
                    "GNU computes sqrt(hbar c/G); CODATA rounds it to 7 digits"),
    # The parsec: IAU 2015 Resolution B2 defines 648000/pi au; GNU units takes au/tan(1").
    "parsec": (3.08567758146719e16, "GNU units: au/tan(1 arcsecond)"),
    "kiloparsec": (3.08567758146719e19, "GNU units: au/tan(1 arcsecond)"),
    "megaparsec": (3.08567758146719e22, "GNU units: au/tan(1 arcsecond)"),
    # GNU units rounds the sidereal day to 86164.09054 s.
    "day (sidereal)": (86164.09054, "GNU units rounds it to 10 digits"),
    # GNU units takes measured GM values (Earth: 398600.435507 km^3/s^2, Sun: DE440);
    # ours are the IAU 2015 nominal values, meant for conversions.
    "Earth mass": (5.97216839978724e24, "GNU units: measured GM of the Earth"),
    "solar mass": (1.98840987131653e30, "GNU units: GM of the Sun from DE440"),
    # GNU units' sidereal and tropical years and synodic month are other epochs' or
    # models' values; ours are the J2000.0 values.
    "year (sidereal)": (31558149.5400288, "GNU units: 365.256360417 d"),
    "year (tropical)": (31556925.9746784, "GNU units: 365.242198781 d"),
    "month (synodic)": (2551442.8, "GNU units: 29 d 12 h 44 min 2.8 s"),
    # GNU units' section and township are now of the international mile; ours are the US
    # survey units of the public land survey records.
    "section (US survey)": (2589988.110336, "GNU units: international mile^2"),
    "township (US survey)": (93239571.972096,
                             "GNU units: 36 international mile^2"),
}


def gnu_size(units, expression, base):
    """GNU's size of expression in base units, or its message when it cannot tell."""
    result = subprocess.run([units, "-t", "-d", "15", expression, base],
                            capture_output=True, text=True)
    try:
        return float(result.stdout.strip())
    except ValueError:
        return result.stdout.strip() or result.stderr.strip()


def relative(a, b):
    return abs(a - b) / abs(b)


def main():
    units = sys.argv[1] if len(sys.argv) > 1 else "units"
    names = {unit.name for category in CATEGORIES for unit in category.units}
    failed = 0
    for name in EXCEPTIONS.keys() - names:
        failed += 1
        print(f"FAIL exception for {name!r}, which no catalogue lists")
    checked = documented = 0
    for category in CATEGORIES:
        base = GNU_BASE[category.base_symbol]
        for unit in category.units:
            ours = float(unit.size)
            theirs = gnu_size(units, unit.gnu, base)
            checked += 1
            where = f"{category.caption:12} {unit.name}"
            if isinstance(theirs, str):
                failed += 1
                print(f"FAIL {where}: GNU units cannot read {unit.gnu!r}: {theirs}")
                continue
            difference = relative(theirs, ours)
            if difference <= TOLERANCE:
                continue
            line = (f"{where}: ours {ours!r}, GNU units {theirs!r} ({unit.gnu}),"
                    f" relative difference {difference:.2e}")
            known = EXCEPTIONS.get(unit.name)
            if known and relative(theirs, known[0]) <= TOLERANCE:
                documented += 1
                print(f"known {line}: {known[1]}")
            else:
                failed += 1
                print(f"FAIL {line}")
    print(f"{checked} units checked: {documented} documented differences,"
          f" {failed} failures")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
