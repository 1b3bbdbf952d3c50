/*
 * Scans a text for the letter after a single '&' and, where there is none, picks and marks one,
 * recording it in the caller's set so that successive calls don't share letters.
 */
#include "style/mnemonic_letters.h"

QChar mnemonicOf(const QString& text)
{
    // Stopping one short of the end means a trailing '&' names nothing.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        ++i; // "&&" is a plain ampersand.
    }
    return {};
}

QString withMnemonic(const QString& text, QSet<QChar>& used)
{
    if (!mnemonicOf(text).isNull())
        return text;
    const qsizetype end = text.contains(QLatin1Char('\t')) ? text.indexOf(QLatin1Char('\t')) : text.size();
    const auto freeAt = [&](qsizetype i) {
        const QChar c = text[i];
        return c.isLetterOrNumber() && !used.contains(c.toLower());
    };
    // With 'o' used, "Open File" becomes "Open &File"; with 'f' used too, the second pass gives
    // "O&pen File".
    qsizetype chosen = -1;
    for (qsizetype i = 0; i < end && chosen < 0; ++i)
        if ((i == 0 || text[i - 1].isSpace()) && freeAt(i))
            chosen = i;
    for (qsizetype i = 0; i < end && chosen < 0; ++i)
        if (freeAt(i))
            chosen = i;
    if (chosen < 0)
        return text;
    used.insert(text[chosen].toLower());
    QString marked = text;
    marked.insert(chosen, QLatin1Char('&'));
    return marked;
}
