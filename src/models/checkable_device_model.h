#pragma once

// The discovered devices of a device page with one check box each, at most
// one checked: checking a device unchecks the one before, and every change of
// the checked device is announced with the (new) key, unset when none.
// Once the page keeps its order, the rows listed then stay in the order they
// had and a unit arriving later is listed below them: no row moves under the
// user's check, press or pointer when another arrives.

#include "model/output/node_key.h"
#include "models/discovered_devices_filter_model.h"

#include <cstdint>
#include <map>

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

    // From now on the rows keep their places (see above).
    void keepArrivalOrder();

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

signals:
    void deviceChanged(const NodeKey& key);

private:
    void announceChecked();
    // Each row without a place gets the next one, in the order shown.
    void placeNewRows();
    void forgetRows(int first, int last);

    NodeKey m_checked;
    bool m_keepsOrder = false;
    std::map<NodeKey, std::uint64_t> m_places;
    std::uint64_t m_nextPlace = 0;
};
