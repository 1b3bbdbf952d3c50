#pragma once

// The project's stations for the browser.

#include <QAbstractListModel>

class VeskoAppEngine;

namespace VeskoItemModels {

class Stations : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit Stations(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~Stations() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    VeskoAppEngine& m_engine;
};

} // namespace VeskoItemModels
