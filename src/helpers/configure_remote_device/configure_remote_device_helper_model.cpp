/*
 * Reads the project's device once when built, then keeps two editors pointed at one physical unit.
 * The constructor calls watch() for a device of its own serial number and setSerialNumber() calls
 * it for a bus unit; both editors get their key there, so they change together.
 */
#include "helpers/configure_remote_device/configure_remote_device_helper_model.h"

#include "archive/typed_access.h"
#include "model/core/hardware.h"
#include "model/core/remote_device.h"
#include "model/output/node_key.h"

ConfigureRemoteDeviceHelperModel::ConfigureRemoteDeviceHelperModel(NodeController& nodes, std::uint32_t deviceId,
                                                                   QObject* parent)
    : QObject(parent), m_nodes(nodes), m_network(nodes), m_display(nodes)
{
    const auto device = Archive::findObject<RemoteDevice>(deviceId);
    if (!device)
        return;
    // Set before watch(), which builds the node key from the type.
    m_type = device->getType();
    m_number = device->getNumber();
    m_serialIdentified = device->isAddressedManually();
    if (m_serialIdentified)
        watch(device->getSerialNumber(0));
}

ConfigureRemoteDeviceHelperModel::~ConfigureRemoteDeviceHelperModel() = default;

void ConfigureRemoteDeviceHelperModel::watch(const QString& serial)
{
    // The index picks the variant's first alternative by position, leaving nothing to implicit
    // conversion.
    const NodeKey key(NodeKey::TypeVariant(std::in_place_index<0>, m_type), serial);
    m_network.setNodeKey(key);
    m_display.setNodeKey(key);
}

void ConfigureRemoteDeviceHelperModel::setSerialNumber(const QString& serial)
{
    if (m_serialIdentified || serial == serialNumber())
        return;
    watch(serial);
    // Emitted after the key is set, so a slot that reads title() gets the new unit.
    emit serialNumberChanged(serial);
}

QString ConfigureRemoteDeviceHelperModel::title() const
{
    const QString name = serialNumber().isEmpty() ? Hardware::hardwareTypeName(m_type) : m_network.displayName();
    return tr("Configure %1").arg(name);
}
