#include "editors/vesko_timeline_row_model.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "editor/timeline_el_editor.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/group.h"
#include "model/programming/scene.h"
#include "operations/space_operations.h"
#include "plan/geometry/space_meta_data.h"
#include "programming/presets/preset_library.h"

#include <map>
#include <tuple>

namespace {

// Space tree order, then the space's groups (1) before its own row (0), then
// the group's user number; the object id last, so that rows whose other
// parts are equal (spaces the metadata does not know) never replace each
// other.
using RowSortKey = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t>;

} // namespace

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

std::uint32_t VeskoTimelineRowModel::sortOrderOf(std::uint32_t spaceId) const
{
    return std::uint32_t(m_spaces ? m_spaces->sortOrder(spaceId) : SpaceMetaData::UnknownSortOrder);
}

std::vector<std::uint64_t> VeskoTimelineRowModel::rows() const
{
    const std::int32_t timelineId = this->timelineId();
    if (timelineId < 0)
        return {};
    const std::uint32_t sceneId = UsageTracker::getSceneOfTimeline(std::uint32_t(timelineId));
    if (sceneId == Scene::NoScene)
        return {};
    const auto scene = Archive::findObject<Scene>(Archive::ObjectId(sceneId));
    if (!scene || scene->getLocation().spaceId == 0xFFFFFFFFu)
        return {};
    const std::uint32_t top = scene->getLocation().spaceId;
    std::map<RowSortKey, std::uint64_t> sorted;
    // The space and the sub-spaces reached through dependent ones only.
    const UsageTracker::IdBits spaces =
        UsageTracker::getSubSpaces(top, UsageTracker::SubSpaceMode::DependentDescendants, true);
    for (auto id = spaces.find_first(); id != UsageTracker::IdBits::npos; id = spaces.find_next(id)) {
        const auto space = std::uint32_t(id);
        sorted[{sortOrderOf(space), 0u, 0u, space}] = spaceRowKey(space);
    }
    auto groups = Archive::ObjectIterator<Group>::begin();
    while (groups.next()) {
        const Group& group = *groups.get();
        if (!group.isSpaceGroup() || group.getSpaceId() < 0)
            continue;
        const auto space = std::uint32_t(group.getSpaceId());
        if (!TarnelOperations::isSpaceWithin(top, space, false))
            continue;
        const auto groupId = std::uint32_t(groups.getObjectId());
        sorted[{sortOrderOf(space), 1u, group.getUserNumber(), groupId}] = groupRowKey(groupId);
    }
    std::vector<std::uint64_t> result;
    result.reserve(sorted.size());
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        result.push_back(it->second);
    return result;
}

QIcon VeskoTimelineRowModel::createElementIcon(std::uint32_t index)
{
    if (!m_library)
        return {};
    const TimelineEl& shown = element(index);
    const std::unique_ptr<PresetTemplates::AbstractPresetTemplate> made =
        m_library->createTemplate(shown.getPresetTemplateKey());
    if (!made)
        return {};
    return made->getIcon(shown, QSize(ElementIconSize, ElementIconSize));
}

QString VeskoTimelineRowModel::createElementName(std::uint32_t index)
{
    if (!m_library)
        return {};
    const int entry = m_library->indexOfType(element(index).getPresetTemplateKey());
    if (entry < 0)
        return {};
    return m_library->entries()[std::size_t(entry)].factory->getName();
}

void VeskoTimelineRowModel::selectAddedElements(const Pellin::Bitvector& elementIds)
{
    if (m_editor)
        m_editor->setSelection(elementIds);
}
