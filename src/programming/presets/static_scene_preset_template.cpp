/*
 * Implements a template bound to one look: its ID is fixed at construction and written into each
 * record given defaults.
 */
#include "programming/presets/static_scene_preset_template.h"

StaticScenePresetTemplate::StaticScenePresetTemplate(const PresetTemplates::Library& library, const QUuid& uuid,
                                                     std::uint32_t lookId)
    : PresetTemplate(library)
    , m_uuid(uuid)
    , m_lookId(lookId)
{
}

const std::vector<PresetTemplates::Property>& StaticScenePresetTemplate::getProperties() const
{
    // Static because the caller receives a reference that must outlive the call.
    static const std::vector<PresetTemplates::Property> none;
    return none;
}

void StaticScenePresetTemplate::setDefaults(SceneParameters& record)
{
    record.sceneId = static_cast<std::int32_t>(m_lookId);
}
