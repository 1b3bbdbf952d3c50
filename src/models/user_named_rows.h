#pragma once

// The rows of the browser's lists of named objects: each row shows the
// object's user name and is announced when that name changes.

#include "pellin_widgets/models/archive_object_model.h"

namespace UserNamedRows {

template <class T>
void follow(ArchiveObjectModel& model, const Archive::ArrayChange<T>& changes)
{
    model.applyArrayChange(
        changes, [](const T& object) { return object.getUserName(); },
        [](const T& before, const T& after) { return before.getUserName() != after.getUserName(); });
}

// Every object of the open project's array.
template <class T>
void load(ArchiveObjectModel& model)
{
    model.resetFrom<T>(T::_getArrayId(), 0, [](const T& object) { return object.getUserName(); });
}

} // namespace UserNamedRows
