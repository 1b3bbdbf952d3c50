#pragma once

// Adding the built-in objects of an array under their fixed ids. Included by
// the sources of classes with built-in objects only (it pulls in the
// database access).

#include "archive/access.h"

#include <memory>

namespace BuiltInObjects {

// For every id below T::BuiltInCount that the array does not hold in the
// current transaction, adds T::makeBuiltIn(id) under exactly that id.
template <class T>
void addMissing(Archive::DatabaseId databaseId)
{
    for (Archive::ObjectId id = 0; id < T::BuiltInCount; ++id) {
        if (Archive::getFromContext(T::_getArrayId(), id, databaseId).holdsObject())
            continue;
        Archive::ObjectId wanted = id;
        Archive::addObject(T::_getArrayId(), wanted, Archive::PointerBase(std::make_shared<T>(T::makeBuiltIn(id))),
                           databaseId);
    }
}

} // namespace BuiltInObjects
