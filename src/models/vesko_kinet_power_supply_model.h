#pragma once

// The project's KiNET power supplies with the universes they drive.

#include <QAbstractListModel>

class VeskoAppEngine;

class VeskoKinetPowerSupplyModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit VeskoKinetPowerSupplyModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~VeskoKinetPowerSupplyModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    VeskoAppEngine& m_engine;
};
