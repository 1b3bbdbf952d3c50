#pragma once

// The discovered devices of the discovery helper as a list: one row per
// device of the discovery model (devices reporting footprint 0 are not
// there), in that model's order, with the addresses, fixture, type and the
// two questions the confirmation pages filter by.

// moc cannot read the C++20 library headers the discovery model brings in.
#ifndef Q_MOC_RUN
#include "output/rdm_discovery_model.h"
#endif

#include <QAbstractListModel>

class RdmDiscoveryDeviceModel : public QAbstractListModel, public Rdm::DiscoveryModel
{
    Q_OBJECT

public:
    enum Role {
        CurrentAddressRole = Qt::UserRole + 1, // 257
        FixtureIdRole,                          // 258
        FixtureModelKeyRole,                    // 259
        NewAddressRole,                         // 260
        MovableRole,                            // 261
        PatchableRole,                          // 262
    };

    using QAbstractListModel::QAbstractListModel;

    // Replaces the devices; each one's fixture from the look-up.
    void setDevices(const std::vector<Rdm::DeviceInfo>& devices, const FixtureLookup& fixtures);
    // Tells the views that addresses, types or flags changed.
    void refresh();

    // The device's range lies inside the universe at its new address.
    static bool fitsUniverse(const DiscoveredDevice& device);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
