// Numbers as text, with the full stop as the only decimal separator whatever the locale.
#pragma once

#include <QString>

// Reads a decimal number: optional leading and trailing blanks (U+0020), an optional
// sign, digits with at most one "." (at least one digit in all), an optional exponent
// ("E" or "e", optional sign, digits); or, after optional leading blanks, one of the words
// NAN, INF, +INF, -INF in any letter case. The result is the double nearest to the text.
// Throws ZError (Convert) "'<text>' is not a valid floating point value" for any other
// text and for a number too large for a double.
double StrToFloat(const QString &text);

// As StrToFloat, without throwing: false for a text that is not a number.
bool TryStrToFloat(const QString &text, double &value);

// Reads a 32-bit signed integer: optional leading blanks, an optional sign, decimal digits
// and nothing after them. Throws ZError (Convert) "'<text>' is not a valid integer value".
int StrToInt(const QString &text);

// The decimal text of an integer: no leading zeros, "-" for a negative value.
QString IntToStr(int value);
