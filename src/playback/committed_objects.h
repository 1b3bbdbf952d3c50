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
