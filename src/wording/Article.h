// The indefinite article before a unit name, chosen by how the name is spoken: "an inch",
// "an hour", "an Earth mass", but "a unit", "a year", "a US gallon", "a one-way mile".
// The scale words of the power-of-ten table end in " of a"; ScaleWordBefore gives the form
// that reads right before a given unit name.
#pragma once

#include <QString>
#include <QStringView>

// "an" when sName begins with a vowel sound, "a" otherwise. The first word decides:
// - a, e, i, o take "an", except "eu", "ewe" and "one", "once" (spoken with y or w);
// - a silent h takes "an": hour, heir, honest, honor, honour, heure;
// - u takes "a" where it is spoken "you" (unit, uniform, usual, utility) and "an" where it
//   is not (ultra, under, unusual): "uni" and "unanim" take "a", other "un" "an", and a
//   u before one consonant and a vowel "a", before two consonants "an";
// - y before a consonant takes "an" (yttrium);
// - a word that begins with two capitals is spoken letter by letter (US, SI, MMBtu): it
//   takes "an", like a single letter, when the letter's name begins with a vowel sound:
//   A E F H I L M N O R S X;
// - a number takes "an" when spoken with a vowel first: 8, 11, 18, 80, 11000, 18000.
// Anything else, the empty text included, takes "a".
QString IndefiniteArticle(QStringView sName);

// sCommonNam as it reads before sName: a scale word that ends in " of a" ends in " of an"
// before a vowel sound ("thousandth of an inch"); any other text is returned unchanged.
QString ScaleWordBefore(const QString &sCommonNam, QStringView sName);
