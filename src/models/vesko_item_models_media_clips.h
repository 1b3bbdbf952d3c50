#pragma once

// The project's media clips for the browser.

#include <QAbstractListModel>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class MediaClip;
class VeskoAppEngine;

namespace VeskoItemModels {

class MediaClips : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit MediaClips(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~MediaClips() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Follow the open project's edits.
    void onMediaClipArrayChanged(const Archive::ArrayChange<MediaClip>& changes);

private:
    VeskoAppEngine& m_engine;
};

} // namespace VeskoItemModels
