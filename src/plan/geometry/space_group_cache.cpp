/*
 * Keeps one entry per space group, keyed by object id. rebuild and handleGroupChanges pick out the
 * space groups and pass them to update, which refills the whole entry through Entry::assign; the
 * queries only look up or scan the map. Depth and member mask are copies from the time of that
 * assign, so they change only when the group is assigned again.
 */
#include "plan/geometry/space_group_cache.h"

#include "appengine/usage_tracker/record_lookup.h"
#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/programming/fixture.h"
#include "io/space_depth.h"
#include "style/shared_painting.h"

#include <QPalette>

void SpaceGroupCache::Entry::assign(const Group& group)
{
    // fromRgba keeps the alpha, which colour() needs to tell a transparent colour when it resolves
    // it on reading.
    colour = QColor::fromRgba(group.getColour());
    spaceId = group.isSpaceGroup() ? group.getSpaceId() : -1;
    fixtures.clear();
    // The mask takes its size from the fixture array before markMembers fills it. Without members
    // it stays at size 0, which membershipState answers with 0.
    if (!group.getMembers().empty()) {
        fixtures = UsageTracker::Lookup::arrayBits(Fixture::_getArrayId());
        group.markMembers(fixtures);
    }
    spaceDepth = spaceId == -1 ? 0 : int(LxEngine::getSpaceDepth(std::uint32_t(spaceId)));
}

void SpaceGroupCache::rebuild()
{
    auto groups = Archive::ObjectIterator<Group>::begin(0);
    while (groups.next()) {
        if (groups->isSpaceGroup())
            update(*groups.get());
    }
}

void SpaceGroupCache::update(const Group& group)
{
    // Creates the entry on first sight and overwrites it later; whether the group is a space group
    // is left to the caller to check.
    m_entries[std::uint32_t(group.getObjectId())].assign(group);
}

void SpaceGroupCache::handleGroupChanges(const Archive::ArrayChange<Group>& changes)
{
    for (const auto& group : changes.added) {
        if (group->isSpaceGroup())
            update(*group);
    }
    // A group that was no space group before and is none now reaches remove too, which then erases
    // nothing.
    for (const auto& [before, after] : changes.modified) {
        if (after->isSpaceGroup())
            update(*after);
        else
            remove(std::uint32_t(after->getObjectId()));
    }
    for (const auto& group : changes.removed)
        remove(std::uint32_t(group->getObjectId()));
}

bool SpaceGroupCache::remove(std::uint32_t groupId)
{
    return m_entries.erase(groupId) != 0;
}

QColor SpaceGroupCache::colour(std::uint32_t groupId) const
{
    const auto found = m_entries.find(groupId);
    return found == m_entries.end() ? QColor() : resolveTransparentColour(found->second.colour);
}

std::int32_t SpaceGroupCache::spaceId(std::uint32_t groupId) const
{
    const auto found = m_entries.find(groupId);
    return found == m_entries.end() ? -1 : found->second.spaceId;
}

int SpaceGroupCache::spaceDepth(std::uint32_t groupId) const
{
    const auto found = m_entries.find(groupId);
    return found == m_entries.end() ? 0 : found->second.spaceDepth;
}

bool SpaceGroupCache::hasGroupForSpace(std::int32_t spaceId) const
{
    for (const auto& [groupId, entry] : m_entries) {
        if (entry.spaceId == spaceId)
            return true;
    }
    return false;
}

Pellin::Bitvector SpaceGroupCache::groupsOfSpace(std::int32_t spaceId) const
{
    Pellin::Bitvector groups = UsageTracker::Lookup::arrayBits(Group::_getArrayId());
    for (const auto& [groupId, entry] : m_entries) {
        if (entry.spaceId == spaceId)
            Pellin::safeBitvectorSet(groups, groupId, false);
    }
    return groups;
}

int SpaceGroupCache::membershipState(std::uint32_t groupId, const Pellin::Bitvector& fixtures) const
{
    const auto found = m_entries.find(groupId);
    if (found == m_entries.end() || found->second.fixtures.none())
        return 0;
    // The given fixtures the group does not hold; the mask may be sized
    // apart from the selection.
    Pellin::Bitvector outside = fixtures;
    const Pellin::Bitvector& members = found->second.fixtures;
    const std::size_t common = std::min(outside.size(), members.size());
    bool any = false;
    for (auto bit = outside.find_first(); bit != Pellin::Bitvector::npos && bit < common; bit = outside.find_next(bit))
        any = any || members.test(bit);
    // Runs after the loop above, as it clears the very bits that loop looks for. Selected bits
    // past the end of the mask stay set and so count as not held. With fixtures {1, 2} and members
    // {2, 3}, any is true and {1} remains, giving 1.
    for (auto bit = members.find_first(); bit != Pellin::Bitvector::npos && bit < outside.size();
         bit = members.find_next(bit))
        outside.reset(bit);
    // An empty selection also ends here: for a group with members the answer is 2.
    if (outside.none())
        return 2;
    return any ? 1 : 0;
}

QBrush spacePatternBrush(const SpaceGroupCache& cache, std::uint32_t groupId, const QPalette& palette,
                         double devicePixelRatio)
{
    const QColor colour = cache.colour(groupId);
    const QColor base = palette.brush(QPalette::AlternateBase).color();
    // A third of the group's colour, two thirds of the base, truncated.
    const auto mix = [](int group, int alternate) { return int((1.0 - 0.67) * group + 0.67 * alternate); };
    // A group channel of 200 over a base channel of 101 gives 66 + 67.67, cut to 133. An invalid
    // group colour reads as 0 in each channel, so the stripes then come from the base alone.
    const int red = mix(colour.red(), base.red());
    const int green = mix(colour.green(), base.green());
    const int blue = mix(colour.blue(), base.blue());
    const QColor stripes = red < 256 && green < 256 && blue < 256 ? QColor(red, green, blue) : QColor();
    return stripedBrush(4, colour, stripes, devicePixelRatio);
}
