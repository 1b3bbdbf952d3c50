#pragma once

// Paths the build hands the tests (KIVORRA_SOURCE_DIR, TOUCH_STANDARD_THEME
// and the like) are relative to the test executables' folder, so that their
// text, and with it the compiler cache's key, is the same in every clone;
// here they become absolute again.

#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace TestSupport {

inline QString builtPath(const char* relative)
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromUtf8(relative));
}

} // namespace TestSupport
