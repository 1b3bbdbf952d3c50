/*
 * Fills and clears a node record's status values, and derives from the record its connection and
 * security state, web address, cloud summary, login form and log texts. The record holds the last
 * status twice, whole and as separate fields, so taking or resetting a status writes both
 * together. The other functions only read their argument and keep no state between calls.
 */
#include "node_network/node_info.h"

void NodeInfo::resetStatusBlock()
{
    statusWord = 0;
    patchCapacity = 0;
    testMode = 0;
    gateway = 0;
    logLevel = 2;
    reserved1 = sntpServer = sntpInterval = dns1 = dns2 = reserved2 = 0;
    status = ControllerStatus();
}

void NodeInfo::takeStatus(const ControllerStatus& received)
{
    status = received;
    statusWord = received.statusValue1;
    patchCapacity = static_cast<std::int32_t>(received.statusValue2);
    gateway = received.statusValue3;
    reserved1 = received.statusValue4;
    sntpServer = received.statusValue5;
    dns1 = received.statusValue6;
    dns2 = received.statusValue7;
    sntpInterval = received.statusValue8;
    reserved2 = received.statusValue10;
    logLevel = received.statusByte2;
    testMode = received.statusByte3;
}

bool isNodeConnected(const NodeInfo& info)
{
    // Flags 0x18 (up and uploading) pass, as the mask drops the upload bit; 0x9 (up but outside
    // the subnet) fails.
    return !info.discoveredAddress.ip().isNull() && (info.flags & (OutsideSubnet | FirmwareMismatch | SessionUp)) == SessionUp;
}

bool runsWithoutSecurity(const NodeInfo& info)
{
    // An empty user list alone proves nothing, since a record that never took a status has one
    // too; the receive time tells the two apart.
    return info.clockReceivedAt != 0 && !(info.flags & Uninitialised) && info.status.users.empty();
}

QUrl nodeWebAddress(const NodeInfo& info)
{
    const QString host = (info.flags & DirectConnect) ? info.directHost : info.discoveredAddress.ip().toString();
    // A node with a secure server is reached over it: credentials typed into
    // its pages must not cross the network in the clear.
    const bool secure = info.secureWebPort != 0;
    const std::uint16_t port = secure ? info.secureWebPort : info.webPort;
    if (host.isEmpty() || port == 0)
        return {};
    // The host comes from the network: it is taken only as a whole address
    // or host name, never as text that could carry a path, user or port.
    QUrl url;
    url.setScheme(secure ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(host, QUrl::StrictMode);
    // QUrl lower-cases the host, so the given one is lowered before comparing; any other
    // difference means it was not taken whole, and the result is empty.
    if (!url.isValid() || url.host().isEmpty() || url.host(QUrl::FullyDecoded) != host.toLower())
        return {};
    url.setPort(port);
    url.setPath(QStringLiteral("/"));
    return url.isValid() ? url : QUrl();
}

std::uint32_t nodeCloudSummary(const NodeInfo& info)
{
    std::uint32_t summary = 0;
    if (!info.cloudDeviceId.isNull())
        summary |= 0x1;
    if (info.cloudOnline != 0)
        summary |= 0x2;
    if (info.cloudLinkState == 3)
        summary |= 0xC;
    else if (info.cloudLinkState != 0)
        summary |= 0x4;
    return summary;
}

bool isEarlyLoginFirmware(const std::array<std::uint8_t, 4>& version)
{
    if (version[0] != 0)
        return false;
    if (version[1] == 0)
        return true;
    if (version[1] != 1 || version[2] != 0)
        return false;
    const std::uint8_t kind = version[3];
    // Bit 0 is masked out of the beta's number: 0x99 gives 0x18 and counts as early, 0x9A gives
    // 0x1A and does not.
    return (kind & 0xC0) == 0xC0 || ((kind & 0xC0) == 0x80 && (kind & 0x3E) < 0x1A);
}

QByteArray nodeTypeLogText(const NodeKey& key)
{
    return key.visitType(0, false).toLocal8Bit().replace("%", "%%");
}

QByteArray nodeSerialLogText(const NodeKey& key)
{
    return key.getSerialNumber().toLocal8Bit().replace("%", "%%");
}
