#!/usr/bin/env python3
"""Writes Zorvik's 24 data files from the unit definitions in units_catalogue.py.

    python3 tools/make_catalogues.py [--symbols] [DATA_FOLDER [POLICY_FILE]]

For each category: WORD.txt, the unit catalogue (six header lines, then six-line
records: name, plural, symbol, factor, definition, separator; values begin at column
30; UTF-8 with byte-order mark, CR LF), and view_WORD.txt, the 13 default selections,
into DATA_FOLDER (default: data/ beside tools/). Units are listed alphabetically by
name, letter case ignored. A factor is how many of the unit make one base unit: the
double nearest to the exact value, written in the shortest text that reads back as that
double (never more than 17 significant digits). A symbol is written only where the
symbol policy (SYMBOL_POLICY, kept_symbol) allows it, "x" otherwise; --symbols lists
every symbol written as "x" and why. POLICY_FILE (default:
tests/data/catalogue_policy.txt) receives the policy's data, which the data test checks
the shipped catalogues against. The script stops with a message if a definition breaks
a rule.
"""

import re
import sys
from decimal import Decimal, localcontext
from fractions import Fraction
from pathlib import Path

from units_catalogue import (ACCEPTED_CLASHES, CATEGORIES, NOT_PREFIXED, OTHER_SYMBOLS,
                             PREFIX_TAKING, PRINTED_PREFIXES)

LABEL_WIDTH = 29
MAX_UNITS = 101
ROWS = 13
BOM = "\ufeff"
# Two default rows whose factors differ by less than this, relatively, show the same
# leading digits most of the time and tell the reader nothing new.
SAME_FACTOR = 1e-3
# Significant digits of the decimal after "≈": an exact fraction without a finite decimal,
# and a value that rests on pi or a measured constant.
ROUNDED_EXACT = 6
ROUNDED_MEASURED = 12
# What a value that is not exact must name in its definition: what it rests on.
RESTS_ON = re.compile(r"\bpi\b|CODATA 2022|\bmeasured\b")
POLICY_FILE = Path(__file__).parent.parent / "tests" / "data" / "catalogue_policy.txt"

# The symbol policy as the catalogue header and the README state it.
SYMBOL_POLICY = (
    "Symbol x means none; the results then show the power of ten (e+3) instead of an SI"
    " prefix. A unit keeps its symbol only when (1) it is the recognised symbol (SI"
    " Brochure, NIST SP 811, IAU); (2) the unit is not itself prefixed or a power, and in a"
    " compound the first factor is neither; (3) SI prefixes are used with it in practice,"
    " above and below 1 (SI units and compounds led by them, and accepted units such as L,"
    " eV, Wh, cal, bar, Torr, Gal, b, dyn, gf, Da; not customary units, au, ly, pc, the"
    f" year a, min, h, d, nor {', '.join(NOT_PREFIXED)}); (4) no prefix the results print"
    f" ({' '.join(PRINTED_PREFIXES)}) turns it into another recognised symbol (t -> ct,"
    " at -> kat, mi -> nmi, in -> min, h -> ch, d -> cd, a -> Pa). Accepted clash: "
    + "; ".join(ACCEPTED_CLASHES.values()) + ". Reason: the results join an SI prefix to"
    " every kept symbol, so any other symbol would print a reading that names a different"
    " unit or none.")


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


def exact_value(expression: str) -> Fraction:
    """The exact value of a definition such as "43560 × (1200/3937)²": decimal numbers
    (an exponent allowed), × and / from left to right, parentheses, the powers ², ³, ⁴."""
    tokens = re.findall(r"\d+(?:\.\d+)?(?:e[+-]?\d+)?|[×/()²³⁴]|\S", expression)
    powers = {"²": 2, "³": 3, "⁴": 4}
    position = 0

    def take(expected=None):
        nonlocal position
        if position == len(tokens) or (expected and tokens[position] != expected):
            raise SystemExit(f"definition {expression!r}: expected {expected or 'more'}")
        position += 1
        return tokens[position - 1]

    def factor():
        token = take()
        if token == "(":
            value = product()
            take(")")
        elif token[0].isdigit():
            value = Fraction(Decimal(token))
        else:
            raise SystemExit(f"definition {expression!r}: unexpected {token!r}")
        while position < len(tokens) and tokens[position] in powers:
            value **= powers[take()]
        return value

    def product():
        value = factor()
        while position < len(tokens) and tokens[position] in "×/":
            value = value * factor() if take() == "×" else value / factor()
        return value

    value = product()
    if position != len(tokens):
        raise SystemExit(f"definition {expression!r}: unexpected {tokens[position]!r}")
    return value


