#pragma once

// The preset templates of the scene editor: the built-in effects plus one for
// every media clip and static scene of the open project.

#include <QObject>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class MediaClip;
class Scene;
class MediaMetaDataProvider;

class VeskoPresetLibrary : public QObject
{
    Q_OBJECT

public:
    explicit VeskoPresetLibrary(MediaMetaDataProvider& media, QObject* parent = nullptr);
    ~VeskoPresetLibrary() override;

    // Follow the open project's edits.
    void onMediaClipArrayChanged(const Archive::ArrayChange<MediaClip>& changes);
    void onSceneArrayChanged(const Archive::ArrayChange<Scene>& changes);

signals:
    void presetDataChanged();

private:
    MediaMetaDataProvider& m_media;
};
