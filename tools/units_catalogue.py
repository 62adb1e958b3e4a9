"""Zorvik's unit definitions: every unit of the twelve categories, defined exactly.

Each unit is given by its size in the category's base unit as an exact fraction,
taken from its official definition. make_catalogues.py writes the data/ files from
this table; check_with_gnu_units.py compares every factor with GNU units. Fix a
definition here and regenerate; never edit a factor in data/ by hand.

A unit's symbol is its recognised symbol (SI Brochure, NIST SP 811, IAU) or None where
it has none or where the symbol carries an SI prefix itself (km, kg, kWh, km/h). Whether
the catalogue keeps it or holds "x" is decided by make_catalogues.py under the symbol
policy: the results join an SI prefix to every kept symbol, so a symbol is kept only
where that prefixed reading is true and in use. PREFIX_TAKING and OTHER_SYMBOLS below
are the policy's data.
"""

from fractions import Fraction as Fr
from decimal import Decimal


def D(text):
    """An exact decimal number."""
    return Fr(Decimal(text))


# Pi to 50 decimals: far beyond what a double can tell apart.
PI = D("3.14159265358979323846264338327950288419716939937510")

# Exact by definition.
FT = D("0.3048")                 # international foot, 1959
IN = D("0.0254")                 # international inch, 1959
YD = D("0.9144")                 # international yard, 1959
MI = 5280 * FT                   # statute mile
SURVEY_FT = Fr(1200, 3937)       # US survey foot (retired 2022, still in land records)
NMI = Fr(1852)                   # international nautical mile
PIED_DU_ROI = 144 / D("443.296")  # French royal foot, law of 1799: 1 m = 443.296 lignes
DIDOT_POINT = PIED_DU_ROI / 864  # 1/72 French inch = 1/2659.776 m
LB = D("0.45359237")             # avoirdupois pound, 1959
GRAIN = LB / 7000
G_N = D("9.80665")               # standard acceleration of gravity
LBF = LB * G_N
KGF = G_N
C = Fr(299792458)                # speed of light in vacuum
EV = D("1.602176634e-19")        # electronvolt, SI 2019
AU = Fr(149597870700)            # astronomical unit, IAU 2012
PARSEC = AU * 648000 / PI        # IAU 2015
DAY = Fr(86400)
JULIAN_YEAR = D("365.25") * DAY
GREGORIAN_YEAR = D("365.2425") * DAY
LIGHT_YEAR = C * JULIAN_YEAR
LITER = Fr(1, 1000)
GAL_US = 231 * IN**3
GAL_IMP = D("4.54609") * LITER
FLOZ_US = GAL_US / 128
FLOZ_IMP = GAL_IMP / 160
BU_US = D("2150.42") * IN**3
CAL_TH = D("4.184")
CAL_IT = D("4.1868")
BTU_IT = CAL_IT * LB * 1000 / D("1.8")   # cal_IT per gram per kelvin, in lb and °F
BTU_TH = CAL_TH * LB * 1000 / D("1.8")
HP = 550 * FT * LBF              # mechanical horsepower
ATM = Fr(101325)
HG = D("13595.1") * G_N          # conventional mercury column, pascals per meter
WATER = 1000 * G_N               # conventional water column, pascals per meter

# CODATA 2022 recommended values (measured, not exact), as published with their standard
# uncertainty in the last digits; the definition texts quote them.
DALTON = D("1.66053906892e-27")          # m_u, 1.66053906892(52) x 10^-27 kg
M_E = D("9.1093837139e-31")              # 9.1093837139(28) x 10^-31 kg
M_P = D("1.67262192595e-27")             # 1.67262192595(52) x 10^-27 kg
HARTREE = D("4.3597447222060e-18")       # E_h, 4.3597447222060(48) x 10^-18 J
RYDBERG = D("2.1798723611030e-18")       # R_inf h c, 2.1798723611030(24) x 10^-18 J
BOHR = D("5.29177210544e-11")            # a_0, 5.29177210544(82) x 10^-11 m
AU_TIME = D("2.4188843265864e-17")       # hbar/E_h, 2.4188843265864(26) x 10^-17 s
AU_VELOCITY = D("2.18769126216e6")       # a_0 E_h/hbar, 2.18769126216(34) x 10^6 m/s
AU_FORCE = D("8.2387235038e-8")          # E_h/a_0, 8.2387235038(13) x 10^-8 N
NEWTON_G = D("6.67430e-11")              # G, 6.67430(15) x 10^-11 m^3 kg^-1 s^-2
PLANCK_LENGTH = D("1.616255e-35")        # 1.616255(18) x 10^-35 m
PLANCK_MASS = D("2.176434e-8")           # 2.176434(24) x 10^-8 kg
PLANCK_TIME = D("5.391247e-44")          # 5.391247(60) x 10^-44 s


# The symbols that SI prefixes are joined to in practice, above and below 1: the SI units
# and the accepted or CGS units that take prefixes. A catalogue keeps a symbol only when
# its first factor (the symbol itself, or the part before "/", "·" or a blank) is one of
# these; customary units (in, ft, lb, psi, Btu, bbl), au, ly, pc, the year a, min, h
# and d take none.
PREFIX_TAKING = {"m", "s", "g", "N", "J", "W", "Pa", "L", "eV", "Wh", "cal", "erg", "bar",
                 "Torr", "Gal", "b", "dyn", "gf", "Da"}

# The prefix symbols that the results print, micro as U+03BC.
PRINTED_PREFIXES = ["Y", "Z", "E", "P", "T", "G", "M", "k", "c", "m", "\u03bc", "n", "p",
                    "f", "a", "z", "y"]

# Recognised symbols of units outside the catalogues, or of catalogue units listed
# without a symbol, that a prefix must not produce (k + at = kat, c + d = cd). Together
# with every symbol of the catalogues they are the symbols a prefixed reading is checked
# against.
OTHER_SYMBOLS = {
    # SI base and derived units, and units accepted for use with the SI
    "A", "K", "mol", "cd", "rad", "sr", "Hz", "C", "V", "F", "Ω", "S", "Wb", "T", "H", "lm",
    "lx", "Bq", "Gy", "Sv", "kat", "°C", "ha", "u", "Np", "B", "dB", "°", "au", "l", "c",
    # CGS and other non-SI units
    "G", "Gs", "Oe", "Mx", "Gi", "P", "St", "ph", "sb", "R", "Ci", "rem", "rd", "γ", "Jy",
    # customary and trade units
    "mi", "nmi", "NM", "min", "h", "d", "yr", "ch", "ft", "in", "yd", "mil", "cmil", "ct",
    "t", "lb", "oz", "gr", "dr", "st", "cwt", "kip", "ksi", "psi", "atm", "at", "mph", "kn",
    "kt", "gal", "qt", "pt", "bbl", "bu", "pk", "gi", "cup", "tbsp", "tsp", "cc", "Btu",
    "therm", "thm", "Dth", "quad", "hp", "PS", "cal", "Cal", "VA", "var", "rpm",
    "tce", "toe", "slug", "pdl", "lbf", "ozf", "kp", "sn", "Ba", "Å", "ly", "pc", "a",
}

# Prefixed readings that name another unit and are accepted all the same, with the reason
# the catalogues and the README give. The gauss is G in the SI Brochure, but NIST SP 811
# also gives Gs, which is what the gigasecond prints.
ACCEPTED_CLASHES = {
    "Gs": "the second keeps s because ms, \u03bcs and ns are essential, although Gs is"
          " also the CGS gauss (NIST SP 811)",
}

# Compound symbols led by a prefix-taking symbol that nobody prefixes as a whole: they
# break rule (3) although their first factor takes prefixes.
NOT_PREFIXED = {
    "L·atm": "nobody writes kL·atm or mL·atm",
}


