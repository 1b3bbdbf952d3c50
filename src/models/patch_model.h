#pragma once

// The patch of the universe shown in the patch panel, coloured by space;
// follows the selected universe.

#include <QAbstractListModel>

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

    // Each receiver decides whether a selection change concerns it.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);

signals:
    void patchChanged();
    void universeAboutToChange();

private:
    VeskoAppEngine& m_engine;
};
