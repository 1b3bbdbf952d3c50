#pragma once

// The patch of the universe shown in the patch panel, coloured by space;
// follows the selected universe.

#include <QAbstractListModel>

#include <cstdint>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Fixture;
class Space;
class IdChangeSet;
class VeskoAppEngine;

class PatchModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit PatchModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~PatchModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The universe whose patch is shown; -1 while none is.
    std::int32_t universeId() const { return m_universeId; }
    // Shows another universe (-1 none), announced before and after.
    void showUniverse(std::int32_t universeId);

    // Each receiver decides whether a selection change concerns it.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);

    // Follow the open project's edits.
    void onFixtureArrayChanged(const Archive::ArrayChange<Fixture>& changes);
    void refreshColours();
    void onSpaceArrayChanged(const Archive::ArrayChange<Space>& changes);

signals:
    void patchChanged();
    void universeAboutToChange();
    void universeChanged();

private:
    VeskoAppEngine& m_engine;
    std::int32_t m_universeId = -1;
};