class Unit:
    def __init__(self, name, plural, symbol, size, note, gnu=None, exact=True, exactly=None):
        self.name = name          # singular, as the selectors list it
        self.plural = plural
        self.symbol = symbol      # None: the catalogue holds "x"
        self.size = Fr(size)      # one of this unit, in base units
        self.note = note          # how the unit is defined (record line 5); for a value that
                                  # is not exact, what it rests on (pi, CODATA, measured)
        self.gnu = gnu            # the same unit as a GNU units expression, for checking
        self.exact = exact        # False where the value rests on pi or a measured value
        self.exactly = exactly    # an exact value without a finite decimal: its definition in
                                  # base units ("101325/760"), which must equal size


class Category:
    def __init__(self, caption, word, quantity, base_symbol, units, view, most_used=None):
        self.caption = caption    # as the window's button shows it
        self.word = word          # file names: WORD.txt and view_WORD.txt
        self.quantity = quantity
        self.base_symbol = base_symbol
        self.units = units
        self.view = view          # names of the 13 default units, the most common first
        self.first_view = most_used or units[0].name  # the view's first unit


U = Unit

DISTANCE = Category("Distance", "DISTANCE", "length", "m", [
    U("meter", "meters", "m", 1, "SI base unit", "m"),
    U("angstrom", "angstroms", "Å", D("1e-10"), "1 Å = 10^-10 m", "angstrom"),
    U("astronomical unit", "astronomical units", "au", AU, "IAU 2012 Resolution B2", "au"),
    U("Bohr radius", "Bohr radii", None, BOHR,
      "a_0 = 5.29177210544(82) x 10^-11 m, CODATA 2022", "bohrradius", exact=False),
    U("cable (international)", "cables (international)", None, NMI / 10,
      "1/10 nautical mile", "0.1 nmi"),
    U("centimeter", "centimeters", None, Fr(1, 100), "10^-2 m", "cm"),
    U("chain", "chains", "ch", 66 * FT, "66 ft (Gunter's chain)", "66 ft"),
    U("cicero", "ciceros", None, 12 * DIDOT_POINT, "12 Didot points", "12 olddidotpoint",
      exactly="12/2659.776"),
    U("Didot point", "Didot points", None, DIDOT_POINT,
      "1/72 French royal inch; the pied du roi is 144/443.296 m (French law of 1799)",
      "olddidotpoint", exactly="1/2659.776"),
    U("decimeter", "decimeters", None, Fr(1, 10), "10^-1 m", "dm"),
    U("fathom", "fathoms", "ftm", 6 * FT, "6 ft", "6 ft"),
    U("fermi", "fermis", None, D("1e-15"), "1 femtometer", "fermi"),
    U("foot (international)", "feet (international)", "ft", FT, "international foot, 1959",
      "ft"),
    U("foot (US survey)", "feet (US survey)", None, SURVEY_FT,
      "US survey foot (retired 2022, still in land records)", "surveyfoot",
      exactly="1200/3937"),
    U("furlong", "furlongs", "fur", 660 * FT, "660 ft = 1/8 statute mile", "660 ft"),
    U("hand", "hands", None, 4 * IN, "4 in", "hand"),
    U("inch", "inches", "in", IN, "international inch, 1959", "inch"),
    U("kiloparsec", "kiloparsecs", None, PARSEC * 1000, "10^3 pc = 648000/pi x 10^3 au",
      "kiloparsec", exact=False),
    U("kilometer", "kilometers", None, 1000, "10^3 m", "km"),
    U("league (land)", "leagues (land)", None, 3 * MI, "3 statute miles", "3 mile"),
    U("league (nautical)", "leagues (nautical)", None, 3 * NMI, "3 nautical miles", "3 nmi"),
    U("light-second", "light-seconds", None, C, "distance light travels in 1 s (c x 1 s)",
      "lightsecond"),
    U("light-year", "light-years", "ly", LIGHT_YEAR,
      "Julian year (365.25 d) times c = 299792458 m/s (IAU)", "lightyear"),
    U("link", "links", "li", FT * Fr(66, 100), "1/100 chain = 0.66 ft", "0.66 ft"),
    U("megaparsec", "megaparsecs", None, PARSEC * 10**6, "10^6 pc = 648000/pi x 10^6 au", "megaparsec",
      exact=False),
    U("microinch", "microinches", None, IN / 10**6, "10^-6 in", "microinch"),
    U("micrometer (micron)", "micrometers (microns)", None, D("1e-6"), "10^-6 m", "micron"),
    U("mil (thou)", "mils (thou)", "mil", IN / 1000, "1/1000 in", "mil"),
    U("mile (statute)", "miles (statute)", "mi", MI, "5280 ft, international mile", "mile"),
    U("mile (US survey)", "miles (US survey)", None, 5280 * SURVEY_FT,
      "5280 US survey ft", "surveymile", exactly="6336000/3937"),
    U("millimeter", "millimeters", None, Fr(1, 1000), "10^-3 m", "mm"),
    U("nanometer", "nanometers", None, D("1e-9"), "10^-9 m", "nm"),
    U("nautical mile", "nautical miles", "nmi", NMI, "international nautical mile, 1929",
      "nmi"),
    U("parsec", "parsecs", "pc", PARSEC, "648000/pi au (IAU 2015 Resolution B2)", "parsec",
      exact=False),
    U("pica (desktop publishing)", "picas (desktop publishing)", None, IN / 6,
      "1/6 in = 12 points", "in/6", exactly="0.0254/6"),
    U("picometer", "picometers", None, D("1e-12"), "10^-12 m", "pm"),
    U("point (desktop publishing)", "points (desktop publishing)", "pt", IN / 72,
      "1/72 in (PostScript point)", "postscriptpoint", exactly="0.0254/72"),
    U("Planck length", "Planck lengths", None, PLANCK_LENGTH,
      "l_P = 1.616255(18) x 10^-35 m, CODATA 2022", "plancklength", exact=False),
    U("point (printer's)", "points (printer's)", None, D("0.013837") * IN,
      "0.013837 in (American printer's point)", "0.013837 in"),
    U("rack unit", "rack units", "U", D("1.75") * IN, "1.75 in (EIA-310, IEC 60297)", "U"),
    U("rod", "rods", "rd", D("16.5") * FT, "16.5 ft (pole, perch)", "16.5 ft"),
    U("Scandinavian mile", "Scandinavian miles", None, 10000, "10 km (Norway, Sweden)",
      "10 km"),
    U("twip", "twips", None, IN / 1440, "1/20 point = 1/1440 in", "twip",
      exactly="0.0254/1440"),
    U("yard", "yards", "yd", YD, "international yard, 1959", "yard"),
], ["meter", "kilometer", "centimeter", "millimeter", "mile (statute)", "yard", "foot (international)",
    "inch", "nautical mile", "micrometer (micron)", "nanometer", "light-year",
    "astronomical unit"])

