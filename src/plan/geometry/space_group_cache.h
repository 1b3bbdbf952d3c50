#pragma once

// The automatic groups of spaces (space groups) as lists, the space browser
// and the group membership check list read them many times per repaint:
// per group its colour, its space and the fixtures it holds, so none of
// them fetches the group. Filled at activation, kept current from every
// change of the group array, emptied when the project closes. Every query
// answers a neutral value for a group it does not hold.

#include "pellin_core/id_set.h"

#include <QBrush>
#include <QColor>

#include <cstdint>
#include <map>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Group;
class QPalette;

class SpaceGroupCache
{
public:
    struct Entry
    {
        QColor colour;
        std::int32_t spaceId = -1;
        // How deep the space sits in the space tree (the project space is 1);
        // 0 without a space.
        int spaceDepth = 0;
        // A bit per fixture member; no bits at all for a group without members.
        Pellin::Bitvector fixtures;

        void assign(const Group& group);
    };

    // Every space group of the current database; entries are not cleared first.
    void rebuild();
    void update(const Group& group);
    // Added and modified space groups stored, removed ones erased; a group
    // that is no longer a space group loses its entry, so that it never
    // answers for a space it left.
    void handleGroupChanges(const Archive::ArrayChange<Group>& changes);
    bool remove(std::uint32_t groupId);
    void clear() { m_entries.clear(); }
    bool isEmpty() const { return m_entries.empty(); }

    // The stored colour, a transparent one as the palette's alternate base;
    // invalid for a group without entry.
    QColor colour(std::uint32_t groupId) const;
    std::int32_t spaceId(std::uint32_t groupId) const;
    int spaceDepth(std::uint32_t groupId) const;
    bool hasGroupForSpace(std::int32_t spaceId) const;
    // Sized to the group array.
    Pellin::Bitvector groupsOfSpace(std::int32_t spaceId) const;
    // As a check state: 2 when every given fixture is a member, 1 when some
    // are, 0 when none are or the group is unknown or empty.
    int membershipState(std::uint32_t groupId, const Pellin::Bitvector& fixtures) const;

private:
    std::map<std::uint32_t, Entry> m_entries;
};

// The brush of a space group's row: the group's colour crossed by stripes a
// third of the way from it to the palette's AlternateBase; no stripes when a
// channel would not fit. Invalid colour for a group without entry.
QBrush spacePatternBrush(const SpaceGroupCache& cache, std::uint32_t groupId, const QPalette& palette,
                         double devicePixelRatio);
