#include "models/vesko_item_models_media_clips.h"

#include "archive/array_change.h"

namespace VeskoItemModels {

MediaClips::MediaClips(VeskoAppEngine& engine, QObject* parent)
    : QAbstractListModel(parent), m_engine(engine)
{
}

MediaClips::~MediaClips() = default;

int MediaClips::rowCount(const QModelIndex& parent) const
{
    // Rows come with the open project; none without one.
    return 0;
}

QVariant MediaClips::data(const QModelIndex&, int) const
{
    return {};
}


void MediaClips::onMediaClipArrayChanged(const Archive::ArrayChange<MediaClip>&)
{
}

} // namespace VeskoItemModels