TIME = Category("Time", "TIME", "time", "s", [
    U("second", "seconds", "s", 1, "SI base unit", "s"),
    U("atomic unit of time", "atomic units of time", None, AU_TIME,
      "hbar/E_h = 2.4188843265864(26) x 10^-17 s, CODATA 2022", "atomictime", exact=False),
    U("century", "centuries", None, 100 * GREGORIAN_YEAR, "100 Gregorian years",
      "100 gregorianyear"),
    U("day", "days", "d", DAY, "86400 s", "day"),
    U("day (sidereal)", "days (sidereal)", None, 86400 / D("1.002737909350795"),
      "86400 s / 1.002737909350795, the measured ratio of mean solar to mean sidereal time"
      " (IERS Conventions)", "siderealday", exact=False),
    U("decade", "decades", None, 10 * GREGORIAN_YEAR, "10 Gregorian years",
      "10 gregorianyear"),
    U("femtosecond", "femtoseconds", None, D("1e-15"), "10^-15 s", "femtosecond"),
    U("fortnight", "fortnights", None, 14 * DAY, "14 days", "fortnight"),
    U("hour", "hours", "h", 3600, "3600 s", "hour"),
    U("microsecond", "microseconds", None, D("1e-6"), "10^-6 s", "microsecond"),
    U("millennium", "millennia", None, 1000 * GREGORIAN_YEAR, "1000 Gregorian years",
      "1000 gregorianyear"),
    U("millisecond", "milliseconds", None, D("1e-3"), "10^-3 s", "millisecond"),
    U("minute", "minutes", "min", 60, "60 s", "minute"),
    U("month (mean Gregorian)", "months (mean Gregorian)", None, GREGORIAN_YEAR / 12,
      "1/12 Gregorian year = 30.436875 d", "gregorianyear/12"),
    U("month (synodic)", "months (synodic)", None, D("29.530588853") * DAY,
      "mean lunation, 29.530588853 d (measured, epoch J2000.0)", "synodicmonth", exact=False),
    U("picosecond", "picoseconds", None, D("1e-12"), "10^-12 s", "picosecond"),
    U("Planck time", "Planck times", None, PLANCK_TIME,
      "t_P = 5.391247(60) x 10^-44 s, CODATA 2022", "plancktime", exact=False),
    U("nanosecond", "nanoseconds", None, D("1e-9"), "10^-9 s", "nanosecond"),
    U("shake", "shakes", None, D("1e-8"), "10^-8 s (nuclear physics)", "shake"),
    U("svedberg", "svedbergs", "S", D("1e-13"), "10^-13 s (sedimentation)", "svedberg"),
    U("week", "weeks", None, 7 * DAY, "7 days", "week"),
    U("year (common)", "years (common)", None, 365 * DAY, "365 days", "commonyear"),
    U("year (Gregorian)", "years (Gregorian)", None, GREGORIAN_YEAR,
      "mean Gregorian year, 365.2425 d", "gregorianyear"),
    U("year (Julian)", "years (Julian)", "a", JULIAN_YEAR, "365.25 d (IAU annum)",
      "julianyear"),
    U("year (leap)", "years (leap)", None, 366 * DAY, "366 days", "leapyear"),
    U("year (sidereal)", "years (sidereal)", None, D("365.256363004") * DAY,
      "365.256363004 d (measured, epoch J2000.0)", "siderealyear", exact=False),
    U("year (tropical)", "years (tropical)", None, D("365.24219") * DAY,
      "mean tropical year, 365.24219 d (measured, epoch J2000.0)", "tropicalyear",
      exact=False),
], ["second", "minute", "hour", "day", "week", "month (mean Gregorian)",
    "year (Gregorian)", "millisecond", "microsecond", "nanosecond", "decade", "century",
    "fortnight"])

VELOCITY = Category("Velocity", "VELOCITY", "speed", "m/s", [
    U("meter per second", "meters per second", "m/s", 1, "SI coherent unit", "m/s"),
    U("atomic unit of velocity", "atomic units of velocity", None, AU_VELOCITY,
      "a_0 E_h/hbar = alpha c = 2.18769126216(34) x 10^6 m/s, CODATA 2022", "atomicvelocity",
      exact=False),
    U("centimeter per second", "centimeters per second", None, Fr(1, 100), "CGS unit",
      "cm/s"),
    U("foot per hour", "feet per hour", "ft/h", FT / 3600, "1 ft each hour", "ft/hr",
      exactly="0.3048/3600"),
    U("foot per minute", "feet per minute", "ft/min", FT / 60, "0.3048 m / 60 s",
      "ft/min"),
    U("foot per second", "feet per second", "ft/s", FT, "0.3048 m/s", "ft/s"),
    U("inch per hour", "inches per hour", "in/h", IN / 3600, "1 in each hour",
      "in/hr", exactly="0.0254/3600"),
    U("inch per minute", "inches per minute", "in/min", IN / 60, "1 in each minute (feed rates)",
      "in/min", exactly="0.0254/60"),
    U("inch per second", "inches per second", "in/s", IN, "0.0254 m/s", "in/s"),
    U("kilometer per hour", "kilometers per hour", None, Fr(1000, 3600), "1 km each hour",
      "km/hr", exactly="1000/3600"),
    U("kilometer per second", "kilometers per second", None, 1000, "1000 m/s", "km/s"),
    U("knot", "knots", "kn", NMI / 3600, "1 nautical mile per hour",
      "knot", exactly="1852/3600"),
    U("meter per hour", "meters per hour", "m/h", Fr(1, 3600), "1 m each hour", "m/hr",
      exactly="1/3600"),
    U("meter per minute", "meters per minute", "m/min", Fr(1, 60), "1 m each minute",
      "m/min", exactly="1/60"),
    U("mile per hour", "miles per hour", "mi/h", MI / 3600, "1609.344 m / 3600 s", "mph"),
    U("mile per second", "miles per second", "mi/s", MI, "1609.344 m/s", "mi/s"),
    U("millimeter per second", "millimeters per second", None, Fr(1, 1000), "10^-3 m/s",
      "mm/s"),
    U("millimeter per hour", "millimeters per hour", None, Fr(1, 1000 * 3600),
      "1 mm each hour (rainfall)", "mm/hr",
      exactly="0.001/3600"),
    U("speed of light", "speeds of light", None, C, "c = 299792458 m/s exactly",
      "c"),
], ["meter per second", "kilometer per hour", "mile per hour", "knot", "foot per second",
    "kilometer per second", "foot per minute", "inch per second", "meter per minute",
    "centimeter per second", "speed of light", "millimeter per second", "millimeter per hour"])

ACCELERATION = Category("Acceleration", "ACCELERATION", "acceleration", "m/s²", [
    U("meter per second squared", "meters per second squared", "m/s²", 1,
      "SI coherent unit", "m/s^2"),
    U("centimeter per second squared", "centimeters per second squared", None,
      Fr(1, 100), "CGS unit, equal to the gal", "cm/s^2"),
    U("foot per second squared", "feet per second squared", "ft/s²", FT,
      "0.3048 m/s²", "ft/s^2"),
    U("gal (galileo)", "gals (galileo)", "Gal", Fr(1, 100), "1 cm/s² (geodesy, geophysics)",
      "galileo"),
    U("inch per second squared", "inches per second squared", "in/s²", IN,
      "0.0254 m/s²", "in/s^2"),
    U("kilometer per hour squared", "kilometers per hour squared", None, Fr(1000, 3600**2),
      "1 km/h gained each hour", "km/hr^2", exactly="1000/3600²"),
    U("kilometer per hour per second", "kilometers per hour per second", None,
      Fr(1000, 3600), "1 km/h gained each second", "km/hr/s", exactly="1000/3600"),
    U("kilometer per second squared", "kilometers per second squared", None, 1000,
      "1000 m/s²", "km/s^2"),
    U("knot per second", "knots per second", "kn/s", NMI / 3600,
      "1 knot gained each second", "knot/s", exactly="1852/3600"),
    U("microgal (galileo)", "microgals (galileo)", None, D("1e-8"), "10^-6 Gal (gravimetry)",
      "microgalileo"),
    U("mile per hour per second", "miles per hour per second", "mi/(h·s)", MI / 3600,
      "(1609.344/3600) m/s²", "mph/s"),
    U("milligal (galileo)", "milligals (galileo)", None, D("1e-5"), "10^-3 Gal (gravimetry)",
      "milligalileo"),
    U("millimeter per second squared", "millimeters per second squared", None,
      Fr(1, 1000), "10^-3 m/s² (vibration)", "mm/s^2"),
    U("standard gravity", "standard gravities", None, G_N,
      "g_n = 9.80665 m/s² (3rd CGPM, 1901)", "gravity"),
    U("yard per second squared", "yards per second squared", "yd/s²", YD,
      "0.9144 m/s²", "yd/s^2"),
], ["meter per second squared", "standard gravity", "foot per second squared",
    "kilometer per hour per second", "mile per hour per second",
    "centimeter per second squared", "inch per second squared", "knot per second",
    "milligal (galileo)", "millimeter per second squared", "yard per second squared",
    "kilometer per second squared", "microgal (galileo)"])

