#pragma once

// One RDM discovery on a universe of a controller: whether it can run (the
// controller is known, online, on this network with matching firmware, and
// the desktop is logged in), starting it, its progress from the device
// reports (their UIDs arrive in ascending order), and its end by the
// controller's end marker or by a time-out counted from the last report.

#include "model/output/rdm_device_info.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class RdmUniverseCommsInterface;

class RdmDeviceDiscovery : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)

public:
    enum Status {
        NoController = 0,
        Offline = 1,
        Unavailable = 2,
        NotLoggedIn = 3,
        Ready = 4,
        Discovering = 5,
        Finished = 6,
    };
    Q_ENUM(Status)

    static constexpr int ArtNetTimeoutMs = 20000;
    static constexpr int DefaultTimeoutMs = 5000;

    explicit RdmDeviceDiscovery(QObject* parent = nullptr);
    ~RdmDeviceDiscovery() override;

    void setCommsInterface(const std::shared_ptr<RdmUniverseCommsInterface>& comms);
    const std::shared_ptr<RdmUniverseCommsInterface>& commsInterface() const { return m_comms; }

    Status status() const { return m_status; }
    // Only when ready and the request went out.
    bool start();
    // Ends a running discovery without asking the controller to stop.
    void finish();
    QString statusText(Status status) const;
    QString statusText() const { return statusText(m_status); }
    // 20000 ms on an Art-Net universe, 5000 ms otherwise.
    int timeoutMs() const;
    // Tests shorten the waits; 1 keeps them as they are.
    void setTimeoutDivisor(int divisor) { m_timeoutDivisor = divisor < 1 ? 1 : divisor; }
    bool isTimerActive() const { return m_timer.isActive(); }

signals:
    void statusChanged(RdmDeviceDiscovery::Status status);
    void discoveryProgress(uint percent);
    void deviceDiscovered(const Rdm::DeviceInfo& deviceInfo);

private:
    void updateStatus();
    void setStatus(Status status);
    void onDeviceDiscovered(const Rdm::DeviceInfo& device);
    void onTimeout();
    void end(bool sendStop);

    std::shared_ptr<RdmUniverseCommsInterface> m_comms;
    Status m_status = NoController;
    QTimer m_timer;
    int m_timeoutDivisor = 1;
};
