// The indefinite article before a unit name, by the sound the name begins with.
#include "Article.h"

#include <initializer_list>

namespace {

bool isVowel(QChar c)
{
    return QStringView(u"aeiou").contains(c.toLower());
}

bool startsWithAny(QStringView sWord, std::initializer_list<QStringView> starts)
{
    for (QStringView s : starts)
        if (sWord.startsWith(s))
            return true;
    return false;
}

// A letter spoken by its name: "an" for those whose name begins with a vowel sound.
bool letterTakesAn(QChar c)
{
    return QStringView(u"AEFHILMNORSX").contains(c.toUpper());
}

// A run of digits spoken as a number: eight, eleven, eighteen, eighty take "an", and so
// do eleven and eighteen thousand or million (2, 5, 8 ... digits).
bool numberTakesAn(QStringView sDigits)
{
    if (sDigits.startsWith(u'8'))
        return true;
    return sDigits.size() % 3 == 2 && (sDigits.startsWith(u"11") || sDigits.startsWith(u"18"));
}

bool wordTakesAn(QStringView sWord)
{
    const QString sLower = sWord.toString().toLower();
    const QChar first = sLower.at(0);
    if (first == u'a' || first == u'i')
        return true;
    if (first == u'e')
        return !startsWithAny(sLower, {u"eu", u"ewe"});
    if (first == u'o')
        return sLower != u"one" && sLower != u"once";
    if (first == u'h')
        return startsWithAny(sLower, {u"hour", u"heir", u"honest", u"honor", u"honour", u"heure"});
    if (first == u'y')
        return sLower.size() > 1 && !isVowel(sLower.at(1));
    if (first != u'u')
        return false;
    if (sLower.startsWith(u"uni"))
        return startsWithAny(sLower, {u"unim", u"unin", u"unid"});
    if (sLower.startsWith(u"unanim"))
        return false;
    if (sLower.startsWith(u"un") || sLower.size() < 3)
        return true;
    // u + one consonant + a vowel is spoken "you" (usual, utility, uranium).
    return isVowel(sLower.at(1)) || !isVowel(sLower.at(2));
}

} // namespace

QString IndefiniteArticle(QStringView sName)
{
    const QStringView sTrimmed = sName.trimmed();
    qsizetype iEnd = 0;
    if (!sTrimmed.isEmpty() && sTrimmed.at(0).isDigit()) {
        while (iEnd < sTrimmed.size() && sTrimmed.at(iEnd).isDigit())
            ++iEnd;
        return numberTakesAn(sTrimmed.first(iEnd)) ? QStringLiteral("an") : QStringLiteral("a");
    }
    while (iEnd < sTrimmed.size() && sTrimmed.at(iEnd).isLetter())
        ++iEnd;
    const QStringView sWord = sTrimmed.first(iEnd);
    // A single letter or an abbreviation in capitals is read letter by letter.
    const bool bSpelled =
        sWord.size() == 1 || (sWord.size() > 1 && sWord.at(0).isUpper() && sWord.at(1).isUpper());
    bool bAn = false;
    if (bSpelled)
        bAn = letterTakesAn(sWord.at(0));
    else if (sWord.size() > 1)
        bAn = wordTakesAn(sWord);
    return bAn ? QStringLiteral("an") : QStringLiteral("a");
}

QString ScaleWordBefore(const QString &sCommonNam, QStringView sName)
{
    if (sCommonNam.endsWith(QLatin1String(" of a")) && IndefiniteArticle(sName) == u"an")
        return sCommonNam + QLatin1Char('n');
    return sCommonNam;
}
