#pragma once

// The project's media clips for the browser.

#include "pellin_widgets/models/archive_object_model.h"

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class MediaClip;

namespace VeskoItemModels {

class MediaClips : public ArchiveObjectModel
{
    Q_OBJECT

public:
    explicit MediaClips(QObject* parent = nullptr);
    ~MediaClips() override;


    // The open project's objects (at activation).
    void reload();
    // Follow the open project's edits.
    void onMediaClipArrayChanged(const Archive::ArrayChange<MediaClip>& changes);

private:
};

} // namespace VeskoItemModels
