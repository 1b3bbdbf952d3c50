#include "editors/vesko_preset_template_element_editor.h"

#include "archive/typed_access.h"
#include "editors/vesko_timeline_row_model.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/group.h"
#include "model/programming/scene.h"
#include "model/programming/timeline_el.h"
#include "operations/space_operations.h"
#include "programming/presets/preset_library.h"

#include <algorithm>

VeskoPresetTemplateElementEditor::VeskoPresetTemplateElementEditor(const PresetTemplates::Library& library,
                                                                   TimelineElEditor* elements, QObject* parent)
    : PresetTemplates::ElementEditor(library, elements, parent)
    , m_library(library)
{
}

VeskoPresetTemplateElementEditor::~VeskoPresetTemplateElementEditor() = default;

bool VeskoPresetTemplateElementEditor::canApplyToRow(PresetTemplates::PresetTemplateId id, std::uint64_t rowKey) const
{
    return isTargetAllowed(id, rowKey);
}

bool VeskoPresetTemplateElementEditor::isTargetAllowed(std::uint16_t templateId, std::uint64_t rowKey) const
{
    const FixOrGroupKey target = FixOrGroupKey::fromUInt64(rowKey);
    const std::uint8_t kind = target.getKind();
    if (kind != VeskoTimelineRowModel::GroupRow && kind != VeskoTimelineRowModel::SpaceRow)
        return false;
    const int index = m_library.indexOfType(templateId);
    if (index < 0)
        return true;
    const auto& entry = m_library.entries()[std::size_t(index)];
    if (!entry.factory || entry.factory->getElementType() != TimelineElScene)
        return true;
    // The static-scene template: the target must lie in the scene's space.
    const std::uint32_t sceneId = Scene::idFromPresetUuid(entry.uuid);
    if (sceneId == Scene::NoScene)
        return false;
    const auto scene = Archive::findObject<Scene>(Archive::ObjectId(sceneId));
    if (!scene)
        return false;
    const std::uint32_t sceneSpace = scene->getLocation().spaceId;
    std::int32_t targetSpace = -1;
    if (kind == VeskoTimelineRowModel::SpaceRow) {
        targetSpace = target.getObjectId();
    } else {
        const auto group = Archive::findObject<Group>(Archive::ObjectId(target.getObjectId()));
        if (group && group->isSpaceGroup())
            targetSpace = group->getSpaceId();
    }
    return targetSpace >= 0 && TarnelOperations::isSpaceWithin(sceneSpace, std::uint32_t(targetSpace), false);
}

bool VeskoPresetTemplateElementEditor::canApplyToElement(PresetTemplates::PresetTemplateId id,
                                                         const TimelineEl& element) const
{
    // Only the parameters some template makes can be swapped for another
    // template's.
    const std::int32_t type = element.getType();
    const auto& entries = m_library.entries();
    const bool presetElement = std::any_of(entries.begin(), entries.end(), [type](const auto& entry) {
        return entry.factory && entry.factory->getElementType() == type;
    });
    if (!presetElement || element.linkedRows.empty())
        return false;
    return std::all_of(element.linkedRows.begin(), element.linkedRows.end(),
                       [this, id](const FixOrGroupKey& row) { return isTargetAllowed(id, row.toUInt64()); });
}
