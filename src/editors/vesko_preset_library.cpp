#include "editors/vesko_preset_library.h"

#include "archive/array_change.h"
#include "programming/presets/colour_sequence_preset_template.h"

VeskoPresetLibrary::VeskoPresetLibrary(MediaMetaDataProvider& media, QObject* parent)
    : PresetTemplates::Library(parent), m_media(media)
{
    addTemplate(PresetTemplates::catalogueEntry<ColourSequencePresetTemplate>());
}

VeskoPresetLibrary::~VeskoPresetLibrary() = default;

QUuid VeskoPresetLibrary::defaultTemplateUuid() const
{
    return ColourSequencePresetTemplate::staticUuid();
}

void VeskoPresetLibrary::onMediaClipArrayChanged(const Archive::ArrayChange<MediaClip>&)
{
}

void VeskoPresetLibrary::onSceneArrayChanged(const Archive::ArrayChange<Scene>&)
{
}
