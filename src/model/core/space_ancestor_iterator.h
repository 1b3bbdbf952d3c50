#pragma once

// A walk from a space up through its parent spaces: the space itself first,
// then its parent, up to the root (whose parent is none). Spaces are read as
// the calling thread sees them (its pending copies inside its open edit,
// else the committed ones). The walk ends, equal to the end iterator, past
// the root, at a space that is absent (or not a space), or after as many
// steps as the space array holds, so a stored cycle of parents cannot keep
// it going.

#include "archive/object_base.h"

#include <cstdint>

class Space;

class SpaceAncestorIterator
{
public:
    static constexpr std::uint32_t NoSpace = 0xFFFFFFFFu;

    // The end iterator.
    SpaceAncestorIterator() = default;
    explicit SpaceAncestorIterator(std::uint32_t spaceId) { reset(spaceId); }

    static SpaceAncestorIterator end() { return SpaceAncestorIterator(); }

    // Starts at the space; the end when it is absent or not a space.
    void reset(std::uint32_t spaceId);
    // Moves to the parent of the current space; nothing at the end.
    SpaceAncestorIterator& operator++();
    // Advances and returns the position it had before.
    SpaceAncestorIterator operator++(int);

    // Iterators are equal when they stand on the same space id.
    bool operator==(const SpaceAncestorIterator& other) const { return m_spaceId == other.m_spaceId; }

    std::uint32_t spaceId() const { return m_spaceId; }
    // Null at the end.
    const Space* space() const { return m_space.get(); }
    const Archive::ConstObjectPtr<Space>& handle() const { return m_space; }
    explicit operator bool() const { return static_cast<bool>(m_space); }

private:
    std::uint32_t m_spaceId = NoSpace;
    std::uint32_t m_steps = 0;
    Archive::ConstObjectPtr<Space> m_space;
};
