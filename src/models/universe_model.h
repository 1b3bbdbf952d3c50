#pragma once

// The project's universes with their patch.

#include <QAbstractListModel>

class PatchCache;

class UniverseModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit UniverseModel(PatchCache& patchCache, QObject* parent = nullptr);
    ~UniverseModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    PatchCache& m_patchCache;
};
