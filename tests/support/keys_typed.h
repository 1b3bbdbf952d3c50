#pragma once

// Keys as a keyboard of the locale gives them to a widget: an ASCII
// character with its key, one outside ASCII ("۲", "午") as text with no
// key of its own.

#include <QString>
#include <QTest>
#include <QWidget>

namespace TestSupport {

inline void typeKeys(QWidget& widget, const QString& keys)
{
    for (const QChar c : keys) {
        if (c.unicode() < 0x80)
            QTest::keyClick(&widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace TestSupport
