#pragma once

// Puts the controllers of the connection's current site into the node table
// beside those found on the local network: the site's device list at once and
// every 60 s, one node per usable device with its reported details, then the
// user's permissions on those devices. A cloud device and a network
// controller are one node exactly when their node keys are equal.

#include "cloud/cloud_promise.h"
#include "cloud/cloud_device.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

class CloudConnection;
class NodeController;

class CloudDeviceDiscovery : public QObject
{
    Q_OBJECT

public:
    static constexpr int PollInterval = 60000;

    // pollInterval in milliseconds; tests pass a shorter one.
    CloudDeviceDiscovery(CloudConnection* connection, NodeController* nodeController, QObject* parent = nullptr,
                         int pollInterval = PollInterval);
    ~CloudDeviceDiscovery() override;

    void poll();
    void parseCloudDevices(const std::vector<Cloud::Device>& devices, const QString& error);
    void onConnectedToSiteChanged(bool connected);

    const QString& siteId() const { return m_siteId; }
    bool isPolling() const { return m_timer.isActive(); }
    int pollInterval() const { return m_timer.interval(); }
    // For tests: the timer's remaining time, to see that a poll left it alone.
    int remainingTime() const { return m_timer.remainingTime(); }

private:
    void stop();

    CloudConnection* m_connection;
    NodeController* m_nodeController;
    QString m_siteId;
    QTimer m_timer;
    Cloud::PromisePtr<std::vector<Cloud::Device>> m_deviceList;
};
