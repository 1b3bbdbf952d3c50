#include "archive/id_allocator.h"

#include <algorithm>

namespace Archive {

bool IdAllocator::allocateId(ObjectId& id)
{
    if (m_freeIds.size() > ReuseThreshold) {
        id = m_freeIds.front();
        m_freeIds.pop_front();
        return true;
    }
    if (m_nextId <= m_maximumId && m_nextId != INVALID_OBJECT) {
        id = m_nextId++;
        return true;
    }
    if (m_freeIds.empty())
        return false;
    id = m_freeIds.front();
    m_freeIds.pop_front();
    return true;
}

bool IdAllocator::reserveId(ObjectId id)
{
    if (id > m_maximumId || id == INVALID_OBJECT)
        return false;
    if (id < m_nextId) {
        auto it = std::find(m_freeIds.begin(), m_freeIds.end(), id);
        if (it == m_freeIds.end())
            return false;
        m_freeIds.erase(it);
        return true;
    }
    for (ObjectId skipped = m_nextId; skipped < id; ++skipped)
        m_freeIds.push_back(skipped);
    m_nextId = id + 1;
    return true;
}

void IdAllocator::reset()
{
    m_freeIds.clear();
    m_nextId = 0;
}

void IdAllocator::truncateFreeIds(std::size_t size)
{
    if (m_freeIds.size() > size)
        m_freeIds.resize(size);
}

} // namespace Archive