MASS = Category("Mass", "MASS", "mass", "kg", [
    U("kilogram", "kilograms", None, 1, "SI base unit", "kg"),
    U("carat (metric)", "carats (metric)", "ct", D("0.0002"), "200 mg", "carat"),
    U("dalton (atomic mass unit)", "daltons (atomic mass units)", "Da", DALTON,
      "unified atomic mass unit m_u = 1.66053906892(52) x 10^-27 kg, CODATA 2022", "u",
      exact=False),
    U("dram (apothecaries')", "drams (apothecaries')", None, 60 * GRAIN, "60 grains",
      "apdram"),
    U("dram (avoirdupois)", "drams (avoirdupois)", "dr", LB / 256, "1/256 lb",
      "dram"),
    U("Earth mass", "Earth masses", None, D("3.986004e14") / NEWTON_G,
      "GM = 3.986004 x 10^14 m³/s² (IAU 2015 nominal) / G = 6.67430(15) x 10^-11"
      " m³/(kg·s²) (CODATA 2022)", "earthmass", exact=False),
    U("electron mass", "electron masses", None, M_E,
      "m_e = 9.1093837139(28) x 10^-31 kg, CODATA 2022", "electronmass", exact=False),
    U("electronvolt per c squared", "electronvolts per c squared", "eV/c²", EV / C**2,
      "1 eV / c²", "eV/c^2",
      exactly="1.602176634e-19/299792458²"),
    U("grain", "grains", "gr", GRAIN, "1/7000 lb = 64.79891 mg", "grain"),
    U("gram", "grams", "g", Fr(1, 1000), "10^-3 kg", "g"),
    U("hectogram", "hectograms", None, Fr(1, 10), "10^-1 kg = 100 g", "hectogram"),
    U("hundredweight (long)", "hundredweights (long)", None, 112 * LB, "112 lb",
      "brhundredweight"),
    U("hundredweight (short)", "hundredweights (short)", None, 100 * LB, "100 lb",
      "shorthundredweight"),
    U("ton (long)", "tons (long)", None, 2240 * LB, "2240 lb (imperial ton)", "longton"),
    U("kilotonne", "kilotonnes", None, 10**6, "10^3 t = 10^6 kg", "kilotonne"),
    U("megatonne", "megatonnes", None, 10**9, "10^6 t = 10^9 kg", "megatonne"),
    U("microgram", "micrograms", None, D("1e-9"), "10^-9 kg", "microgram"),
    U("milligram", "milligrams", None, D("1e-6"), "10^-6 kg", "mg"),
    U("nanogram", "nanograms", None, D("1e-12"), "10^-12 kg", "nanogram"),
    U("ounce (avoirdupois)", "ounces (avoirdupois)", "oz", LB / 16, "1/16 lb", "ounce"),
    U("ounce (troy)", "ounces (troy)", "oz t", 480 * GRAIN,
      "480 grains, equal to the apothecaries' ounce", "troyounce"),
    U("pennyweight", "pennyweights", "dwt", 24 * GRAIN, "24 grains", "pennyweight"),
    U("pound (avoirdupois)", "pounds (avoirdupois)", "lb", LB, "0.45359237 kg, 1959",
      "lb"),
    U("pound (troy)", "pounds (troy)", None, 5760 * GRAIN,
      "5760 grains, equal to the apothecaries' pound", "troypound"),
    U("Planck mass", "Planck masses", None, PLANCK_MASS,
      "m_P = 2.176434(24) x 10^-8 kg, CODATA 2022", "planckmass", exact=False),
    U("proton mass", "proton masses", None, M_P,
      "m_p = 1.67262192595(52) x 10^-27 kg, CODATA 2022", "protonmass", exact=False),
    U("quintal", "quintals", None, 100, "100 kg", "quintal"),
    U("scruple (apothecaries')", "scruples (apothecaries')", None, 20 * GRAIN,
      "20 grains", "scruple"),
    U("ton (short)", "tons (short)", None, 2000 * LB, "2000 lb (US ton)", "shortton"),
    U("slug", "slugs", None, LBF / FT, "1 lbf·s²/ft", "slug",
      exactly="4.4482216152605/0.3048"),
    U("solar mass", "solar masses", None, D("1.3271244e20") / NEWTON_G,
      "GM = 1.3271244 x 10^20 m³/s² (IAU 2015 nominal) / G = 6.67430(15) x 10^-11"
      " m³/(kg·s²) (CODATA 2022)", "sunmass", exact=False),
    U("stone", "stone", "st", 14 * LB, "14 lb", "stone"),
    U("tola", "tolas", None, 180 * GRAIN, "180 grains (South Asia)", "180 grain"),
    U("tonne (metric ton)", "tonnes (metric tons)", "t", 1000, "1000 kg", "tonne"),
], ["kilogram", "gram", "pound (avoirdupois)", "ounce (avoirdupois)", "tonne (metric ton)",
    "milligram", "microgram", "stone", "ton (short)", "ton (long)", "ounce (troy)",
    "carat (metric)", "grain"])

