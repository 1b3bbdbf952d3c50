/*
 * Carries out the abstract interface with two objects it creates itself. The table keeps the
 * devices found and provides the link to the controller; the discovery works over that link and
 * fills the table, so both serve the same universe and controller.
 */
#pragma once

// The discovery helper's devices on a real controller: the table of the
// universe's RDM devices and the discovery bound to its link.

#include "helpers/rdm_discovery/abstract_rdm_discovery_device_interface.h"
#include "model/output/universe.h"

class FixtureLibrary;
class NodeController;
class RdmDeviceDiscovery;

class RdmDiscoveryDeviceInterface : public AbstractRdmDiscoveryDeviceInterface
{
    Q_OBJECT

public:
    RdmDiscoveryDeviceInterface(const Universe::Address& address, const FixtureLibrary& library,
                                NodeController& controller, QObject* parent = nullptr);
    // Unbinds the discovery from the link before the two children are deleted.
    ~RdmDiscoveryDeviceInterface() override;

    bool setNodeKey(const NodeKey& key) override;
    NodeWatcher* nodeWatcher() override;
    bool isLoggedIn() const override;
    bool canDiscover() const override;
    bool startDiscovery() override;
    void stopDiscovery() override;
    int discoveryTimeoutMs() const override;
    std::vector<Rdm::DeviceInfo> devices() const override;
    std::int32_t fixtureOf(const Rdm::DeviceId& device) const override;
    bool setStartAddress(const Rdm::DeviceId& device, std::uint16_t address) override;
    RdmDeviceModel* rdmDeviceModel() override { return m_model; }
    RdmDeviceDiscovery* discovery() const { return m_discovery; }

private:
    // Both are children of this object and are deleted by QObject. The table is made first and
    // goes first.
    RdmDeviceModel* m_model = nullptr;
    RdmDeviceDiscovery* m_discovery = nullptr;
};
