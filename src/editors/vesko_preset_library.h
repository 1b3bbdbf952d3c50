#pragma once

// The preset templates of the scene editor: the built-in effects plus one for
// every media clip and static scene of the open project. Its default
// template, the one new elements and new dynamic scenes start with, is the
// Colour Sequence.

#include "programming/presets/preset_library.h"

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class MediaClip;
class Scene;
class MediaMetaDataProvider;

class VeskoPresetLibrary : public PresetTemplates::Library
{
    Q_OBJECT

public:
    explicit VeskoPresetLibrary(MediaMetaDataProvider& media, QObject* parent = nullptr);
    ~VeskoPresetLibrary() override;

    QUuid defaultTemplateUuid() const override;

    // Follow the open project's edits.
    void onMediaClipArrayChanged(const Archive::ArrayChange<MediaClip>& changes);
    void onSceneArrayChanged(const Archive::ArrayChange<Scene>& changes);

private:
    MediaMetaDataProvider& m_media;
};