ENERGY = Category("Energy", "ENERGY", "energy, work and heat", "J", [
    U("joule", "joules", "J", 1, "SI coherent unit, N·m", "J"),
    U("barrel of oil equivalent", "barrels of oil equivalent", None, 5800000 * BTU_IT,
      "5.8 x 10^6 Btu (IT) (US IRS)", "5.8e6 btu"),
    U("British thermal unit (IT)", "British thermal units (IT)", "Btu (IT)", BTU_IT,
      "cal (IT)/(g·K) in lb·°F = 1055.05585262 J", "btu"),
    U("British thermal unit (th)", "British thermal units (th)", "Btu (th)", BTU_TH,
      "cal (th)/(g·K) in lb·°F", "btu_th",
      exactly="4.184 × 453.59237/1.8"),
    U("calorie (15 °C)", "calories (15 °C)", None, D("4.18580"), "4.18580 J (NIST SP 811), from the measured heat capacity of water at 15 °C",
      "calorie_15", exact=False),
    U("calorie (IT)", "calories (IT)", "cal (IT)", CAL_IT,
      "4.1868 J (International Steam Table, 1956)", "calorie_IT"),
    U("calorie (th)", "calories (th)", "cal (th)", CAL_TH, "4.184 J (thermochemical)",
      "calorie_th"),
    U("dekatherm", "dekatherms", "Dth", 10 * D("105480400"), "10 therms (US) = 1.054804 GJ",
      "10 UStherm"),
    U("electronvolt", "electronvolts", "eV", EV, "1.602176634e-19 J (SI 2019)", "eV"),
    U("erg", "ergs", "erg", D("1e-7"), "1 dyn·cm (CGS)", "erg"),
    U("foot pound-force", "foot pounds-force", "ft·lbf", FT * LBF, "0.3048 m x 1 lbf",
      "ft lbf"),
    U("foot poundal", "foot poundals", "ft·pdl", FT * LB * FT, "0.3048 m x 1 pdl",
      "ft poundal"),
    U("gigajoule", "gigajoules", None, 10**9, "10^9 J", "GJ"),
    U("gigawatt hour", "gigawatt hours", None, 3600 * 10**9, "3.6 TJ", "GWh"),
    U("gram of TNT", "grams of TNT", None, 4184, "10^3 cal (th) by convention",
      "1e-6 ton tnt"),  # GNU's tnt is per short ton: its "gram tnt" is 4612 J
    U("hartree", "hartrees", "Eh", HARTREE,
      "atomic unit of energy E_h = 4.3597447222060(48) x 10^-18 J, CODATA 2022", "hartree",
      exact=False),
    U("horsepower hour (mechanical)", "horsepower hours (mechanical)", "hp·h", HP * 3600,
      "550 ft·lbf/s for one hour", "hp hr"),
    U("horsepower hour (metric)", "horsepower hours (metric)", "PS·h", 75 * KGF * 3600,
      "75 kgf·m/s for one hour", "metrichorsepower hr"),
    U("inch pound-force", "inch pounds-force", "in·lbf", IN * LBF, "0.0254 m x 1 lbf",
      "in lbf"),
    U("kilocalorie (IT)", "kilocalories (IT)", None, 1000 * CAL_IT, "1000 cal (IT)",
      "kcal_IT"),
    U("kilocalorie (th, food Calorie)", "kilocalories (th, food Calories)", None,
      1000 * CAL_TH, "1000 cal (th) = 4184 J", "kcal_th"),
    U("kilogram-force meter", "kilogram-force meters", None, KGF, "9.80665 J",
      "kgf m"),
    U("kilojoule", "kilojoules", None, 1000, "10^3 J", "kJ"),
    U("kilowatt hour", "kilowatt hours", None, 3600000, "3.6 MJ", "kWh"),
    U("kiloton of TNT", "kilotons of TNT", None, D("4.184e12"), "10^12 cal (th)",
      "1e3 ton tnt"),
    U("liter atmosphere", "liter atmospheres", "L·atm", ATM * LITER,
      "101.325 J", "liter atm"),
    U("megajoule", "megajoules", None, 10**6, "10^6 J", "MJ"),
    U("megaton of TNT", "megatons of TNT", None, D("4.184e15"), "10^15 cal (th)",
      "1e6 ton tnt"),
    U("megawatt hour", "megawatt hours", None, 3600 * 10**6, "3.6 GJ", "MWh"),
    U("million British thermal units (IT)", "million British thermal units (IT)", None,
      10**6 * BTU_IT, "10^6 Btu (IT) (MMBtu)", "1e6 btu"),
    U("quad", "quads", None, 10**15 * BTU_IT, "10^15 Btu (IT)", "quad"),
    U("rydberg", "rydbergs", "Ry", RYDBERG,
      "R_inf h c = E_h/2 = 2.1798723611030(24) x 10^-18 J, CODATA 2022", "rydberg",
      exact=False),
    U("terawatt hour", "terawatt hours", None, 3600 * 10**12, "3.6 PJ", "TWh"),
    U("therm (EC)", "therms (EC)", None, D("105506000"), "105.506 MJ (EU directive)",
      "ECtherm"),
    U("therm (US)", "therms (US)", None, D("105480400"), "105.4804 MJ (NIST SP 811)",
      "UStherm"),
    U("ton of TNT", "tons of TNT", "t TNT", D("4.184e9"), "10^9 cal (th) by convention",
      "ton tnt"),
    U("tonne of coal equivalent", "tonnes of coal equivalent", "tce", 7 * 10**9 * CAL_IT,
      "7 x 10^9 cal (IT) = 29.3076 GJ", "toncoal"),
    U("tonne of oil equivalent", "tonnes of oil equivalent", "toe", 10**10 * CAL_IT,
      "10^10 cal (IT) = 41.868 GJ (IEA)", "tonoil"),
    U("watt hour", "watt hours", "Wh", 3600, "3600 J", "W hr"),
], ["joule", "kilojoule", "calorie (th)", "kilocalorie (th, food Calorie)", "watt hour",
    "kilowatt hour", "British thermal unit (IT)", "electronvolt", "foot pound-force",
    "megajoule", "gigajoule", "therm (US)", "megawatt hour"])

FORCE = Category("Force", "FORCE", "force", "N", [
    U("newton", "newtons", "N", 1, "SI coherent unit, kg·m/s²", "N"),
    U("atomic unit of force", "atomic units of force", None, AU_FORCE,
      "E_h/a_0 = 8.2387235038(13) x 10^-8 N, CODATA 2022", "atomicforce", exact=False),
    U("dekanewton", "dekanewtons", None, 10, "10 N", "10 N"),
    U("dyne", "dynes", "dyn", D("1e-5"), "1 g·cm/s² (CGS)", "dyne"),
    U("gram-force", "grams-force", "gf", KGF / 1000, "9.80665 x 10^-3 N (pond)", "gram force"),
    U("kilogram-force (kilopond)", "kilograms-force (kiloponds)", None, KGF,
      "9.80665 N", "kgf"),
    U("kilonewton", "kilonewtons", None, 1000, "10^3 N", "kN"),
    U("kip", "kips", None, 1000 * LBF, "1000 lbf", "kip"),
    U("meganewton", "meganewtons", None, 10**6, "10^6 N", "MN"),
    U("millinewton", "millinewtons", None, Fr(1, 1000), "10^-3 N", "mN"),
    U("ounce-force", "ounces-force", "ozf", LBF / 16, "1/16 lbf", "ounce force"),
    U("pound-force", "pounds-force", "lbf", LBF, "0.45359237 kg x 9.80665 m/s²", "lbf"),
    U("poundal", "poundals", "pdl", LB * FT, "1 lb·ft/s²", "poundal"),
    U("sthene", "sthenes", "sn", 1000, "1 t·m/s² (MTS system)", "sthene"),
    U("ton-force (long)", "tons-force (long)", None, 2240 * LBF, "2240 lbf",
      "longton force"),
    U("ton-force (short)", "tons-force (short)", None, 2000 * LBF, "2000 lbf",
      "uston force"),
    U("tonne-force", "tonnes-force", None, 1000 * KGF, "1000 kgf", "tonne force"),
], ["newton", "kilonewton", "pound-force", "kilogram-force (kilopond)", "dyne",
    "ounce-force", "gram-force", "poundal", "kip", "ton-force (short)", "tonne-force",
    "millinewton", "dekanewton"])

AREA = Category("Area", "AREA", "area", "m²", [
    U("square meter", "square meters", None, 1, "SI coherent unit", "m^2"),
    U("acre (international)", "acres (international)", "ac", 43560 * FT**2,
      "43560 ft² = 4046.8564224 m²", "43560 ft^2"),
    U("acre (US survey)", "acres (US survey)", None, 43560 * SURVEY_FT**2,
      "43560 US survey ft²", "43560 surveyfoot^2", exactly="43560 × (1200/3937)²"),
    U("are", "ares", "a", 100, "100 m²", "are"),
    U("barn", "barns", "b", D("1e-28"), "10^-28 m² (nuclear physics)", "barn"),
    U("circular mil", "circular mils", "cmil", PI / 4 * (IN / 1000)**2,
      "pi/4 mil² (wire sizes)", "circularmil", exact=False),
    U("dunam (metric)", "dunams (metric)", None, 1000, "1000 m²", "1000 m^2"),
    U("hectare", "hectares", None, 10000, "10^4 m²", "hectare"),
    U("rood", "roods", None, 10890 * FT**2, "1/4 acre", "1|4 acre"),
    U("section (US survey)", "sections (US survey)", None, (5280 * SURVEY_FT)**2,
      "1 US survey mile² (public land survey)", "section", exactly="(6336000/3937)²"),
    U("shed", "sheds", None, D("1e-52"), "10^-24 barn", "shed"),
    U("square (roofing)", "squares (roofing)", None, 100 * FT**2, "100 ft²",
      "100 ft^2"),
    U("square centimeter", "square centimeters", None, Fr(1, 10**4), "10^-4 m²",
      "cm^2"),
    U("square decimeter", "square decimeters", None, Fr(1, 100), "10^-2 m²", "dm^2"),
    U("square foot", "square feet", None, FT**2, "0.09290304 m²", "ft^2"),
    U("square inch", "square inches", None, IN**2, "6.4516 x 10^-4 m²", "in^2"),
    U("square kilometer", "square kilometers", None, 10**6, "10^6 m²", "km^2"),
    U("square mile", "square miles", None, MI**2, "(1609.344 m)²", "mile^2"),
    U("square micrometer", "square micrometers", None, D("1e-12"), "10^-12 m²", "micron^2"),
    U("square millimeter", "square millimeters", None, Fr(1, 10**6), "10^-6 m²",
      "mm^2"),
    U("square nautical mile", "square nautical miles", None, NMI**2, "(1852 m)²", "nmi^2"),
    U("square rod (perch)", "square rods (perches)", None, (D("16.5") * FT)**2,
      "272.25 ft²", "rod^2"),
    U("square yard", "square yards", None, YD**2, "0.83612736 m²", "yd^2"),
    U("thousand circular mils (kcmil)", "thousand circular mils (kcmil)", None,
      1000 * PI / 4 * (IN / 1000)**2, "10^3 circular mils = pi/4 x 10^3 mil² (wire sizes)",
      "1000 circularmil", exact=False),
    U("township (US survey)", "townships (US survey)", None, 36 * (5280 * SURVEY_FT)**2,
      "36 sections", "township",
      exactly="36 × (6336000/3937)²"),
], ["square meter", "square kilometer", "hectare", "acre (international)", "square foot",
    "square inch", "square yard", "square mile", "square centimeter", "square millimeter",
    "are", "dunam (metric)", "barn"])

