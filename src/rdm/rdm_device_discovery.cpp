/*
 * Follows one RDM discovery at a time as a state machine driven by the link's signals and a
 * single-shot timer. updateStatus derives the status from the link and its watcher, and start
 * moves it from Ready to Discovering. Device reports then restart the timer until the end marker,
 * a time-out, finish or a change of link leads to end. That passes through Finished and back to
 * whatever updateStatus finds.
 */
#include "rdm/rdm_device_discovery.h"

#include "node_network/node_watcher.h"
#include "rdm/rdm_universe_comms_interface.h"

namespace {

constexpr std::uint64_t EndMarker = 0xFFFFFFFFFFFFull;

} // namespace

RdmDeviceDiscovery::RdmDeviceDiscovery(QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RdmDeviceDiscovery::onTimeout);
}

RdmDeviceDiscovery::~RdmDeviceDiscovery()
{
    if (m_comms)
        disconnect(m_comms.get(), nullptr, this, nullptr);
}

void RdmDeviceDiscovery::setCommsInterface(const std::shared_ptr<RdmUniverseCommsInterface>& comms)
{
    if (comms == m_comms)
        return;
    if (m_comms) {
        // Done while m_comms still points to the old link, so the stop request reaches the
        // controller that is running the discovery.
        if (m_status == Discovering)
            end(true);
        disconnect(m_comms.get(), nullptr, this, nullptr);
    }
    m_comms = comms;
    if (m_comms) {
        connect(m_comms.get(), &RdmUniverseCommsInterface::nodeChanged, this, &RdmDeviceDiscovery::updateStatus);
        connect(m_comms.get(), &RdmUniverseCommsInterface::deviceDiscovered, this,
                &RdmDeviceDiscovery::onDeviceDiscovered);
    }
    updateStatus();
}

void RdmDeviceDiscovery::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    // Reports after the discovery stopped being followed are ignored; its
    // time-out must not fire later either.
    if (status != Discovering)
        m_timer.stop();
    emit statusChanged(status);
}

// The first obstacle wins: a controller that is offline and not logged in counts as Offline. A
// discovery stays Discovering only while all the checks pass, and Finished turns into Ready here.
void RdmDeviceDiscovery::updateStatus()
{
    Status status = Ready;
    if (!m_comms || m_comms->nodeKey().isNull())
        status = NoController;
    else if (!m_comms->watcher().isOnline())
        status = Offline;
    else if (!m_comms->watcher().isDirectlyConnected() || !m_comms->watcher().firmwareOk()
             || !m_comms->watcher().insideSubnet())
        status = Unavailable;
    else if (!m_comms->watcher().isLoggedIn())
        status = NotLoggedIn;
    else if (m_status == Discovering)
        status = Discovering;
    setStatus(status);
}

QString RdmDeviceDiscovery::statusText(Status status) const
{
    // Without a link no output is chosen yet: nothing to explain.
    if (!m_comms)
        return QString();
    const NodeWatcher& watcher = m_comms->watcher();
    switch (status) {
    case NoController:
        return tr("No controller is associated with this output.");
    case Offline:
        return tr("%1 is offline.").arg(watcher.displayName());
    case Unavailable:
        if (!watcher.isDirectlyConnected())
            return tr("%1 is not on the local network.").arg(watcher.displayName());
        if (!watcher.firmwareOk())
            return tr("%1 is running a different firmware version.").arg(watcher.displayName());
        if (!watcher.insideSubnet())
            return tr("%1 is on the wrong network.").arg(watcher.displayName());
        return tr("RDM discovery is unavailable on this controller.");
    default:
        return QString();
    }
}

int RdmDeviceDiscovery::timeoutMs() const
{
    const bool artNet = m_comms && m_comms->universeKey().getKind() == Rdm::UniverseKey::ArtNetKind;
    return (artNet ? ArtNetTimeoutMs : DefaultTimeoutMs) / m_timeoutDivisor;
}

bool RdmDeviceDiscovery::start()
{
    // The request is the last condition, so it goes out only when the status is Ready; if it
    // fails, nothing has changed.
    if (m_status != Ready || !m_comms || !m_comms->startDiscovery())
        return false;
    setStatus(Discovering);
    m_timer.setInterval(timeoutMs());
    emit discoveryProgress(0);
    m_timer.start();
    return true;
}

void RdmDeviceDiscovery::finish()
{
    if (m_status != Discovering)
        return;
    end(false);
}

// Finished is announced first and then replaced by the current status, so listeners see it only in
// passing.
void RdmDeviceDiscovery::end(bool sendStop)
{
    if (sendStop && m_comms)
        m_comms->stopDiscovery();
    setStatus(Finished);
    updateStatus();
    m_timer.stop();
    emit discoveryProgress(100);
}

void RdmDeviceDiscovery::onDeviceDiscovered(const Rdm::DeviceInfo& device)
{
    if (m_status != Discovering)
        return;
    // Manufacturer 0xFFFF is not passed on as a device, but its report still counts below for the
    // progress and the end.
    if (device.device.manufacturer() != 0xFFFF)
        emit deviceDiscovered(device);
    // A slot may have ended or dropped the discovery meanwhile.
    if (m_status != Discovering)
        return;
    const std::uint64_t uid = device.device.uid();
    if (uid >= EndMarker) {
        end(false);
        return;
    }
    // UIDs below the marker give 0 to 99, leaving 100 to end; 0x7FFFFFFFFFFF gives 49. The product
    // stays far below 64 bits.
    emit discoveryProgress(static_cast<uint>(uid * 100 / EndMarker));
    m_timer.start();
}

void RdmDeviceDiscovery::onTimeout()
{
    if (m_status == Discovering)
        end(true);
}
