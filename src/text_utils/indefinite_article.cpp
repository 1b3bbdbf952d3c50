#include "text_utils/text_utils.h"

#include <QStringView>

namespace {

// The letters whose English names begin with a vowel sound.
bool letterNameTakesAn(QChar letter)
{
    return QStringView(u"AEFHILMNORSX").contains(letter.toUpper());
}

bool isVowel(QChar letter)
{
    return QStringView(u"AEIOU").contains(letter.toUpper());
}

// A word read letter by letter: two or more capitals ("QVN", "DMX"), or one
// capital before a digit or nothing ("M4", "X").
bool isInitialism(QStringView word)
{
    if (word.isEmpty() || !word.front().isUpper())
        return false;
    if (word.size() == 1 || word.at(1).isDigit())
        return true;
    for (const QChar c : word)
        if (c.isLetter() && !c.isUpper())
            return false;
    return word.at(1).isUpper();
}

} // namespace

bool TextUtils::takesAn(const QString& name)
{
    const QStringView text = QStringView(name).trimmed();
    if (text.isEmpty() || !text.front().isLetter())
        return false;
    qsizetype end = 0;
    while (end < text.size() && !text.at(end).isSpace())
        ++end;
    const QStringView word = text.first(end);
    if (isInitialism(word))
        return letterNameTakesAn(word.front());
    // "a unit", "a user": the u sounds as "you" before a consonant and a vowel.
    if (word.size() >= 3 && word.front().toLower() == QLatin1Char('u') && !isVowel(word.at(1)) && isVowel(word.at(2))
        && word.at(1).toLower() != QLatin1Char('n'))
        return false;
    if (word.size() >= 3 && word.first(3).compare(u"uni", Qt::CaseInsensitive) == 0)
        return false;
    return isVowel(word.front());
}
