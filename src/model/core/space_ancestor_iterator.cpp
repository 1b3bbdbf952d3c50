/*
 * Steps from a space to its parent by looking up each id afresh, with the id, handle and step
 * count kept in line.
 */
#include "model/core/space_ancestor_iterator.h"

#include "archive/access.h"
#include "archive/archive_error.h"
#include "model/core/space.h"

void SpaceAncestorIterator::reset(std::uint32_t spaceId)
{
    m_steps = 0;
    m_space = Archive::ConstObjectPtr<Space>();
    if (spaceId != NoSpace) {
        try {
            m_space = Archive::ConstObjectPtr<Space>(Archive::getFromContext(Space::_getArrayId(), spaceId));
        } catch (const Archive::archive_exception&) {
            // An id beyond the array, or no database: no such space.
        }
    }
    // Equality compares ids only, so a failed lookup must store NoSpace to equal the end.
    m_spaceId = m_space ? spaceId : NoSpace;
}

SpaceAncestorIterator& SpaceAncestorIterator::operator++()
{
    if (!m_space)
        return *this;
    const std::uint32_t parent = m_space->getLocation().spaceId;
    // A chain longer than the array has spaces holds a cycle.
    std::uint32_t bound = 0;
    try {
        bound = Archive::getArrayCapacity(Space::_getArrayId());
    } catch (const Archive::archive_exception&) {
    }
    // With a capacity of 3, the third advance ends the walk. A failed capacity query leaves 0 and
    // ends it at once.
    if (++m_steps >= bound) {
        m_spaceId = NoSpace;
        m_space = Archive::ConstObjectPtr<Space>();
        return *this;
    }
    // reset clears the count; without restoring it, a cycle would never reach the bound.
    const std::uint32_t steps = m_steps;
    reset(parent);
    m_steps = steps;
    return *this;
}

SpaceAncestorIterator SpaceAncestorIterator::operator++(int)
{
    SpaceAncestorIterator before = *this;
    ++*this;
    return before;
}
