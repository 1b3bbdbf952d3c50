#pragma once

// What the discovery helper asks of the RDM devices of one universe: the
// controller to talk to, whether discovery can run, starting and stopping a
// run (its progress and end reported by signal, never waited for), the
// devices found, the project fixture that carries each, and sending a device
// a new start address. The real form talks to a controller; tests hand a
// fake.

#include "model/output/node_key.h"
#include "model/output/rdm_device_id.h"
#include "model/output/rdm_device_info.h"

#include <QObject>

#include <cstdint>
#include <vector>

class NodeWatcher;
class RdmDeviceModel;

class AbstractRdmDiscoveryDeviceInterface : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // True when the key differs from the one followed until now.
    virtual bool setNodeKey(const NodeKey& key) = 0;
    virtual NodeWatcher* nodeWatcher() = 0;
    virtual bool isLoggedIn() const = 0;
    virtual bool canDiscover() const = 0;
    // Clears the devices and starts a run; false when the run was refused
    // (then nothing is reported).
    virtual bool startDiscovery() = 0;
    // Ends a run early; the end is reported as for any run.
    virtual void stopDiscovery() = 0;
    // How long a run may stay quiet before it counts as ended.
    virtual int discoveryTimeoutMs() const = 0;
    virtual std::vector<Rdm::DeviceInfo> devices() const = 0;
    // The project fixture carrying the device's UID, -1 for none.
    virtual std::int32_t fixtureOf(const Rdm::DeviceId& device) const = 0;
    // Zero-based address; false when the request could not be sent.
    virtual bool setStartAddress(const Rdm::DeviceId& device, std::uint16_t address) = 0;
    // The table of the devices found; null in fakes without one.
    virtual RdmDeviceModel* rdmDeviceModel() = 0;

signals:
    void canDiscoverChanged(bool canDiscover);
    // 0 to 100; 100 once per run, when it ended.
    void discoveryProgress(uint percent);
};
