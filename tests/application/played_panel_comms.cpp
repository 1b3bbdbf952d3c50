#include "application/played_panel_comms.h"

#include "controller_messages/net_message.h"
#include "tools/fake_controller/panel_messages.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

namespace AppTest {

using Kind = PanelMessage::Kind;

PlayedPanelComms::PlayedPanelComms(std::uint16_t controllerPort, const QUuid& project, QObject* parent)
    : AbstractCommsInterface(parent)
    , m_socket(std::make_unique<QUdpSocket>())
    , m_controllerPort(controllerPort)
    , m_project(project)
{
    m_socket->bind(QHostAddress::LocalHost, 0);
    connect(m_socket.get(), &QUdpSocket::readyRead, this, &PlayedPanelComms::read);
}

PlayedPanelComms::~PlayedPanelComms() = default;

void PlayedPanelComms::send(const PanelMessage& message)
{
    NetMessage bytes;
    buildPanelMessage(bytes, message);
    m_socket->writeDatagram(bytes.toByteArray(), QHostAddress::LocalHost, m_controllerPort);
}

void PlayedPanelComms::sendOverride(std::uint8_t kind, bool group, std::uint32_t id, double intensity,
                                    const QColor& colour, double temperature)
{
    PanelMessage message;
    message.project = m_project;
    // No intensity: the panel's Release.
    message.kind = intensity < 0 ? Kind::Release : Kind(kind);
    message.group = group;
    message.object = id;
    message.intensity = intensity;
    message.colour = colour;
    message.temperature = temperature;
    send(message);
}

void PlayedPanelComms::requestState()
{
    PanelMessage message;
    message.project = m_project;
    message.kind = Kind::StateRequest;
    send(message);
}

void PlayedPanelComms::activateScene(Touch::SceneId sceneId)
{
    PanelMessage message;
    message.project = m_project;
    message.kind = Kind::ActivateScene;
    message.object = sceneId;
    send(message);
}

void PlayedPanelComms::setGroupIntensityOverride(Touch::GroupId groupId, double intensity)
{
    sendOverride(std::uint8_t(Kind::IntensityOverride), true, groupId, intensity, {}, -1.0);
}

void PlayedPanelComms::setGroupColourOverride(Touch::GroupId groupId, double intensity, const QColor& colour)
{
    sendOverride(std::uint8_t(Kind::ColourOverride), true, groupId, intensity, colour, -1.0);
}

void PlayedPanelComms::setGroupColourTemperatureOverride(Touch::GroupId groupId, double intensity, double temperature)
{
    sendOverride(std::uint8_t(Kind::ColourTemperatureOverride), true, groupId, intensity, {}, temperature);
}

// The played controller keeps no intensity masters.
void PlayedPanelComms::setSpaceIntensityMaster(Touch::SpaceId, double) {}

void PlayedPanelComms::setSpaceIntensityOverride(Touch::SpaceId spaceId, double intensity)
{
    sendOverride(std::uint8_t(Kind::IntensityOverride), false, spaceId, intensity, {}, -1.0);
}

void PlayedPanelComms::setSpaceColourOverride(Touch::SpaceId spaceId, double intensity, const QColor& colour)
{
    sendOverride(std::uint8_t(Kind::ColourOverride), false, spaceId, intensity, colour, -1.0);
}

void PlayedPanelComms::setSpaceColourTemperatureOverride(Touch::SpaceId spaceId, double intensity, double temperature)
{
    sendOverride(std::uint8_t(Kind::ColourTemperatureOverride), false, spaceId, intensity, {}, temperature);
}

// Tags and the schedule are not the played controller's.
void PlayedPanelComms::activateTag(Touch::TagId) {}
void PlayedPanelComms::setScheduleSuppressed(bool) {}

void PlayedPanelComms::requestClock()
{
    PanelMessage message;
    message.project = m_project;
    message.kind = Kind::ClockRequest;
    send(message);
}

QDateTime PlayedPanelComms::clock() const
{
    return m_told ? m_told->addMSecs(m_sinceTold.elapsed()) : QDateTime();
}

void PlayedPanelComms::read()
{
    while (m_socket->hasPendingDatagrams()) {
        const QByteArray bytes = m_socket->receiveDatagram(NetMessage::MaxSize).data();
        if (const std::optional<PanelMessage> report = readPanelMessage(NetMessageView(bytes)))
            take(*report);
    }
}

void PlayedPanelComms::take(const PanelMessage& report)
{
    const std::uint32_t id = report.object;
    switch (report.kind) {
    case Kind::SceneState:
        emit sceneStateChanged(id, Touch::SceneState(report.sceneState));
        break;
    case Kind::IntensityOverrideState:
        if (report.group)
            emit groupIntensityOverrideChanged(id, report.intensity);
        else
            emit spaceIntensityOverrideChanged(id, report.intensity);
        break;
    case Kind::ColourOverrideState:
        if (report.group)
            emit groupColourOverrideChanged(id, report.colour, report.intensity);
        else
            emit spaceColourOverrideChanged(id, report.colour, report.intensity);
        break;
    case Kind::ColourTemperatureOverrideState:
        if (report.group)
            emit groupColourTemperatureOverrideChanged(id, report.intensity, report.temperature);
        else
            emit spaceColourTemperatureOverrideChanged(id, report.intensity, report.temperature);
        break;
    case Kind::OverridesInvalidated:
        emit spaceOverridesInvalidated(id);
        break;
    case Kind::ClockReport:
        m_told = report.siteTime();
        m_sinceTold.start();
        emit clockReceived();
        break;
    case Kind::Refused:
        ++m_refusals;
        break;
    default:
        break;
    }
}

} // namespace AppTest
