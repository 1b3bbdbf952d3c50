#pragma once

// How model objects read the objects they refer to by id: from the current
// database as the calling thread sees it (its pending edits over the committed
// state). With no database open, no array or no such object the answer is null.

#include "archive/access.h"
#include "archive/object_base.h"

#include <cstdint>

namespace Tarnel {

template <class T>
Archive::ConstObjectPtr<T> lookUpCurrent(std::uint32_t objectId)
{
    if (Archive::getCurrentDatabase() == Archive::NO_ID)
        return {};
    try {
        return Archive::ConstObjectPtr<T>(Archive::getFromContext(T::_getArrayId(), objectId));
    } catch (const Archive::archive_exception&) {
        return {}; // the database closed meanwhile, or it has no such array
    }
}

} // namespace Tarnel
