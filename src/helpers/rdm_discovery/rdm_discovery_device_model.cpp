/*
 * Shows the device list of the discovery model to Qt views. New devices arrive in a model reset,
 * but planning changes the devices directly, so refresh has to follow before the views notice.
 */
#include "helpers/rdm_discovery/rdm_discovery_device_model.h"

#include "fixture_library/fixture_library_roles.h"

void RdmDiscoveryDeviceModel::setDevices(const std::vector<Rdm::DeviceInfo>& devices, const FixtureLookup& fixtures)
{
    beginResetModel();
    setDeviceInfos(devices, fixtures);
    endResetModel();
}

void RdmDiscoveryDeviceModel::refresh()
{
    // An empty list has no first or last index to report.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1));
}

bool RdmDiscoveryDeviceModel::fitsUniverse(const DiscoveredDevice& device)
{
    // In a universe of 512 channels, zero-based start 502 with footprint 10 ends at 512 and fits,
    // while 503 does not. The sum is made in 64 bits so that it cannot wrap round.
    return device.newStart != NoStart && device.footprint <= UniverseChannels
           && std::uint64_t(device.newStart) + device.footprint <= UniverseChannels;
}

int RdmDiscoveryDeviceModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(getDevices().size());
}

QVariant RdmDiscoveryDeviceModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const DiscoveredDevice& device = *getDevices()[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole: {
        // Device 0x1a2b reads "00001a2b", and its sub-device 3 "00001a2b:3"; the root device gets
        // no suffix.
        QString text = QString::number(device.deviceId.device(), 16).rightJustified(8, u'0');
        if (device.deviceId.subDevice() != 0)
            text += QStringLiteral(":%1").arg(device.deviceId.subDevice());
        return text;
    }
    case CurrentAddressRole:
        return uint(device.start);
    case FixtureIdRole:
        return device.fixtureId;
    case FixtureModelKeyRole:
        return QVariant::fromValue(device.fixtureModelKey);
    case NewAddressRole:
        return uint(device.newStart);
    case MovableRole:
        return !device.has(DiscoveredDevice::Skipped);
    case PatchableRole:
        // Needs both: a device not patched yet and a type that names a mode.
        return !device.has(DiscoveredDevice::AlreadyPatched) && device.fixtureModelKey.isModeKey();
    default:
        return QVariant();
    }
}
