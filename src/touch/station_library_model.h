#pragma once

// The station models of a StationModelLibrary as a one-column list for the
// station simulation views: the name shown, the key under role 257. The
// library makes it over its own list of models, which outlives it.

#include "model/stations/station_model.h"

#include <QAbstractListModel>

#include <memory>
#include <vector>

class StationLibraryModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int KeyRole = Qt::UserRole + 1;

    explicit StationLibraryModel(const std::vector<std::unique_ptr<StationModel>>& models, QObject* parent = nullptr);
    ~StationLibraryModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const std::vector<std::unique_ptr<StationModel>>& m_models;
};
