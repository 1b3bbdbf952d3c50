#pragma once

// The discovered devices of a device page with one check box each, at most
// one checked: checking a device unchecks the one before, and every change of
// the checked device is announced with the (new) key, unset when none.

#include "model/output/node_key.h"
#include "models/discovered_devices_filter_model.h"

class CheckableDeviceModel : public DiscoveredDevicesFilterModel
{
    Q_OBJECT

public:
    explicit CheckableDeviceModel(NodeController& nodes, QObject* parent = nullptr);
    ~CheckableDeviceModel() override;

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Only a key of an accepted hardware type, and only when it changes.
    void setCheckedDevice(const NodeKey& key);
    const NodeKey& checkedDevice() const { return m_checked; }

signals:
    void deviceChanged(const NodeKey& key);

private:
    void announceChecked();

    NodeKey m_checked;
};
