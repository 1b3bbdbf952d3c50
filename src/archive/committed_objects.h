#pragma once

// The engine reads the project through the archive's committed view: every
// object of a class's array in ascending id order. A database without the
// array (a reduced project) has nothing to give.

#include "archive/access.h"
#include "archive/archive_error.h"

template <class T, class Visit>
void forEachCommittedObject(Archive::DatabaseId databaseId, Visit visit)
{
    Archive::ArrayIterator it;
    try {
        it = Archive::getIterator(T::_getArrayId(), databaseId);
    } catch (const Archive::archive_exception&) {
        return;
    }
    while (it.next()) {
        Archive::ConstObjectPtr<T> object = it.getAs<T>();
        if (object)
            visit(it.getObjectId(), *object);
    }
}

// The committed object, or nothing when the database lacks it or its array.
template <class T>
Archive::ConstObjectPtr<T> findCommittedObject(Archive::ObjectId id, Archive::DatabaseId databaseId = 0)
{
    try {
        return Archive::ConstObjectPtr<T>(id, databaseId);
    } catch (const Archive::archive_exception&) {
        return {};
    }
}
