#include "editors/vesko_preset_library.h"

#include "archive/array_change.h"

VeskoPresetLibrary::VeskoPresetLibrary(MediaMetaDataProvider& media, QObject* parent)
    : QObject(parent), m_media(media)
{
}

VeskoPresetLibrary::~VeskoPresetLibrary() = default;

void VeskoPresetLibrary::onMediaClipArrayChanged(const Archive::ArrayChange<MediaClip>&)
{
}

void VeskoPresetLibrary::onSceneArrayChanged(const Archive::ArrayChange<Scene>&)
{
}
