#!/usr/bin/env python3
"""Writes Zorvik's 24 data files from the unit definitions in units_catalogue.py.

    python3 tools/make_catalogues.py [--symbols] [output folder, default: data/ beside tools/]

For each category: WORD.txt, the unit catalogue (six header lines, then six-line
records: name, plural, symbol, factor, definition, separator; values begin at column
30; UTF-8 with byte-order mark, CR LF), and view_WORD.txt, the 13 default selections.
Units are listed alphabetically by name, letter case ignored. A factor is how many of
the unit make one base unit: the double nearest to the exact value, written in the
shortest text that reads back as that double (never more than 17 significant digits).
A symbol is written only where the symbol policy (SYMBOL_POLICY, kept_symbol) allows it,
"x" otherwise; --symbols lists every symbol written as "x" and why. The script stops with
a message if a definition breaks a rule.
"""

import sys
from decimal import Decimal, localcontext
from fractions import Fraction
from pathlib import Path

from units_catalogue import CATEGORIES, OTHER_SYMBOLS, PREFIX_TAKING, PRINTED_PREFIXES

LABEL_WIDTH = 29
MAX_UNITS = 101
ROWS = 13
BOM = "\ufeff"
# Two default rows whose factors differ by less than this, relatively, show the same
# three-decimal number for almost every value.
SAME_FACTOR = 1e-5

# The symbol policy as the catalogue header and the README state it.
SYMBOL_POLICY = (
    "Symbol x means none; the results then show the power of ten (e+3) instead of an SI"
    " prefix. A unit keeps its symbol only when (1) it is the recognised symbol (SI"
    " Brochure, NIST SP 811, IAU); (2) the unit is not itself prefixed or a power, and in a"
    " compound the first factor is neither; (3) SI prefixes are used with it in practice,"
    " above and below 1 (SI units and compounds led by them, and accepted units such as L,"
    " eV, Wh, cal, bar, Torr, Gal, b, dyn, gf, Da; not customary units, au, ly, pc, the"
    " year a, min, h, d); (4) no prefix the results print (Y Z E P T G M k c m μ n p f a z"
    " y) turns it into another recognised symbol (t -> ct, at -> kat, mi -> nmi, in ->"
    " min, h -> ch, d -> cd). Reason: the results join an SI prefix to every kept symbol,"
    " so any other symbol would print a reading that names a different unit or none.")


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
    # Fixed point unless that would pad a rounded value with zeros it does not hold.
    if -7 <= number.adjusted() <= min(21, digits - 1):
        return format(number, "f")
    return format(number, "E").replace("E+", "E")


def definition(unit, base_symbol) -> str:
    """Record line 5: the unit's size in base units and where it comes from. "exactly"
    only for an exact terminating decimal; a value that holds pi or a measured constant
    is rounded to 12 significant digits after "≈", an exact fraction without a finite
    decimal to 21."""
    if unit.exact and terminates(unit.size):
        relation = "= " + decimal_text(unit.size, 60) + " " + base_symbol + " exactly"
    else:
        digits = 21 if unit.exact else 12
        relation = "≈ " + decimal_text(unit.size, digits) + " " + base_symbol
    return f"1 {unit.name} {relation}; {unit.note}"


def leading_factor(symbol: str) -> str:
    """The part of a symbol that a prefix joins: up to the first "/", "·" or blank."""
    for k, ch in enumerate(symbol):
        if ch in "/· ":
            return symbol[:k]
    return symbol


def recognised_symbols():
    """Every symbol a prefixed reading must not produce: the catalogues' own and the
    others of OTHER_SYMBOLS."""
    symbols = set(OTHER_SYMBOLS)
    for category in CATEGORIES:
        symbols.update(u.symbol for u in category.units if u.symbol)
    return symbols


def kept_symbol(unit, recognised):
    """(symbol to write, None) when the policy keeps the unit's symbol, else ("x", why)."""
    symbol = unit.symbol
    if symbol is None:
        return "x", "no unprefixed recognised symbol"
    first = leading_factor(symbol)
    reasons = [] if first in PREFIX_TAKING else [f"{first} takes no SI prefixes"]
    for prefix in PRINTED_PREFIXES:
        for joined in dict.fromkeys((prefix + symbol, prefix + first)):
            if joined in recognised:
                reasons.append(f"{prefix} + {first} reads as {joined}")
    return ("x", "; ".join(reasons)) if reasons else (symbol, None)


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
    if category.view and category.view[0] != category.first_view:
        problems.append(f"the view does not begin with {category.first_view!r}")
    sizes = {u.name: u.size for u in units}
    shown = [(n, sizes[n]) for n in category.view if n in sizes]
    for i, (a, size_a) in enumerate(shown):
        for b, size_b in shown[i + 1:]:
            if abs(size_a - size_b) < SAME_FACTOR * max(size_a, size_b):
                problems.append(f"the view shows {a!r} and {b!r}, the same factor")
    if problems:
        raise SystemExit(f"{category.caption}: " + "; ".join(problems))


def ordered(units):
    return sorted(units, key=lambda u: u.name.casefold())


def catalogue_lines(category, recognised):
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
        SYMBOL_POLICY,
        "A separator line that begins with $ ends the list (at most 101 units are read);"
        " any other separator line is ignored.",
        "Written by tools/make_catalogues.py from tools/units_catalogue.py: change a unit"
        " there and run the script again.",
    ]
    for k, unit in enumerate(units):
        lines += [
            label("Name") + unit.name,
            label("Plural") + unit.plural,
            label("Symbol") + kept_symbol(unit, recognised)[0],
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
    args = sys.argv[1:]
    list_symbols = "--symbols" in args
    args = [a for a in args if a != "--symbols"]
    folder = Path(args[0]) if args else Path(__file__).parent.parent / "data"
    recognised = recognised_symbols()
    for category in CATEGORIES:
        check(category)
    for category in CATEGORIES:
        write(folder / f"{category.word}.txt", catalogue_lines(category, recognised))
        write(folder / f"view_{category.word}.txt", view_lines(category))
        print(f"{category.word:13} {len(category.units):3} units")
        if list_symbols:
            for unit in ordered(category.units):
                symbol, why = kept_symbol(unit, recognised)
                if unit.symbol and why:
                    print(f"    {unit.symbol} ({unit.name}) -> x: {why}")


if __name__ == "__main__":
    main()
