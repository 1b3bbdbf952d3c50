#include "models/vesko_item_models_media_clips.h"

#include "archive/array_change.h"
#include "model/core/media_clip.h"
#include "models/user_named_rows.h"

namespace VeskoItemModels {

MediaClips::MediaClips(QObject* parent)
    : ArchiveObjectModel(parent)
{
}

MediaClips::~MediaClips() = default;

void MediaClips::reload()
{
    UserNamedRows::load<MediaClip>(*this);
}

void MediaClips::onMediaClipArrayChanged(const Archive::ArrayChange<MediaClip>& changes)
{
    UserNamedRows::follow(*this, changes);
}

} // namespace VeskoItemModels
