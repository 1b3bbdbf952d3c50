#pragma once

// The digits of a text that are not the default locale's own: ASCII ones
// where Persian (۹۰) or Egyptian Arabic (٩٠) is written, and any other
// script's where ASCII digits are. What the user typed, echoed in the text,
// is theirs and is left out. Empty when the text writes one script.

#include <QLocale>
#include <QString>

#include <string>

namespace TestSupport {

inline std::string foreignDigits(QString text, const QString& typed = QString())
{
    if (!typed.isEmpty())
        text.remove(typed);
    const QString zero = QLocale().zeroDigit();
    std::string found;
    for (const QChar c : text) {
        const int offset = c.unicode() - zero.front().unicode();
        if (c.isDigit() && (zero.size() != 1 || offset < 0 || offset > 9))
            found += QString(c).toStdString();
    }
    return found;
}

} // namespace TestSupport
