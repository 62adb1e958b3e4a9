#!/usr/bin/env python3
"""Writes Zorvik's 24 data files from the unit definitions in units_catalogue.py.

    python3 tools/make_catalogues.py [output folder, default: data/ beside tools/]

For each category: WORD.txt, the unit catalogue (six header lines, then six-line
records: name, plural, symbol, factor, definition, separator; values begin at column
30; UTF-8 with byte-order mark, CR LF), and view_WORD.txt, the 13 default selections.
Units are listed alphabetically by name, letter case ignored. A factor is how many of
the unit make one base unit: the double nearest to the exact value, written in the
shortest text that reads back as that double (never more than 17 significant digits). The script stops with a message if a definition breaks a rule.
"""

import sys
from decimal import Decimal, localcontext
from fractions import Fraction
from pathlib import Path

from units_catalogue import CATEGORIES

LABEL_WIDTH = 29
MAX_UNITS = 101
ROWS = 13
BOM = "\ufeff"


def label(text):
    assert len(text) < LABEL_WIDTH
    return text.ljust(LABEL_WIDTH, ".")


def factor_text(value: Fraction) -> str:
    """The double nearest to value, in the shortest text that reads back as that double
    (at most 17 significant digits)."""
    nearest = float(value)  # int / int division is correctly rounded
    text = repr(nearest)
    if "e" in text:
        mantissa, exponent = text.split("e")
        text = f"{mantissa.removesuffix('.0')}E{int(exponent)}"
    text = text.removesuffix(".0")
    if float(text) != nearest:
        raise SystemExit(f"factor text {text} does not read back as {nearest!r}")
    return text


def terminates(value: Fraction) -> bool:
    d = value.denominator
    for p in (2, 5):
        while d % p == 0:
            d //= p
    return d == 1


def decimal_text(value: Fraction, digits: int) -> str:
    with localcontext() as ctx:
        ctx.prec = digits
        number = (Decimal(value.numerator) / Decimal(value.denominator)).normalize()
    if -7 <= number.adjusted() <= 21:
        return format(number, "f")
    return format(number, "E").replace("E+", "E")


def definition(unit, base_symbol) -> str:
    """Record line 5: the unit's size in base units and where it comes from."""
    if terminates(unit.size):
        value = decimal_text(unit.size, 60)
        relation = "= " + value + " " + base_symbol + (" exactly" if unit.exact else "")
    else:
        digits = 21 if unit.exact else 9
        relation = "≈ " + decimal_text(unit.size, digits) + " " + base_symbol
    return f"1 {unit.name} {relation}; {unit.note}"


def check(category):
    units = category.units
    problems = []
    if not 13 <= len(units) <= MAX_UNITS:
        problems.append(f"{len(units)} units")
    if units[0].size != 1:
        problems.append("the first unit defined is not the base unit")
    for field in ("name", "plural", "symbol"):
        seen = set()
        for unit in units:
            value = getattr(unit, field)
            if field != "plural" and value is not None and value in seen:
                problems.append(f"duplicate {field} {value!r}")
            seen.add(value)
    for unit in units:
        for text in (unit.name, unit.plural, unit.symbol or ""):
            if text != text.strip() or text == "x" or "\n" in text:
                problems.append(f"bad text {text!r}")
        if unit.size <= 0:
            problems.append(f"{unit.name}: size {unit.size}")
    names = [u.name for u in units]
    if len(category.view) != ROWS or len(set(category.view)) != ROWS:
        problems.append("the view does not name 13 different units")
    problems += [f"view names unknown unit {n!r}" for n in category.view if n not in names]
    if problems:
        raise SystemExit(f"{category.caption}: " + "; ".join(problems))


def ordered(units):
    return sorted(units, key=lambda u: u.name.casefold())


def catalogue_lines(category):
    units = ordered(category.units)
    base = category.units[0]
    quantity = category.caption
    if category.quantity != quantity.lower():
        quantity += f" ({category.quantity})"
    lines = [
        f"Zorvik unit catalogue: {quantity}, {len(units)} units"
        " listed alphabetically by name, letter case ignored.",
        f"Factor: how many of the unit make one {base.name} ({category.base_symbol});"
        f" the {base.name} is the base unit, with factor 1.",
        "Each unit takes six lines: name, plural, symbol and factor (each value begins at"
        " column 30, after a 29-character label), its definition (not read), a separator.",
        "Symbol x means none: used where an SI prefix joined to the symbol would be wrong"
        " (powers like m², prefixed symbols like km, compounds like km/h).",
        "A separator line that begins with $ ends the list (at most 101 units are read);"
        " any other separator line is ignored.",
        "Written by tools/make_catalogues.py from tools/units_catalogue.py: change a unit"
        " there and run the script again.",
    ]
    for k, unit in enumerate(units):
        lines += [
            label("Name") + unit.name,
            label("Plural") + unit.plural,
            label("Symbol") + (unit.symbol or "x"),
            label("Units per " + category.base_symbol) + factor_text(1 / unit.size),
            definition(unit, category.base_symbol),
            "$" if k == len(units) - 1 else "-" * 10,
        ]
    return lines


def view_lines(category):
    names = [u.name for u in ordered(category.units)]
    return [str(names.index(n)) for n in category.view]


def write(path, lines):
    path.write_bytes((BOM + "".join(line + "\r\n" for line in lines)).encode("utf-8"))


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent.parent / "data"
    for category in CATEGORIES:
        check(category)
    for category in CATEGORIES:
        write(folder / f"{category.word}.txt", catalogue_lines(category))
        write(folder / f"view_{category.word}.txt", view_lines(category))
        print(f"{category.word:13} {len(category.units):3} units")


if __name__ == "__main__":
    main()
