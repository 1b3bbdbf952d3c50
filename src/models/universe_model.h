#pragma once

// The project's universes with their patch.

#include <QAbstractListModel>

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive
class PatchCache;

class UniverseModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit UniverseModel(PatchCache& patchCache, QObject* parent = nullptr);
    ~UniverseModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Follow the open project's edits.
    void onUniverseArrayChanged(const Archive::ArrayChangeSignal& signal);

private:
    PatchCache& m_patchCache;
};
