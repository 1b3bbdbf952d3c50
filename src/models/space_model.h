#pragma once

// The project's spaces as a tree for the browser; rows come with the open
// project.

#include <QAbstractListModel>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Space;
class VeskoAppEngine;

class SpaceModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit SpaceModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~SpaceModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Icons and colours follow the theme in use.
    void updateIcons();

    // Follow the open project's edits.
    void onSpaceArrayChanged(const Archive::ArrayChange<Space>& changes);

private:
    VeskoAppEngine& m_engine;
};
