#pragma once

// Hands out the object ids of one array. Ids count upward first; ids given
// back wait in a first-in first-out queue and are reused only once more than
// the reuse threshold of them wait, or when the count has reached the maximum.
// Delaying reuse keeps a freshly removed id from naming a new object while
// undo data and views may still refer to the old one.

#include "archive/archive_error.h"

#include <deque>

namespace Archive {

class IdAllocator
{
public:
    static constexpr std::size_t ReuseThreshold = 100;

    explicit IdAllocator(ObjectId maximumId = 9999) : m_maximumId(maximumId) {}

    // False when no id is free.
    bool allocateId(ObjectId& id);
    // Takes one given id. False when it is above the maximum or in use.
    bool reserveId(ObjectId id);
    // Appends the id to the free queue.
    void deallocateId(ObjectId id) { m_freeIds.push_back(id); }
    // Empties the queue and starts counting at 0 again; maximum and threshold stay.
    void reset();

    ObjectId getNextId() const { return m_nextId; }
    ObjectId getMaximumId() const { return m_maximumId; }
    void setMaximumId(ObjectId maximumId) { m_maximumId = maximumId; }
    const std::deque<ObjectId>& getFreeIds() const { return m_freeIds; }

    // Drops queue entries appended after the queue held `size` ids (used to
    // take back the ids a failed apply pass queued).
    void truncateFreeIds(std::size_t size);

private:
    ObjectId m_nextId = 0;
    ObjectId m_maximumId;
    std::deque<ObjectId> m_freeIds;
};

} // namespace Archive
