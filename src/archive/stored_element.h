#pragma once

// Element lookup in an indexed list by an id read from a file. An id that a
// stored object names but whose element does not exist is bad data, not a
// programming error: it raises the archive's error, so the load or the
// upgrade that met it fails cleanly instead of ending the program (as the
// list's own at() does for a caller that broke its promise).

#include "archive/archive_error.h"

#include <cstdint>

namespace Archive {

// The element of that id; FindError with the object and array of the stored
// object that named it when there is none.
template <class List>
auto& storedElement(List& list, std::uint32_t id, ObjectId objectId = NO_ID, ArrayId arrayId = NO_ID)
{
    auto* element = list.find(id);
    if (!element)
        throw archive_exception(FindError, objectId, arrayId);
    return *element;
}

} // namespace Archive
