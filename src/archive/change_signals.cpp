/*
 * Folds one set of object changes into a running set by object id, so that each object keeps at
 * most one entry.
 */
#include "archive/change_signals.h"

namespace Archive {

void mergeArrayChanges(ArrayChangeSet& accumulated, const ArrayChangeSet& newer)
{
    if (accumulated.empty()) {
        accumulated = newer;
        return;
    }
    for (const ArrayObjectChange& change : newer) {
        auto it = accumulated.find(change.objectId);
        if (it != accumulated.end()) {
            const bool keep = it->before.holdsObject() || change.after.holdsObject();
            ArrayObjectChange merged{change.objectId, change.after, it->before};
            // Set elements are const, so the entry is erased and replaced; erase returns the
            // position that serves as hint.
            auto hint = accumulated.erase(it);
            if (keep)
                accumulated.insert(hint, std::move(merged));
        } else if (change.after.holdsObject() || change.before.holdsObject()) {
            accumulated.insert(change);
        }
    }
}

} // namespace Archive