def definition(unit, base_symbol) -> str:
    """Record line 5: the unit's size in base units and what it rests on. An exact value
    with a finite decimal: "= 0.3048 m exactly"; without one, its definition and a rounded
    decimal: "= 101325/760 Pa exactly ≈ 133.322 Pa"; a value that rests on pi or a
    measured constant: "≈" and 12 significant digits, the note naming what it rests on."""
    if not unit.exact:
        relation = f"≈ {decimal_text(unit.size, ROUNDED_MEASURED)} {base_symbol}"
    elif unit.exactly is None:
        relation = f"= {decimal_text(unit.size, 60)} {base_symbol} exactly"
    else:
        # Rounded to ROUNDED_EXACT digits, but never within the whole number.
        digits = max(ROUNDED_EXACT, len(str(int(unit.size))))
        relation = (f"= {unit.exactly} {base_symbol} exactly"
                    f" ≈ {decimal_text(unit.size, digits)} {base_symbol}")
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
    if symbol in NOT_PREFIXED:
        reasons.append(NOT_PREFIXED[symbol])
    for prefix in PRINTED_PREFIXES:
        for joined in dict.fromkeys((prefix + symbol, prefix + first)):
            if joined in recognised and joined not in ACCEPTED_CLASHES:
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
        if not unit.exact:
            if unit.exactly is not None:
                problems.append(f"{unit.name}: not exact, yet an exact definition")
            if not RESTS_ON.search(unit.note):
                problems.append(f"{unit.name}: not exact, and the note does not say what it"
                                " rests on (pi, CODATA 2022, measured)")
        elif "CODATA" in unit.note:
            problems.append(f"{unit.name}: exact, yet the note names CODATA")
        elif unit.exactly is None and not terminates(unit.size):
            problems.append(f"{unit.name}: exact without a finite decimal; give its"
                            " definition (exactly=)")
        elif unit.exactly is not None and terminates(unit.size):
            problems.append(f"{unit.name}: has a finite decimal; drop exactly=")
        elif unit.exactly is not None and exact_value(unit.exactly) != unit.size:
            problems.append(f"{unit.name}: {unit.exactly} is not its size")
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
                problems.append(f"the view shows {a!r} and {b!r}, factors within"
                                f" {SAME_FACTOR:g} of each other")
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


def policy_lines(recognised):
    """The policy's data for the data test: one entry a line, a key, a tab, the value and,
    for a clash or a compound, a tab and the reason."""
    lines = [
        "# The symbol policy of the catalogues and the rule of the first-run selections.",
        "# Written by tools/make_catalogues.py; the data test checks data/ against it.",
        "# One entry a line: key, tab, value (then tab, reason for a clash or a compound).",
        f"policy\t{SYMBOL_POLICY}",
        f"same-factor\t{SAME_FACTOR!r}",
    ]
    lines += [f"printed-prefix\t{p}" for p in PRINTED_PREFIXES]
    lines += [f"prefix-taking\t{s}" for s in sorted(PREFIX_TAKING)]
    lines += [f"recognised\t{s}" for s in sorted(recognised)]
    lines += [f"accepted-clash\t{s}\t{why}" for s, why in ACCEPTED_CLASHES.items()]
    lines += [f"not-prefixed\t{s}\t{why}" for s, why in NOT_PREFIXED.items()]
    return lines


def write(path, lines):
    path.write_bytes((BOM + "".join(line + "\r\n" for line in lines)).encode("utf-8"))


def main():
    args = sys.argv[1:]
    list_symbols = "--symbols" in args
    args = [a for a in args if a != "--symbols"]
    if len(args) > 2:
        raise SystemExit(__doc__)
    folder = Path(args[0]) if args else Path(__file__).parent.parent / "data"
    policy_file = Path(args[1]) if len(args) > 1 else POLICY_FILE
    recognised = recognised_symbols()
    for category in CATEGORIES:
        check(category)
    policy_file.write_text("".join(line + "\n" for line in policy_lines(recognised)),
                           encoding="utf-8")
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
