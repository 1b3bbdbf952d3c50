#pragma once

// The status values of one running IO-module instance, one per key its module
// declares; a key the module does not declare is never added. The declared
// keys are read from the project when the runtime starts, on the thread that
// owns the project (collectStatusKeys), so the runtime thread never reads the
// project while it may be edited.

#include "archive/access.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>

using IoMStatusKeys = QMap<std::uint32_t, QStringList>;

class IoMInstanceStatusTable
{
public:
    IoMInstanceStatusTable() = default;
    explicit IoMInstanceStatusTable(const QStringList& keys);

    bool contains(const QString& key) const { return m_values.contains(key); }
    // The value of the key; empty when absent.
    QString value(const QString& key) const { return m_values.value(key); }
    // Stores the value of a declared key; false (nothing stored) otherwise.
    bool assign(const QString& key, const QString& value);

private:
    QMap<QString, QString> m_values;
};

namespace IoM {

// The declared status keys of every IO-module instance of the database, by
// instance id: the status variables of the module each instance names. An
// instance whose module is missing gets no keys.
IoMStatusKeys collectStatusKeys(Archive::DatabaseId databaseId = 0);

// The table of one instance from keys collected before.
IoMInstanceStatusTable makeInstanceStatusTable(const IoMStatusKeys& keys, std::uint32_t instanceId);

} // namespace IoM
