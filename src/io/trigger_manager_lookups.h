#pragma once

// How the trigger manager reads the project: the committed object of an id,
// or null when the id names none, the database is closed or the array is
// missing. Events carry ids from outside (scripts, IO modules), so a lookup
// never throws.

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/triggers.h"

#include <cstdint>

namespace TriggerLookups {

template <class T>
Archive::ConstObjectPtr<T> find(std::int64_t id, Archive::DatabaseId databaseId)
{
    if (id < 0 || id >= static_cast<std::int64_t>(Archive::INVALID_OBJECT))
        return {};
    try {
        return Archive::findObject<T>(static_cast<Archive::ObjectId>(id), databaseId);
    } catch (const Archive::archive_exception&) {
        return {};
    }
}

// The numbering of the triggers: object 7 of array 0.
inline Archive::ConstObjectPtr<TriggerDirectory> findDirectory(Archive::DatabaseId databaseId)
{
    try {
        return Archive::ConstObjectPtr<TriggerDirectory>(Archive::get(0, 7, databaseId));
    } catch (const Archive::archive_exception&) {
        return {};
    }
}

} // namespace TriggerLookups
