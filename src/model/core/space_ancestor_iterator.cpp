#include "model/core/space_ancestor_iterator.h"

#include "archive/access.h"
#include "model/core/space.h"

void SpaceAncestorIterator::reset(std::uint32_t spaceId)
{
    m_spaceId = spaceId;
    m_steps = 0;
    m_space = spaceId == NoSpace ? Archive::ConstObjectPtr<Space>()
                                 : Archive::ConstObjectPtr<Space>(Archive::get(Space::_getArrayId(), spaceId));
}

SpaceAncestorIterator& SpaceAncestorIterator::operator++()
{
    if (!m_space)
        return *this;
    const std::uint32_t parent = m_space->getLocation().spaceId;
    // A chain longer than the array has spaces holds a cycle.
    if (++m_steps > Archive::getArrayCapacity(Space::_getArrayId())) {
        m_spaceId = NoSpace;
        m_space = Archive::ConstObjectPtr<Space>();
        return *this;
    }
    const std::uint32_t steps = m_steps;
    reset(parent);
    m_steps = steps;
    return *this;
}
