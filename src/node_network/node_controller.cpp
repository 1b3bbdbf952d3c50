#include "node_network/node_controller.h"

#include "pellin_core/settings/versioned_settings.h"

#include <QUdpSocket>

NodeController::NodeController(QObject* parent) : QObject(parent)
{
    m_timer.setInterval(DiscoveryIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &NodeController::discoveryTick);
}

NodeController::~NodeController()
{
    stop();
}

void NodeController::configure(VersionedSettings* settings)
{
    VersionedSettings& store = settings ? *settings : VersionedSettings::instance();
    const QString address = store.value(QLatin1String(BindAddressKey), QString()).toString();
    const QHostAddress parsed(address);
    m_bindAddress = address.isEmpty() || parsed.isNull() ? QHostAddress(QHostAddress::AnyIPv4) : parsed;
    bool ok = false;
    const uint port = store.value(QLatin1String(HostPortKey), QVariant()).toUInt(&ok);
    if (ok && port > 0 && port <= 65535) {
        // A port of our own choosing: that one only, no range.
        m_firstPort = m_lastPort = static_cast<quint16>(port);
    } else {
        m_firstPort = HostPort;
        m_lastPort = LastHostPort;
    }
}

void NodeController::start()
{
    if (m_started)
        return;
    m_started = true;
    m_socket = std::make_unique<QUdpSocket>();
    bool bound = false;
    for (quint32 port = m_firstPort; port <= m_lastPort && !bound; ++port)
        bound = m_socket->bind(m_bindAddress, static_cast<quint16>(port));
    if (!bound) {
        qWarning("Controller discovery could not bind a port from %u to %u: %s", unsigned(m_firstPort),
                 unsigned(m_lastPort), qPrintable(m_socket->errorString()));
        m_socket.reset();
    }
    m_timer.start();
}

void NodeController::stop()
{
    m_timer.stop();
    m_socket.reset();
    m_started = false;
}

quint16 NodeController::boundPort() const
{
    return m_socket ? m_socket->localPort() : 0;
}
