/*
 * Keeps the node table in step with the devices of the connected site by polling in three stages:
 * the device list, then the details of each usable device, then one permission query for them
 * together. The list promise is a member, so a new poll replaces the old query, while the later
 * stages are bound to this object and share a Pass that lives as long as their callbacks. The
 * running timer also marks that a site is active, which decides when its nodes are taken out.
 */
#include "cloud/cloud_device_discovery.h"

#include "cloud/cloud_connection.h"
#include "cloud/cloud_device_details.h"
#include "cloud/cloud_device_permission.h"
#include "node_network/node_controller.h"

#include <atomic>
#include <map>

namespace {

// What one poll's continuations share.
struct Pass
{
    // The first device with an id wins.
    std::map<QString, NodeKey> keys;
    // Usable devices in list order, duplicates included.
    std::vector<QString> ids;
    // Detail queries of this pass that have not yet succeeded; the one that brings it to 0 asks
    // for the permissions.
    std::atomic<int> pending{0};
};

bool isUsable(const Cloud::Device& device)
{
    // Model and serial number together form the node key, so a device lacking either cannot be
    // matched with a node.
    return !device.serialNumber.isEmpty() && device.hardwareType != 0;
}

std::array<std::uint8_t, 4> firmwareOf(const Cloud::DeviceDetails& details)
{
    const QByteArray bytes = details.firmwareVersion.toByteArray();
    // Starts zeroed, so a shorter version is padded at the end: bytes 2, 5, 1 become 2, 5, 1, 0.
    // Bytes past the fourth are dropped.
    std::array<std::uint8_t, 4> out{};
    for (int i = 0; i < 4 && i < bytes.size(); ++i)
        out[std::size_t(i)] = std::uint8_t(bytes[i]);
    return out;
}

} // namespace

CloudDeviceDiscovery::CloudDeviceDiscovery(CloudConnection* connection, NodeController* nodeController,
                                           QObject* parent, int pollInterval)
    : QObject(parent), m_connection(connection), m_nodeController(nodeController)
{
    m_timer.setInterval(pollInterval);
    connect(&m_timer, &QTimer::timeout, this, &CloudDeviceDiscovery::poll);
    connect(m_connection, &CloudConnection::connectedToSiteChanged, this,
            &CloudDeviceDiscovery::onConnectedToSiteChanged);
    connect(m_nodeController, &NodeController::requestCloudPoll, this, [this] {
        if (m_connection->isConnectedToSite())
            poll();
    });
    // The signal tells only of later changes, so a connection already on a site is picked up here.
    onConnectedToSiteChanged(m_connection->isConnectedToSite());
}

CloudDeviceDiscovery::~CloudDeviceDiscovery()
{
    stop();
    // The list callback holds a bare this, without a context object to guard it, so the promise
    // must not outlive this object.
    m_deviceList.reset();
}

void CloudDeviceDiscovery::stop()
{
    if (m_timer.isActive()) {
        // Needs the site id, so it has to run before the id is cleared below.
        m_nodeController->removeCloudNode(m_siteId);
        m_timer.stop();
    }
    m_siteId.clear();
}

void CloudDeviceDiscovery::onConnectedToSiteChanged(bool connected)
{
    if (!connected) {
        stop();
        return;
    }
    // A timer already running means a change from one site to another: the old site's nodes go
    // while m_siteId still names it.
    if (m_timer.isActive())
        m_nodeController->removeCloudNode(m_siteId);
    m_siteId = m_connection->siteId();
    // A running timer keeps its phase: with a 60 s interval, a change 20 s in polls at once and
    // again 40 s later.
    if (!m_timer.isActive())
        m_timer.start();
    poll();
}

void CloudDeviceDiscovery::poll()
{
    // Replacing the promise drops the previous one, which aborts a list query still under way.
    m_deviceList = m_connection->queryCloudDevices();
    m_deviceList->setCallback([this](const std::vector<Cloud::Device>& devices, const QString& error) {
        parseCloudDevices(devices, error);
    });
}

void CloudDeviceDiscovery::parseCloudDevices(const std::vector<Cloud::Device>& devices, const QString&)
{
    // A failed query delivers an empty list, which changes nothing.
    auto pass = std::make_shared<Pass>();
    pass->ids.reserve(devices.size());
    for (const Cloud::Device& device : devices) {
        if (!isUsable(device))
            continue;
        const NodeKey key(NodeKey::TypeVariant(std::in_place_index<0>, device.hardwareType), device.serialNumber);
        pass->keys.emplace(device.id, key);
        pass->ids.push_back(device.id);
        // Answers arrive from the event loop, after this loop has counted every usable device, so
        // the count cannot reach 0 early.
        ++pass->pending;
        m_connection->getDeviceDetails(device.id)->then(
            this, [this, device, key, pass](const Cloud::DeviceDetails& details, const QString& error) {
                // A failed detail leaves the pass without its permission step;
                // the next poll starts a new pass.
                if (!error.isEmpty())
                    return;
                CloudNodeRecord record;
                record.siteId = m_siteId;
                record.deviceId = device.id;
                record.text = device.name;
                record.online = device.online ? 1 : 0;
                m_nodeController->addCloudNode(key, device.manufacturer, firmwareOf(details),
                                               details.channelCapacity, record);
                // With three usable devices the count goes 3, 2, 1, 0, and only the last answer
                // passes this check. Each node is already in the table by then, without waiting
                // for the others.
                if (--pass->pending != 0)
                    return;
                m_connection->getDevicePermissions(pass->ids)->then(
                    this, [this, pass](const Cloud::DevicePermissionMap& permissions, const QString& error) {
                        if (!error.isEmpty())
                            return;
                        for (const auto& [id, flags] : permissions) {
                            const auto found = pass->keys.find(id);
                            // Ids that were not asked for in this pass are skipped.
                            if (found != pass->keys.end())
                                m_nodeController->setCloudPermissions(found->second, std::uint32_t(flags.toInt()));
                        }
                    });
            });
    }
}
