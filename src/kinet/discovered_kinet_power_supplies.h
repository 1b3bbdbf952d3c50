#pragma once

// The KiNET power supplies found on the network, each marked when the open
// project already has it. Discovery runs while its panel is open.

#include <QAbstractListModel>

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive
class KinetPowerSupplyLibrary;

class DiscoveredKinetPowerSupplies : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit DiscoveredKinetPowerSupplies(KinetPowerSupplyLibrary& library, QObject* parent = nullptr);
    ~DiscoveredKinetPowerSupplies() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Follow the open project's edits.
    void onKinetPowerSupplyArrayChanged(const Archive::ArrayChangeSignal& signal);

private:
    KinetPowerSupplyLibrary& m_library;
};
