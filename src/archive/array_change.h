#pragma once

// One commit's changes of an array as three typed lists for one class: the
// objects added, removed and modified (old and new version). Built from the
// untyped array signal; entries share the object versions, which stay alive
// as long as the change set, whatever later commits do. Objects of other
// classes and marker slots are skipped: an id whose object was replaced by
// one of another class is in no list.

#include "archive/change_signals.h"
#include "archive/object_base.h"

#include <utility>
#include <vector>

namespace Archive {

template <class T>
class ArrayChange
{
public:
    explicit ArrayChange(const ArrayChangeSignal& signal)
        : arrayId(signal.getArrayId()), databaseId(signal.getDatabaseId())
    {
        const auto& changes = signal.getChanges();
        if (!changes)
            return;
        added.reserve(changes->size());
        removed.reserve(changes->size());
        modified.reserve(changes->size());
        for (const ArrayObjectChange& change : *changes) {
            if (!change.after.holdsObject()) {
                ConstObjectPtr<T> old(change.before);
                if (old)
                    removed.push_back(std::move(old));
            } else if (!change.before.holdsObject()) {
                ConstObjectPtr<T> now(change.after);
                if (now)
                    added.push_back(std::move(now));
            } else {
                ConstObjectPtr<T> old(change.before);
                ConstObjectPtr<T> now(change.after);
                if (old && now)
                    modified.emplace_back(std::move(old), std::move(now));
            }
        }
    }

    ArrayId arrayId;
    DatabaseId databaseId;
    std::vector<ConstObjectPtr<T>> added;
    std::vector<ConstObjectPtr<T>> removed;
    // Old version first.
    std::vector<std::pair<ConstObjectPtr<T>, ConstObjectPtr<T>>> modified;
};

} // namespace Archive
