#include "editors/vesko_preset_library.h"

VeskoPresetLibrary::VeskoPresetLibrary(MediaMetaDataProvider& media, QObject* parent)
    : QObject(parent), m_media(media)
{
}

VeskoPresetLibrary::~VeskoPresetLibrary() = default;
