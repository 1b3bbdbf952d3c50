#pragma once

// The project's media clips for the browser's Media tile: each named by its
// own name, else its file name, else "Media <number>", with its thumbnail
// once the metadata provider has one. Thumbnails never hold up the view: a
// clip not gathered yet shows none, and its row is announced when the
// provider's job has stored it. A name typed into the list becomes one
// undoable rename ("Set media name"); clearing a name is a rename too.

#include "pellin_widgets/models/archive_object_model.h"

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class MediaClip;
class MediaMetaDataProvider;
class UndoFramework;

namespace VeskoItemModels {

class MediaClips : public ArchiveObjectModel
{
    Q_OBJECT

public:
    MediaClips(MediaMetaDataProvider& metaData, UndoFramework& undo, QObject* parent = nullptr);
    ~MediaClips() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The open project's objects (at activation).
    void reload();
    // Follow the open project's edits: every modified clip is named again.
    void onMediaClipArrayChanged(const Archive::ArrayChange<MediaClip>& changes);

private:
    void onMetaDataChanged(std::uint32_t clipId);

    MediaMetaDataProvider& m_metaData;
    UndoFramework& m_undo;
};

} // namespace VeskoItemModels