VOLUME = Category("Volume", "VOLUME", "volume and capacity", "m³", [
    U("cubic meter", "cubic meters", None, 1, "SI coherent unit", "m^3"),
    U("acre-inch", "acre-inches", None, 43560 * FT**2 * IN, "43560 ft² x 1 in (irrigation)",
      "43560 ft^2 in"),
    U("acre-foot", "acre-feet", None, 43560 * FT**3, "43560 ft³", "43560 ft^3"),
    U("barrel (imperial)", "barrels (imperial)", None, 36 * GAL_IMP, "36 imperial gallons",
      "brbarrel"),
    U("barrel (oil)", "barrels (oil)", "bbl", 42 * GAL_US, "42 US gallons", "42 gal"),
    U("barrel (US beer)", "barrels (US beer)", None, 31 * GAL_US, "31 US gallons",
      "31 usgallon"),
    U("barrel (US dry)", "barrels (US dry)", None, 7056 * IN**3,
      "7056 in³ (US Barrel Act, 1915), about 105 US dry quarts", "drybarrel"),
    U("barrel (US liquid)", "barrels (US liquid)", None, D("31.5") * GAL_US,
      "31.5 US gallons", "31.5 usgallon"),
    U("board foot", "board feet", None, 144 * IN**3, "144 in³ (lumber)", "boardfoot"),
    U("bushel (imperial)", "bushels (imperial)", "bu (imp)", 8 * GAL_IMP,
      "8 imperial gallons", "brbushel"),
    U("bushel (US)", "bushels (US)", "bu (US)", BU_US, "2150.42 in³ (dry)", "bushel"),
    U("cord", "cords", None, 128 * FT**3, "128 ft³ (firewood)", "cord"),
    U("cubic centimeter (cc)", "cubic centimeters (cc)", None, Fr(1, 10**6),
      "10^-6 m³ = 1 mL", "cc"),
    U("centiliter", "centiliters", None, Fr(1, 10**5), "10^-2 L", "centiliter"),
    U("cubic decimeter", "cubic decimeters", None, Fr(1, 1000), "10^-3 m³ = 1 L", "dm^3"),
    U("cubic foot", "cubic feet", None, FT**3, "0.028316846592 m³", "ft^3"),
    U("cubic inch", "cubic inches", None, IN**3, "16.387064 cm³", "in^3"),
    U("cubic kilometer", "cubic kilometers", None, 10**9, "10^9 m³", "km^3"),
    U("cubic mile", "cubic miles", None, MI**3, "(1609.344 m)³", "mile^3"),
    U("cubic millimeter", "cubic millimeters", None, Fr(1, 10**9), "10^-9 m³ = 1 μL",
      "mm^3"),
    U("cubic yard", "cubic yards", None, YD**3, "0.764554857984 m³", "yd^3"),
    U("cup (imperial)", "cups (imperial)", None, GAL_IMP / 16,
      "1/2 imperial pint = 10 imperial fl oz", "brcup"),
    U("cup (metric)", "cups (metric)", None, 250 * LITER / 1000, "250 mL", "250 ml"),
    U("cup (US)", "cups (US)", None, 8 * FLOZ_US, "8 US fl oz (customary cup)", "uscup"),
    U("cup (US nutrition labeling)", "cups (US nutrition labeling)", None,
      240 * LITER / 1000, "240 mL (21 CFR 101.9)", "240 ml"),
    U("deciliter", "deciliters", None, Fr(1, 10**4), "10^-1 L", "deciliter"),
    U("fluid dram (imperial)", "fluid drams (imperial)", "fl dr (imp)", FLOZ_IMP / 8,
      "1/8 imperial fl oz", "brdram"),
    U("fluid dram (US)", "fluid drams (US)", "fl dr (US)", FLOZ_US / 8, "1/8 US fl oz",
      "fluiddram"),
    U("fluid ounce (imperial)", "fluid ounces (imperial)", "fl oz (imp)", FLOZ_IMP,
      "1/160 imperial gallon", "brfloz"),
    U("fluid ounce (US)", "fluid ounces (US)", "fl oz (US)", FLOZ_US,
      "1/128 US gallon = 29.5735295625 mL", "usfloz"),
    U("gallon (imperial)", "gallons (imperial)", "gal (imp)", GAL_IMP, "4.54609 L",
      "brgallon"),
    U("gallon (US dry)", "gallons (US dry)", None, BU_US / 8, "1/8 US bushel = 268.8025 in³",
      "drygallon"),
    U("gallon (US liquid)", "gallons (US liquid)", "gal (US)", GAL_US, "231 in³ = 3.785411784 L",
      "usgallon"),
    U("gill (imperial)", "gills (imperial)", "gi (imp)", GAL_IMP / 32,
      "1/32 imperial gallon", "brgill"),
    U("gill (US)", "gills (US)", "gi (US)", GAL_US / 32, "1/32 US gallon", "usgill"),
    U("hectoliter", "hectoliters", None, Fr(1, 10), "100 L", "hectoliter"),
    U("hogshead (US)", "hogsheads (US)", None, 63 * GAL_US,
      "63 US gallons = 2 US liquid barrels (wine)", "ushogshead"),
    U("kiloliter", "kiloliters", None, 1, "10^3 L = 1 m³", "kiloliter"),
    U("liter", "liters", "L", LITER, "10^-3 m³ (CGPM 1964)", "liter"),
    U("microliter", "microliters", None, Fr(1, 10**9), "10^-6 L", "microliter"),
    U("milliliter", "milliliters", None, Fr(1, 10**6), "10^-3 L", "ml"),
    U("minim (US)", "minims (US)", None, FLOZ_US / 480, "1/480 US fl oz", "minim"),
    U("peck (imperial)", "pecks (imperial)", "pk (imp)", 2 * GAL_IMP,
      "2 imperial gallons", "brpeck"),
    U("peck (US)", "pecks (US)", "pk (US)", BU_US / 4, "1/4 US bushel", "peck"),
    U("pint (imperial)", "pints (imperial)", "pt (imp)", GAL_IMP / 8,
      "1/8 imperial gallon", "brpint"),
    U("pint (US dry)", "pints (US dry)", "pt (US dry)", BU_US / 64, "1/64 US bushel",
      "drypint"),
    U("pint (US liquid)", "pints (US liquid)", "pt (US)", GAL_US / 8, "1/8 US gallon",
      "uspint"),
    U("quart (imperial)", "quarts (imperial)", "qt (imp)", GAL_IMP / 4,
      "1/4 imperial gallon", "brquart"),
    U("quart (US dry)", "quarts (US dry)", "qt (US dry)", BU_US / 32, "1/32 US bushel",
      "dryquart"),
    U("quart (US liquid)", "quarts (US liquid)", "qt (US)", GAL_US / 4, "1/4 US gallon",
      "usquart"),
    U("register ton", "register tons", None, 100 * FT**3, "100 ft³ (ship tonnage)",
      "registerton"),
    U("stere", "steres", None, 1, "1 m³ (stacked firewood)", "stere"),
    U("tablespoon (Australian)", "tablespoons (Australian)", None, 20 * LITER / 1000,
      "20 mL", "20 ml"),
    U("tablespoon (metric)", "tablespoons (metric)", None, 15 * LITER / 1000, "15 mL",
      "15 ml"),
    U("tablespoon (US)", "tablespoons (US)", "tbsp (US)", FLOZ_US / 2, "1/2 US fl oz",
      "ustablespoon"),
    U("teaspoon (metric)", "teaspoons (metric)", None, 5 * LITER / 1000, "5 mL",
      "5 ml"),
    U("teaspoon (US)", "teaspoons (US)", "tsp (US)", FLOZ_US / 6, "1/6 US fl oz",
      "usteaspoon"),
], ["liter", "milliliter", "cubic meter", "gallon (US liquid)", "quart (US liquid)",
    "pint (US liquid)", "cup (US)", "fluid ounce (US)", "tablespoon (US)", "teaspoon (US)",
    "gallon (imperial)", "cubic foot", "cubic inch"], most_used="liter")

