/*
 * Gathers the status keys per instance in one pass over the project, then builds from them tables
 * whose set of keys is fixed at construction.
 */
#include "io_modules/objects/iom_instance_status_table.h"

#include "archive/typed_access.h"
#include "model/interfaces/io_module.h"
#include "model/interfaces/io_module_instance.h"

IoMInstanceStatusTable::IoMInstanceStatusTable(const QStringList& keys)
{
    // Every declared key starts with an empty text, and a key listed twice gives one entry.
    // value() therefore cannot tell an unset key from an undeclared one; contains() can.
    for (const QString& key : keys)
        m_values.insert(key, QString());
}

bool IoMInstanceStatusTable::assign(const QString& key, const QString& value)
{
    // Looked up with find, since operator[] would insert an undeclared key.
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return false;
    *found = value;
    return true;
}

namespace IoM {

IoMStatusKeys collectStatusKeys(Archive::DatabaseId databaseId)
{
    // Modules are read first so that each instance needs just a lookup. If module 7 declares two
    // keys and instances 3 and 4 name it, both get the same two-key list.
    QMap<std::uint32_t, QStringList> moduleKeys;
    for (auto module = Archive::ObjectIterator<IoModule>::begin(databaseId); module.next();) {
        QStringList keys;
        for (const IoMInstanceStatusVariable& variable : module->getConfiguration().instanceStatusVariables)
            keys.append(variable.key);
        moduleKeys.insert(module.getObjectId(), keys);
    }
    IoMStatusKeys result;
    for (auto instance = Archive::ObjectIterator<IoMInstance>::begin(databaseId); instance.next();) {
        const auto keys = moduleKeys.constFind(instance->getModuleId());
        result.insert(instance.getObjectId(), keys == moduleKeys.cend() ? QStringList() : *keys);
    }
    return result;
}

IoMInstanceStatusTable makeInstanceStatusTable(const IoMStatusKeys& keys, std::uint32_t instanceId)
{
    // An unknown instance id yields an empty list, and so a table that rejects every assign.
    return IoMInstanceStatusTable(keys.value(instanceId));
}

} // namespace IoM
