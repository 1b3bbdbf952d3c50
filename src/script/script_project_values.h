#pragma once

// The project handles of the controller script interface: the open project
// (its properties read afresh at every access, so a handle never points into
// a project that was closed) and a replication, which this system never hands
// out.

#include "archive/archive_error.h"

#include <QString>
#include <QUuid>

namespace ScriptApi {

struct Project
{
    Archive::DatabaseId databaseId = 0;
};

struct Replication
{
    QString name;
    QUuid uniqueId;
    const QString& getName() const { return name; }
    QString getUniqueId() const { return uniqueId.toString(QUuid::WithBraces); }
};

} // namespace ScriptApi
