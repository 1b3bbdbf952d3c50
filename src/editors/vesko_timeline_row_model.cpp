#include "editors/vesko_timeline_row_model.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/group.h"
#include "operations/space_operations.h"

#include <algorithm>
#include <map>
#include <tuple>

VeskoTimelineRowModel::VeskoTimelineRowModel(QObject* parent)
    : TimelineRowModel(parent)
{
}

VeskoTimelineRowModel::~VeskoTimelineRowModel() = default;

std::uint64_t VeskoTimelineRowModel::spaceRowKey(std::uint32_t spaceId)
{
    return FixOrGroupKey::make(SpaceRow, std::uint16_t(spaceId)).toUInt64();
}

std::uint64_t VeskoTimelineRowModel::groupRowKey(std::uint32_t groupId)
{
    return FixOrGroupKey::make(GroupRow, std::uint16_t(groupId)).toUInt64();
}

std::vector<std::uint64_t> VeskoTimelineRowModel::rows() const
{
    if (m_space < 0)
        return {};
    const auto top = std::uint32_t(m_space);
    // Sorted by (space, 0 for its row and 1 for its groups, group id) and shown
    // from the highest key down.
    std::map<std::tuple<std::uint32_t, int, std::uint32_t>, std::uint64_t> sorted;
    const UsageTracker::IdBits spaces = UsageTracker::getSubSpaces(top, UsageTracker::SubSpaceMode::Descendants, true);
    for (auto id = spaces.find_first(); id != UsageTracker::IdBits::npos; id = spaces.find_next(id))
        sorted[{std::uint32_t(id), 0, 0}] = spaceRowKey(std::uint32_t(id));
    auto groups = Archive::ObjectIterator<Group>::begin(0, true);
    while (groups.next()) {
        const Group& group = *groups.get();
        if (!group.isSpaceGroup() || group.getSpaceId() < 0)
            continue;
        const auto space = std::uint32_t(group.getSpaceId());
        if (!TarnelOperations::isSpaceWithin(top, space, false))
            continue;
        const auto groupId = std::uint32_t(groups.getObjectId());
        sorted[{space, 1, groupId}] = groupRowKey(groupId);
    }
    std::vector<std::uint64_t> result;
    result.reserve(sorted.size());
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        result.push_back(it->second);
    return result;
}
