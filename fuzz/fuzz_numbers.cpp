// The number grammars over arbitrary text, against regular expressions of the grammar and
// the C library's correctly rounded strtod; and the round trip: every finite double
// written with 17 significant digits reads back bit for bit, every int through IntToStr.
#include "FuzzSupport.h"

#include "runtime/NumberText.h"

#include <cerrno>
#include <cmath>
#include <limits>
#include <regex>

namespace {

// The text as Latin-1 bytes; nullopt when it holds a character beyond U+00FF, which no
// number text may hold.
std::optional<std::string> latin1(const QString &text)
{
    std::string s;
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return std::nullopt;
        s += char(c.unicode());
    }
    return s;
}

void checkFloat(const QString &text)
{
    // Optional spaces and sign, then digits with an optional point or a point and digits, an
    // optional exponent, and trailing spaces. " -1.5e3 " matches; "." and "e5" do not.
    static const std::regex number(R"(^ *[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)? *$)");
    // Infinity may carry a sign and NaN may not; neither allows trailing spaces. So "-INF" must
    // read as minus infinity, and "+nan" must be rejected.
    static const std::regex word(R"(^ *([+-]?[iI][nN][fF]|[nN][aA][nN])$)");
    double value = 0;
    const bool ok = TryStrToFloat(text, value);
    const std::optional<std::string> s = latin1(text);

    if (s && std::regex_match(*s, word)) {
        FUZZ_CHECK(ok, text);
        // The first character after spaces and signs tells NaN from infinity.
        const char first = (*s)[s->find_first_not_of(" +-")];
        const bool nan = first == 'n' || first == 'N';
        FUZZ_CHECK(nan ? std::isnan(value)
                       : value == (s->find('-') != std::string::npos
                                       ? -std::numeric_limits<double>::infinity()
                                       : std::numeric_limits<double>::infinity()),
                   text);
    } else if (s && std::regex_match(*s, number)) {
        // errno is cleared first, because strtod only sets it on a range error.
        errno = 0;
        const double reference = std::strtod(s->c_str(), nullptr);
        // Only overflow to infinity must be rejected. An underflow also sets ERANGE but must still
        // be accepted, bit for bit: "1e400" fails, while "1e-400" reads.
        const bool overflow = errno == ERANGE && std::isinf(reference);
        FUZZ_CHECK(ok != overflow, text);
        if (ok)
            FUZZ_CHECK(fuzz::sameBits(value, reference), text);
    } else {
        // Any other text must be rejected, including text with a character beyond U+00FF.
        FUZZ_CHECK(!ok, text);
    }
    // Whenever the text is rejected, StrToFloat must throw a Convert error with exactly this
    // message.
    if (!ok) {
        try {
            StrToFloat(text);
            fuzz::fail("StrToFloat throws", text);
        } catch (const ZError &e) {
            FUZZ_CHECK(e.kind() == ErrorKind::Convert &&
                           e.message() == QStringLiteral("'%1' is not a valid floating point "
                                                         "value")
                                              .arg(text),
                       e.message());
        }
    }
}

void checkInt(const QString &text)
{
    // Leading spaces are allowed here, but trailing ones are not.
    static const std::regex integer(R"(^ *[+-]?[0-9]+$)");
    const std::optional<std::string> s = latin1(text);
    std::optional<long long> expected;
    // The length cap keeps the regular expression quick on long inputs.
    if (s && s->size() < 1000 && std::regex_match(*s, integer)) {
        std::string digits = s->substr(s->find_first_not_of(' '));
        const bool negative = digits[0] == '-';
        if (digits[0] == '-' || digits[0] == '+')
            digits.erase(0, 1);
        // Leading zeros are stripped but one digit is kept: "000" becomes "0", since npos is
        // capped at size - 1.
        digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
        // More than ten digits always exceeds int, and ten or fewer always fit in long long. So
        // "-2147483648" is expected to read, while "2147483648" must throw.
        if (digits.size() <= 10) {
            const long long v = negative ? -std::stoll(digits) : std::stoll(digits);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                expected = v;
        }
    }
    try {
        const int value = StrToInt(text);
        FUZZ_CHECK(expected && *expected == value, text);
    } catch (const ZError &e) {
        FUZZ_CHECK(!expected, text);
        FUZZ_CHECK(e.kind() == ErrorKind::Convert &&
                       e.message() == QStringLiteral("'%1' is not a valid integer value").arg(text),
                   e.message());
    }
}

// The first eight bytes, zero-padded, are read as a double, so an empty input tests +0.0.
void checkRoundTrip(const uint8_t *data, size_t size)
{
    uint8_t raw[8] = {};
    std::memcpy(raw, data, std::min(size, sizeof raw));
    double d;
    std::memcpy(&d, raw, sizeof d);
    if (std::isfinite(d)) {
        char buffer[64];
        // All three formats give 17 significant digits, which is enough for any double to read
        // back unchanged.
        for (const char *format : {"%.17g", "%.16e", "%.16E"}) {
            std::snprintf(buffer, sizeof buffer, format, d);
            const QString text = QString::fromLatin1(buffer);
            double back = 0;
            FUZZ_CHECK(TryStrToFloat(text, back) && fuzz::sameBits(back, d), text);
            FUZZ_CHECK(TryStrToFloat(QStringLiteral("  ") + text + QStringLiteral("  "), back) &&
                           fuzz::sameBits(back, d),
                       text);
        }
    }
    // The int comes from the first four of the same bytes.
    int i;
    std::memcpy(&i, raw, sizeof i);
    FUZZ_CHECK(StrToInt(IntToStr(i)) == i, IntToStr(i));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The round trip runs on every input, before the length cap below.
    checkRoundTrip(data, size);
    if (size > 400) // keeps the regular expressions quick; long texts are in the unit tests
        return 0;
    // The bytes as Latin-1 text, and as UTF-16 code units.
    const QString narrow =
        QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    // An odd final byte is dropped when the bytes are paired into UTF-16 units.
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * 2);
    const QString wide = QString::fromUtf16(units.data(), qsizetype(units.size()));
    for (const QString &text : {narrow, wide}) {
        checkFloat(text);
        checkInt(text);
    }
    return 0;
}
