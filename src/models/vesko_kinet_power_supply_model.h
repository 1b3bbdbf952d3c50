#pragma once

// The project's KiNET power supplies with the universes they drive.

#include <QAbstractListModel>

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive
class VeskoAppEngine;

class VeskoKinetPowerSupplyModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit VeskoKinetPowerSupplyModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~VeskoKinetPowerSupplyModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Follow the open project's edits.
    void onKinetPowerSupplyArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onUniverseArrayChanged(const Archive::ArrayChangeSignal& signal);

private:
    VeskoAppEngine& m_engine;
};
