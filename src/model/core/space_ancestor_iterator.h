#pragma once

// A walk from a space up through its parent spaces, reading committed spaces
// of the current database. The walk ends at a space without parent (the id
// becomes -1), at a missing space (null), or after as many steps as the space
// array holds, so a stored cycle of parents cannot keep it going.

#include "archive/object_base.h"

#include <cstdint>

class Space;

class SpaceAncestorIterator
{
public:
    static constexpr std::uint32_t NoSpace = 0xFFFFFFFFu;

    SpaceAncestorIterator() = default;
    explicit SpaceAncestorIterator(std::uint32_t spaceId) { reset(spaceId); }

    // Starts at the space; null when it is absent or not a space.
    void reset(std::uint32_t spaceId);
    // Moves to the parent of the current space. Needs a current space; past
    // the top, past the step bound or at a missing parent the space is null.
    SpaceAncestorIterator& operator++();

    std::uint32_t spaceId() const { return m_spaceId; }
    // Null when the walk has ended.
    const Space* space() const { return m_space.get(); }
    explicit operator bool() const { return static_cast<bool>(m_space); }

private:
    std::uint32_t m_spaceId = NoSpace;
    std::uint32_t m_steps = 0;
    Archive::ConstObjectPtr<Space> m_space;
};
