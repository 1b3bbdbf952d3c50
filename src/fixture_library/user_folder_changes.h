#pragma once

// What a fresh read of the user's fixture folder found changed on disk, by
// the fixtures' names: definitions taken in, read again and taken out.

#include <QMetaType>
#include <QStringList>

struct UserFolderChanges
{
    QStringList added;
    QStringList changed;
    QStringList removed;
    bool any() const { return !added.isEmpty() || !changed.isEmpty() || !removed.isEmpty(); }
};

Q_DECLARE_METATYPE(UserFolderChanges)
