#pragma once

// A display name (a timeline, scene, group or text slot, named by the user)
// as an argument of a printf-style log line: UTF-8 with "%" doubled, so that
// a name is never read as a format itself.

#include <QByteArray>
#include <QString>

inline QByteArray logName(const QString& name)
{
    return name.toUtf8().replace("%", "%%");
}
