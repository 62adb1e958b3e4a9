/*
 * Converts between numbers and text without regard to the locale. TryStrToFloat checks the grammar
 * one character at a time and copies what it accepts, without the sign, into an ASCII string.
 * std::from_chars then finds the nearest double, and the sign is applied last. decimalOrder is
 * consulted only when from_chars reports a result out of range, to tell a number that is too small
 * (read as zero) from one that is too large (refused). StrToFloat throws where TryStrToFloat
 * returns false, while StrToInt has its own parser with its own bound.
 */
#include "NumberText.h"

#include "ZError.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The special words, checked after the leading blanks.
bool readWord(QStringView rest, double &value)
{
    // The whole rest of the text must match, and trailing blanks are not trimmed yet. So "INF " is
    // not a word, and the grammar below then refuses it for having no digits.
    if (rest.compare(u"NAN", Qt::CaseInsensitive) == 0) {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (rest.compare(u"INF", Qt::CaseInsensitive) == 0 ||
        rest.compare(u"+INF", Qt::CaseInsensitive) == 0) {
        value = std::numeric_limits<double>::infinity();
        return true;
    }
    if (rest.compare(u"-INF", Qt::CaseInsensitive) == 0) {
        value = -std::numeric_limits<double>::infinity();
        return true;
    }
    return false;
}

// The power of ten of the leading significant digit of a checked number text
// ("123e5" -> 7, "0.004" -> -3), saturating for absurd exponents.
long long decimalOrder(const std::string &ascii)
{
    // Only called on text that passed the grammar check, so an 'e' is always followed by at least
    // one digit, with or without a sign.
    const std::size_t e = ascii.find('e');
    const std::string mantissa = ascii.substr(0, e);
    long long exponent = 0;
    if (e != std::string::npos) {
        std::size_t i = e + 1;
        bool negative = false;
        if (ascii[i] == '+' || ascii[i] == '-')
            negative = ascii[i++] == '-';
        for (; i < ascii.size(); ++i)
            exponent = std::min(exponent * 10 + (ascii[i] - '0'), 1'000'000'000'000LL);
        if (negative)
            exponent = -exponent;
    }
    // Worked example: "123e5" gives point = 3, firstNonZero = 0, position 2, result 7. "0.004"
    // gives point = 1, firstNonZero = 4, position -3.
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstNonZero = mantissa.find_first_of("123456789");
    if (firstNonZero == std::string::npos)
        return std::numeric_limits<long long>::min();
    const long long position = firstNonZero < point ? (long long)(point - firstNonZero) - 1
                                                    : -(long long)(firstNonZero - point);
    return position + exponent;
}

} // namespace

bool TryStrToFloat(const QString &text, double &value)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    if (readWord(QStringView(text).mid(begin), value))
        return true;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;

    // The grammar check; what passes is plain ASCII that from_chars reads exactly.
    std::string ascii;
    ascii.reserve(std::size_t(end - begin));
    qsizetype i = begin;
    bool negative = false;
    // The sign is kept out of ascii because from_chars does not accept a leading '+'. Applying it
    // at the end turns "-0" into -0.0.
    if (i < end && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    int digits = 0;
    while (i < end && isDigit(text[i])) {
        ascii.push_back(char(text[i].unicode()));
        ++i;
        ++digits;
    }
    if (i < end && text[i] == QLatin1Char('.')) {
        ascii.push_back('.');
        ++i;
        while (i < end && isDigit(text[i])) {
            ascii.push_back(char(text[i].unicode()));
            ++i;
            ++digits;
        }
    }
    // The digits on both sides of the point are counted, so "5." and ".5" pass but a lone "." does
    // not.
    if (digits == 0)
        return false;
    if (i < end && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        // The marker is stored as lowercase 'e' because decimalOrder searches for that character.
        ascii.push_back('e');
        ++i;
        if (i < end && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
            ascii.push_back(char(text[i].unicode()));
            ++i;
        }
        int expDigits = 0;
        while (i < end && isDigit(text[i])) {
            ascii.push_back(char(text[i].unicode()));
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    // Anything left over, such as an inner blank or a second point, fails the whole text.
    if (i != end)
        return false;

    double magnitude = 0.0;
    const char *first = ascii.data();
    const char *last = first + ascii.size();
    const auto [ptr, ec] = std::from_chars(first, last, magnitude, std::chars_format::general);
    if (ptr != last)
        return false;
    // Worked example: "1e-400" has order -400 and reads as 0.0, while "1e400" has order 400 and is
    // refused.
    if (ec == std::errc::result_out_of_range) {
        // from_chars reports both overflow and underflow this way: a number too small for
        // a double reads as zero, one too large is rejected.
        if (decimalOrder(ascii) >= 0)
            return false;
        magnitude = 0.0;
    } else if (ec != std::errc()) {
        return false;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

double StrToFloat(const QString &text)
{
    double value = 0.0;
    if (!TryStrToFloat(text, value))
        throw ZError::notAFloat(text);
    return value;
}

// Unlike StrToFloat, trailing blanks are refused here. Empty text, or a sign alone, throws at the
// check below.
int StrToInt(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    if (i == text.size())
        throw ZError::notAnInteger(text);
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i]))
            throw ZError::notAnInteger(text);
        magnitude = magnitude * 10 + (text[i].unicode() - '0');
        // A bound of 2^31 lets "-2147483648" through while keeping a long run of digits from
        // overflowing long long. The check after the loop then refuses "+2147483648".
        if (magnitude > 2147483648LL)
            throw ZError::notAnInteger(text);
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max())
        throw ZError::notAnInteger(text);
    return int(value);
}

QString IntToStr(int value)
{
    return QString::number(value);
}
