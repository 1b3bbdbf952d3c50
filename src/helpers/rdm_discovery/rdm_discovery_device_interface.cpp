/*
 * Joins a device table and a discovery that share one link to the controller. The table provides
 * the link and the discovery is bound to it; during a run the discovery adds what it finds to the
 * table and its progress is passed on as this object's own signal. Questions about devices are
 * answered from the table, those about the controller from the link.
 */
#include "helpers/rdm_discovery/rdm_discovery_device_interface.h"

#include "helpers/rdm_discovery/rdm_discovery_helper_model.h"
#include "model/output/universe_key.h"
#include "node_network/node_watcher.h"
#include "rdm/rdm_device_discovery.h"
#include "rdm/rdm_device_model.h"
#include "rdm/rdm_universe_comms_interface.h"

RdmDiscoveryDeviceInterface::RdmDiscoveryDeviceInterface(const Universe::Address& address,
                                                         const FixtureLibrary& library, NodeController& controller,
                                                         QObject* parent)
    : AbstractRdmDiscoveryDeviceInterface(parent)
{
    const RdmDeviceModelContext context{library, RdmDiscoveryHelperModel::rememberedTypes(), 0};
    // Made before the discovery, which needs the table's link.
    m_model = new RdmDeviceModel(Rdm::UniverseKey::fromAddress(address), context, controller, this);
    m_discovery = new RdmDeviceDiscovery(this);
    m_discovery->setCommsInterface(m_model->commsInterface());
    // Sent on every change of status with the answer worked out afresh, so the same value may
    // arrive twice in a row.
    connect(m_discovery, &RdmDeviceDiscovery::statusChanged, this, [this] { emit canDiscoverChanged(canDiscover()); });
    connect(m_discovery, &RdmDeviceDiscovery::deviceDiscovered, m_model, &RdmDeviceModel::addDevice);
    connect(m_discovery, &RdmDeviceDiscovery::discoveryProgress, this,
            &AbstractRdmDiscoveryDeviceInterface::discoveryProgress);
}

RdmDiscoveryDeviceInterface::~RdmDiscoveryDeviceInterface()
{
    // Disconnected first, so that a status change caused by unbinding cannot emit through an
    // object being destroyed. The unbinding itself has to happen here: QObject deletes children in
    // the order they were made, so the table would go while the discovery still held its link.
    disconnect(m_discovery, nullptr, this, nullptr);
    m_discovery->setCommsInterface(nullptr);
}

bool RdmDiscoveryDeviceInterface::setNodeKey(const NodeKey& key)
{
    // The key already followed leaves the link untouched, and false tells the caller that nothing
    // changed.
    if (m_model->commsInterface()->nodeKey() == key)
        return false;
    m_model->setNodeKey(key);
    return true;
}

NodeWatcher* RdmDiscoveryDeviceInterface::nodeWatcher()
{
    return &m_model->commsInterface()->watcher();
}

bool RdmDiscoveryDeviceInterface::isLoggedIn() const
{
    return m_model->commsInterface()->watcher().isLoggedIn();
}

bool RdmDiscoveryDeviceInterface::canDiscover() const
{
    return m_discovery->status() == RdmDeviceDiscovery::Ready;
}

bool RdmDiscoveryDeviceInterface::startDiscovery()
{
    // Asked before the table is cleared, so a run refused here leaves the devices of the last one
    // in place.
    if (!canDiscover())
        return false;
    m_model->clear();
    return m_discovery->start();
}

void RdmDiscoveryDeviceInterface::stopDiscovery()
{
    // Without a run there is nothing to end, and no end may be reported.
    if (m_discovery->status() != RdmDeviceDiscovery::Discovering)
        return;
    // The controller is told to stop first; the discovery is then finished at once instead of
    // waiting for it to fall quiet.
    m_model->commsInterface()->stopDiscovery();
    m_discovery->finish();
}

int RdmDiscoveryDeviceInterface::discoveryTimeoutMs() const
{
    return m_discovery->timeoutMs();
}

std::vector<Rdm::DeviceInfo> RdmDiscoveryDeviceInterface::devices() const
{
    std::vector<Rdm::DeviceInfo> result;
    result.reserve(std::size_t(m_model->rowCount()));
    for (int row = 0; row < m_model->rowCount(); ++row)
        result.push_back(m_model->index(row, 0).data(RdmDeviceModel::DeviceInfoRole).value<Rdm::DeviceInfo>());
    return result;
}

std::int32_t RdmDiscoveryDeviceInterface::fixtureOf(const Rdm::DeviceId& device) const
{
    const QModelIndex index = m_model->indexOf(device, RdmDeviceModel::DeviceColumn);
    // A device that is not in the table gives -1 too, just like one without a fixture.
    return index.isValid() ? index.data(RdmDeviceModel::FixtureIdRole).toInt() : -1;
}

bool RdmDiscoveryDeviceInterface::setStartAddress(const Rdm::DeviceId& device, std::uint16_t address)
{
    return m_model->commsInterface()->setStartAddress(device, address);
}
