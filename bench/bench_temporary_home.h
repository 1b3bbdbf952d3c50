#pragma once

// The application's settings and working folders of a benchmark run go to a
// temporary home, so that a run neither reads nor changes the user's, and the
// program runs without a display unless one is asked for.

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

inline void useTemporaryHome(const QTemporaryDir& home)
{
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QString folder = home.filePath(QString::fromLatin1(name));
        QDir().mkpath(folder);
        qputenv(name, folder.toUtf8());
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
