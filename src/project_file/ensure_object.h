#pragma once

// Makes sure an object of class T stands at a place of the archive: adds a
// default-constructed T there when the object at that place, as the calling
// thread's transaction sees it, is missing or of another class (so an object
// the transaction already added is not added twice). An existing T is never changed; an object of
// another class is not removed, so the add fails with the archive's error
// ("Added object already exists"). Runs inside the caller's transaction.

#include "archive/access.h"

#include <memory>

template <class T>
void ensureObject(Archive::ArrayId arrayId, Archive::ObjectId objectId, Archive::DatabaseId databaseId)
{
    if (Archive::ConstObjectPtr<T>(Archive::getFromContext(arrayId, objectId, databaseId)))
        return;
    Archive::ObjectId id = objectId;
    Archive::addObject(arrayId, id, Archive::PointerBase(std::make_shared<T>()), databaseId);
}