DENSITY = Category("Density", "DENSITY", "mass density", "kg/m³", [
    U("kilogram per cubic meter", "kilograms per cubic meter", None, 1,
      "SI coherent unit", "kg/m^3"),
    U("grain per gallon (US)", "grains per gallon (US)", "gr/gal (US)", GRAIN / GAL_US,
      "1 grain per US gallon (water hardness)", "grain/usgallon",
      exactly="0.00006479891/0.003785411784"),
    U("gram per cubic centimeter", "grams per cubic centimeter", "g/cm³", 1000,
      "1000 kg/m³", "g/cm^3"),
    U("gram per cubic meter", "grams per cubic meter", "g/m³", Fr(1, 1000),
      "10^-3 kg/m³", "g/m^3"),
    U("gram per liter", "grams per liter", "g/L", 1, "1 kg/m³", "g/l"),
    U("gram per milliliter", "grams per milliliter", "g/mL", 1000, "1000 kg/m³",
      "g/ml"),
    U("kilogram per liter", "kilograms per liter", None, 1000, "1000 kg/m³", "kg/l"),
    U("microgram per liter", "micrograms per liter", None, D("1e-6"),
      "10^-6 kg/m³ (water quality)", "microgram/liter"),
    U("microgram per cubic meter", "micrograms per cubic meter", None, D("1e-9"),
      "10^-9 kg/m³ (air quality)", "microgram/m^3"),
    U("milligram per cubic meter", "milligrams per cubic meter", None, D("1e-6"),
      "10^-6 kg/m³ (air quality)", "mg/m^3"),
    U("milligram per deciliter", "milligrams per deciliter", None, Fr(1, 100),
      "10^-2 kg/m³ (blood tests)", "mg/dl"),
    U("milligram per liter", "milligrams per liter", None, Fr(1, 1000),
      "10^-3 kg/m³ (water quality)", "mg/l"),
    U("ounce per cubic inch", "ounces per cubic inch", "oz/in³", LB / 16 / IN**3,
      "avoirdupois ounce per in³", "oz/in^3",
      exactly="0.028349523125/0.0254³"),
    U("ounce per cubic foot", "ounces per cubic foot", "oz/ft³", LB / 16 / FT**3,
      "avoirdupois ounce per ft³", "oz/ft^3", exactly="0.028349523125/0.3048³"),
    U("ounce per gallon (imperial)", "ounces per gallon (imperial)", "oz/gal (imp)",
      LB / 16 / GAL_IMP, "avoirdupois ounce per imperial gallon", "oz/brgallon",
      exactly="0.028349523125/0.00454609"),
    U("ounce per gallon (US)", "ounces per gallon (US)", "oz/gal (US)", LB / 16 / GAL_US,
      "avoirdupois ounce per US gallon", "oz/usgallon",
      exactly="0.028349523125/0.003785411784"),
    U("pound per barrel (oil)", "pounds per barrel (oil)", "lb/bbl", LB / (42 * GAL_US),
      "lb per 42 US gallons (drilling fluids)", "lb/(42 gal)",
      exactly="0.45359237/0.158987294928"),
    U("pound per cubic foot", "pounds per cubic foot", "lb/ft³", LB / FT**3,
      "avoirdupois pound per ft³", "lb/ft^3",
      exactly="0.45359237/0.3048³"),
    U("pound per cubic inch", "pounds per cubic inch", "lb/in³", LB / IN**3,
      "avoirdupois pound per in³", "lb/in^3",
      exactly="0.45359237/0.0254³"),
    U("pound per cubic yard", "pounds per cubic yard", "lb/yd³", LB / YD**3,
      "avoirdupois pound per yd³", "lb/yd^3",
      exactly="0.45359237/0.9144³"),
    U("pound per gallon (imperial)", "pounds per gallon (imperial)", "lb/gal (imp)",
      LB / GAL_IMP, "avoirdupois pound per imperial gallon", "lb/brgallon",
      exactly="0.45359237/0.00454609"),
    U("pound per gallon (US)", "pounds per gallon (US)", "lb/gal (US)", LB / GAL_US,
      "avoirdupois pound per US gallon", "lb/usgallon",
      exactly="0.45359237/0.003785411784"),
    U("ton (short) per cubic yard", "tons (short) per cubic yard", None, 2000 * LB / YD**3,
      "2000 lb per yd³", "shortton/yd^3",
      exactly="907.18474/0.9144³"),
    U("slug per cubic foot", "slugs per cubic foot", "slug/ft³", LBF / FT / FT**3,
      "1 lbf·s²/ft per ft³", "slug/ft^3",
      exactly="4.4482216152605/0.3048⁴"),
    U("tonne per cubic meter", "tonnes per cubic meter", "t/m³", 1000, "1000 kg/m³",
      "tonne/m^3"),
], ["kilogram per cubic meter", "gram per cubic centimeter", "pound per cubic foot",
    "pound per cubic inch", "pound per gallon (US)", "pound per gallon (imperial)",
    "ounce per cubic inch", "milligram per liter", "milligram per deciliter",
    "microgram per cubic meter", "milligram per cubic meter", "pound per cubic yard",
    "slug per cubic foot"])

POWER = Category("Power", "POWER", "power", "W", [
    U("watt", "watts", "W", 1, "SI coherent unit, J/s", "W"),
    U("British thermal unit (IT) per hour", "British thermal units (IT) per hour",
      "Btu (IT)/h", BTU_IT / 3600, "1 Btu (IT) each hour", "btu/hr", exactly="1055.05585262/3600"),
    U("British thermal unit (IT) per minute", "British thermal units (IT) per minute",
      "Btu (IT)/min", BTU_IT / 60, "1 Btu (IT) each minute", "btu/min", exactly="1055.05585262/60"),
    U("British thermal unit (IT) per second", "British thermal units (IT) per second",
      "Btu (IT)/s", BTU_IT, "1 Btu (IT) each second", "btu/s"),
    U("calorie (IT) per second", "calories (IT) per second", "cal (IT)/s", CAL_IT,
      "4.1868 W", "calorie_IT/s"),
    U("calorie (th) per second", "calories (th) per second", "cal (th)/s", CAL_TH,
      "4.184 W", "calorie_th/s"),
    U("erg per second", "ergs per second", "erg/s", D("1e-7"), "10^-7 W (CGS)",
      "erg/s"),
    U("foot pound-force per minute", "foot pounds-force per minute", "ft·lbf/min",
      FT * LBF / 60, "1/60 ft·lbf/s", "ft lbf/min"),
    U("foot pound-force per second", "foot pounds-force per second", "ft·lbf/s",
      FT * LBF, "0.3048 m x 1 lbf per second", "ft lbf/s"),
    U("gigawatt", "gigawatts", None, 10**9, "10^9 W", "GW"),
    U("horsepower (boiler)", "horsepower (boiler)", None, D("9809.50"),
      "9809.50 W (NIST SP 811): 34.5 lb of water evaporated per hour at 212 °F, from the"
      " measured heat of vaporization of water", "boilerhorsepower", exact=False),
    U("horsepower (electric)", "horsepower (electric)", None, 746, "746 W",
      "electrichorsepower"),
    U("horsepower (mechanical)", "horsepower (mechanical)", "hp", HP, "550 ft·lbf/s",
      "hp"),
    U("horsepower (metric)", "horsepower (metric)", "PS", 75 * KGF, "75 kgf·m/s",
      "metrichorsepower"),
    U("kilocalorie (IT) per hour", "kilocalories (IT) per hour", None, 1000 * CAL_IT / 3600,
      "4186.8 J / 3600 s (heating)", "kcal_IT/hr"),
    U("kilogram-force meter per second", "kilogram-force meters per second", None, KGF,
      "1 kgf·m each second", "kgf m/s"),
    U("kilowatt", "kilowatts", None, 1000, "10^3 W", "kW"),
    U("megawatt", "megawatts", None, 10**6, "10^6 W", "MW"),
    U("milliwatt", "milliwatts", None, Fr(1, 1000), "10^-3 W", "mW"),
    U("solar luminosity", "solar luminosities", None, D("3.828e26"),
      "3.828 x 10^26 W (IAU 2015 nominal)", "solarluminosity"),
    U("ton of refrigeration", "tons of refrigeration", None, 12000 * BTU_IT / 3600,
      "12000 Btu (IT)/h", "tonref",
      exactly="12000 × 1055.05585262/3600"),
], ["watt", "kilowatt", "horsepower (mechanical)", "horsepower (metric)", "megawatt",
    "British thermal unit (IT) per hour", "ton of refrigeration", "milliwatt",
    "kilocalorie (IT) per hour", "foot pound-force per second", "calorie (th) per second",
    "gigawatt", "horsepower (boiler)"])

PRESSURE = Category("Pressure", "PRESSURE", "pressure and stress", "Pa", [
    U("pascal", "pascals", "Pa", 1, "SI coherent unit, N/m²", "Pa"),
    U("atmosphere (standard)", "atmospheres (standard)", "atm", ATM, "101325 Pa",
      "atm"),
    U("atmosphere (technical)", "atmospheres (technical)", "at", 10**4 * KGF,
      "1 kgf/cm² = 98066.5 Pa", "at"),
    U("bar", "bars", "bar", 10**5, "10^5 Pa", "bar"),
    U("barye", "baryes", "Ba", Fr(1, 10), "1 dyn/cm² (CGS)", "barye"),
    U("decibar", "decibars", None, 10**4, "10^4 Pa (ocean depth)", "decibar"),
    U("centimeter of mercury", "centimeters of mercury", None, HG / 100,
      "conventional, 1333.22387415 Pa", "cm Hg"),
    U("centimeter of water", "centimeters of water", None, WATER / 100,
      "conventional, 98.0665 Pa", "cm water"),
    U("foot of water", "feet of water", "ftH2O", WATER * FT,
      "conventional, 1000 kg/m³ x g_n x 0.3048 m", "ft water"),
    U("gigapascal", "gigapascals", None, 10**9, "10^9 Pa", "GPa"),
    U("hectopascal", "hectopascals", None, 100, "100 Pa (meteorology)", "hPa"),
    U("meter of water", "meters of water", None, WATER, "conventional, 9806.65 Pa",
      "m water"),
    U("inch of mercury", "inches of mercury", "inHg", HG * IN,
      "conventional, 13595.1 kg/m³ x g_n x 0.0254 m", "inHg"),
    U("inch of water", "inches of water", "inH2O", WATER * IN,
      "conventional, 1000 kg/m³ x g_n x 0.0254 m", "inH2O"),
    U("kilogram-force per square centimeter", "kilograms-force per square centimeter",
      None, 10**4 * KGF, "98066.5 Pa, equal to the technical atmosphere", "kgf/cm^2"),
    U("kilogram-force per square millimeter", "kilograms-force per square millimeter", None,
      10**6 * KGF, "9.80665 MPa (material strength)", "kgf/mm^2"),
    U("kilogram-force per square meter", "kilograms-force per square meter", None, KGF,
      "9.80665 Pa", "kgf/m^2"),
    U("kilopascal", "kilopascals", None, 1000, "10^3 Pa", "kPa"),
    U("kip per square inch (ksi)", "kips per square inch (ksi)", None, 1000 * LBF / IN**2,
      "1000 psi", "ksi", exactly="4448.2216152605/0.00064516"),
    U("kip per square foot", "kips per square foot", None, 1000 * LBF / FT**2,
      "1000 lbf/ft² (structural loads)", "kip/ft^2", exactly="4448.2216152605/0.09290304"),
    U("megapascal", "megapascals", None, 10**6, "10^6 Pa", "MPa"),
    U("millibar", "millibars", None, 100, "100 Pa", "millibar"),
    U("millimeter of mercury", "millimeters of mercury", None, HG / 1000,
      "conventional, 13595.1 kg/m³ x g_n x 1 mm = 133.322387415 Pa", "mmHg"),
    U("millimeter of water", "millimeters of water", None, WATER / 1000,
      "conventional, 9.80665 Pa", "mmH2O"),
    U("millitorr", "millitorr", None, ATM / 760 / 1000, "10^-3 Torr (vacuum)",
      "millitorr", exactly="101325/760000"),
    U("newton per square millimeter", "newtons per square millimeter", None, 10**6,
      "10^6 Pa, equal to the megapascal", "N/mm^2"),
    U("ounce-force per square inch", "ounces-force per square inch", None, LBF / 16 / IN**2,
      "1/16 psi", "ounce force/in^2", exactly="4.4482216152605/(16 × 0.00064516)"),
    U("pound-force per square foot", "pounds-force per square foot", "lbf/ft²",
      LBF / FT**2, "1 lbf per ft²", "lbf/ft^2", exactly="4.4482216152605/0.09290304"),
    U("pound-force per square inch", "pounds-force per square inch", "psi", LBF / IN**2,
      "1 lbf per in²", "psi",
      exactly="4.4482216152605/0.00064516"),
    U("ton-force (short) per square foot", "tons-force (short) per square foot", None,
      2000 * LBF / FT**2, "2000 lbf/ft² (soil bearing)", "uston force/ft^2",
      exactly="8896.443230521/0.09290304"),
    U("tonne-force per square meter", "tonnes-force per square meter", None, 1000 * KGF,
      "1000 kgf/m²", "tonne force/m^2"),
    U("torr", "torr", "Torr", ATM / 760, "1/760 standard atmosphere", "torr",
      exactly="101325/760"),
], ["pascal", "kilopascal", "bar", "pound-force per square inch", "atmosphere (standard)",
    "hectopascal", "millimeter of mercury", "inch of mercury", "megapascal", "gigapascal",
    "kilogram-force per square centimeter", "inch of water", "pound-force per square foot"])

CATEGORIES = [DISTANCE, TIME, VELOCITY, ACCELERATION, MASS, ENERGY, FORCE, AREA, VOLUME,
              DENSITY, POWER, PRESSURE]
