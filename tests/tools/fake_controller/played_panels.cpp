#include "played_panels.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "controller_messages/net_message.h"
#include "model/core/group.h"
#include "model/core/space.h"
#include "model/programming/scene.h"
#include "node_network/override_database_storage.h"
#include "received_project.h"
#include "site_clock.h"

#include <QDateTime>
#include <QNetworkDatagram>
#include <QTimeZone>
#include <QUdpSocket>

#include <cmath>

namespace {

using Kind = PanelMessage::Kind;

class ProjectReader : public OverrideDatabaseStorage
{
public:
    PlayedPanels::Project project;

protected:
    bool apply() override
    {
        const Archive::DatabaseId db = databaseId();
        for (auto spaces = Archive::ObjectIterator<Space>::begin(db);
             spaces.next() && project.spaces.size() < PlayedPanels::MaxObjects;)
            project.spaces[std::uint32_t(spaces.getObjectId())] = spaces->getUserName();
        for (auto groups = Archive::ObjectIterator<Group>::begin(db);
             groups.next() && project.groups.size() < PlayedPanels::MaxObjects;)
            project.groups[std::uint32_t(groups.getObjectId())] = groups->getUserName();
        for (auto scenes = Archive::ObjectIterator<Scene>::begin(db);
             scenes.next() && project.scenes.size() < PlayedPanels::MaxObjects;)
            project.scenes[std::uint32_t(scenes.getObjectId())] = {scenes->getUserNumber(), scenes->getUserName(),
                                                                   scenes->getLocation().spaceId};
        return true;
    }
};

QString percent(double fraction)
{
    return QStringLiteral("%1 %").arg(std::lround(fraction * 100));
}

} // namespace

PlayedPanels::PlayedPanels(EventSink events, Clock clock)
    : m_events(std::move(events))
    , m_clock(std::move(clock))
{
}

PlayedPanels::~PlayedPanels() = default;

bool PlayedPanels::open(const QHostAddress& address, std::uint16_t port, QString& error)
{
    m_socket = std::make_unique<QUdpSocket>();
    if (!m_socket->bind(address, port)) {
        error = QStringLiteral("the panel port %1 could not be opened: %2").arg(port).arg(m_socket->errorString());
        m_socket.reset();
        return false;
    }
    connect(m_socket.get(), &QUdpSocket::readyRead, this, &PlayedPanels::read);
    return true;
}

std::uint16_t PlayedPanels::port() const
{
    return m_socket ? m_socket->localPort() : 0;
}

std::optional<PlayedPanels::Project> PlayedPanels::projectOf(const QByteArray& container)
{
    ProjectReader reader;
    if (!ReceivedProject::readDatabase(reader, container))
        return std::nullopt;
    return std::move(reader.project);
}

void PlayedPanels::run(const QByteArray& container, const QUuid& project)
{
    stop();
    std::optional<Project> objects = projectOf(container);
    if (!objects) {
        m_events(QStringLiteral("panel: the project's spaces could not be read; panels act on none"));
        return;
    }
    m_project = project;
    m_objects = std::move(*objects);
}

void PlayedPanels::stop()
{
    m_project = QUuid();
    m_objects = {};
    m_spaceScenes.clear();
    m_overrides.clear();
}

void PlayedPanels::read()
{
    while (m_socket && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram(NetMessage::MaxSize);
        const QByteArray bytes = datagram.data();
        const std::optional<PanelMessage> request = readPanelMessage(NetMessageView(bytes));
        if (request)
            take(*request, datagram.senderAddress(), std::uint16_t(datagram.senderPort()));
    }
}

void PlayedPanels::take(const PanelMessage& request, const QHostAddress& from, std::uint16_t port)
{
    m_panelAddress = from;
    m_panelPort = port;
    if (request.kind == Kind::ClockRequest) {
        sendClock();
        return;
    }
    if (m_project.isNull() || request.project != m_project) {
        refuse(request, m_project.isNull() ? QStringLiteral("it runs no project")
                                           : QStringLiteral("the panel's project is not the one it runs"));
        return;
    }
    switch (request.kind) {
    case Kind::StateRequest:
        reportState();
        break;
    case Kind::ActivateScene:
        activateScene(request.object);
        break;
    case Kind::IntensityOverride:
    case Kind::ColourOverride:
    case Kind::ColourTemperatureOverride:
        setOverride(request);
        break;
    case Kind::Release:
        if (request.group) {
            if (!m_objects.groups.count(request.object))
                return refuse(request, QStringLiteral("the project has no group %1").arg(request.object));
            m_overrides.erase({true, request.object});
            reportTarget(true, request.object);
            sayShown(true, request.object);
        } else if (!m_objects.spaces.count(request.object)) {
            refuse(request, QStringLiteral("the project has no space %1").arg(request.object));
        } else {
            release(request.object);
        }
        break;
    default:
        // Reports travel the other way.
        break;
    }
}

void PlayedPanels::activateScene(std::uint32_t sceneId)
{
    const auto scene = m_objects.scenes.find(sceneId);
    if (scene == m_objects.scenes.end()) {
        PanelMessage request;
        request.kind = Kind::ActivateScene;
        request.object = sceneId;
        return refuse(request, QStringLiteral("the project has no scene %1").arg(sceneId));
    }
    showScene(sceneId);
}

void PlayedPanels::sceneRecalled(std::uint32_t number)
{
    for (const auto& [id, scene] : m_objects.scenes) {
        if (scene.number == number) {
            showScene(id);
            return;
        }
    }
}

void PlayedPanels::showScene(std::uint32_t sceneId)
{
    const auto scene = m_objects.scenes.find(sceneId);
    if (scene == m_objects.scenes.end())
        return;
    const std::uint32_t space = scene->second.space;
    const auto before = m_spaceScenes.find(space);
    if (before != m_spaceScenes.end() && before->second != scene->first) {
        PanelMessage off;
        off.kind = Kind::SceneState;
        off.object = before->second;
        off.sceneState = std::uint8_t(0);
        send(off);
    }
    m_spaceScenes[space] = scene->first;
    m_events(QStringLiteral("panel: scene %1 recalled in %2").arg(scene->second.number).arg(targetName(false, space)));
    release(space);
}

void PlayedPanels::setOverride(const PanelMessage& request)
{
    const auto& known = request.group ? m_objects.groups : m_objects.spaces;
    if (!known.count(request.object))
        return refuse(request, QStringLiteral("the project has no %1 %2")
                                   .arg(request.group ? QStringLiteral("group") : QStringLiteral("space"))
                                   .arg(request.object));
    Overrides& overrides = m_overrides[{request.group, request.object}];
    switch (request.kind) {
    case Kind::IntensityOverride:
        overrides.intensity = request.intensity;
        break;
    case Kind::ColourOverride:
        overrides.colour = request.intensity < 0 ? QColor() : request.colour;
        overrides.colourIntensity = overrides.colour.isValid() ? request.intensity : -1.0;
        break;
    default:
        overrides.temperatureIntensity = request.intensity;
        overrides.temperature = request.intensity < 0 ? -1.0 : request.temperature;
        break;
    }
    reportTarget(request.group, request.object);
    if (!request.group)
        reportSceneOf(request.object);
    sayShown(request.group, request.object);
}

void PlayedPanels::release(std::uint32_t spaceId)
{
    m_overrides.erase({false, spaceId});
    PanelMessage invalidated;
    invalidated.kind = Kind::OverridesInvalidated;
    invalidated.object = spaceId;
    send(invalidated);
    reportSceneOf(spaceId);
    sayShown(false, spaceId);
}

void PlayedPanels::reportState()
{
    for (const auto& [space, name] : m_objects.spaces) {
        reportSceneOf(space);
        if (m_overrides.count({false, space}))
            reportTarget(false, space);
    }
    for (const auto& [target, overrides] : m_overrides)
        if (target.first)
            reportTarget(true, target.second);
}

void PlayedPanels::reportTarget(bool group, std::uint32_t id)
{
    const auto found = m_overrides.find({group, id});
    const Overrides overrides = found == m_overrides.end() ? Overrides() : found->second;
    PanelMessage report;
    report.group = group;
    report.object = id;
    report.kind = Kind::IntensityOverrideState;
    report.intensity = overrides.intensity;
    send(report);
    report.kind = Kind::ColourOverrideState;
    report.intensity = overrides.colourIntensity;
    report.colour = overrides.colour;
    send(report);
    report.kind = Kind::ColourTemperatureOverrideState;
    report.intensity = overrides.temperatureIntensity;
    report.temperature = overrides.temperature;
    send(report);
}

void PlayedPanels::reportSceneOf(std::uint32_t spaceId)
{
    const auto scene = m_spaceScenes.find(spaceId);
    if (scene == m_spaceScenes.end())
        return;
    const auto overrides = m_overrides.find({false, spaceId});
    PanelMessage report;
    report.kind = Kind::SceneState;
    report.object = scene->second;
    // Active, or Modified while an override covers it.
    report.sceneState = std::uint8_t(overrides != m_overrides.end() && overrides->second.any() ? 2 : 1);
    send(report);
}

void PlayedPanels::sendClock()
{
    const SiteTime now = m_clock ? m_clock() : SiteTime{QDateTime::currentMSecsSinceEpoch(), 0};
    PanelMessage report;
    report.project = m_project;
    report.kind = Kind::ClockReport;
    report.utcMs = now.utcMs;
    report.offsetMinutes = now.offsetMinutes;
    send(report);
    m_events(QStringLiteral("panel: clock sent: %1 %2")
                 .arg(report.siteTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                      SiteClock::zoneText(report.offsetMinutes)));
}

void PlayedPanels::refuse(const PanelMessage& request, const QString& why)
{
    m_events(QStringLiteral("panel: refused request %1 for %2: %3")
                 .arg(unsigned(request.kind))
                 .arg(request.object)
                 .arg(why));
    PanelMessage refused;
    refused.kind = Kind::Refused;
    refused.object = request.object;
    send(refused);
}

void PlayedPanels::send(PanelMessage report)
{
    if (!m_socket || m_panelPort == 0)
        return;
    report.project = m_project;
    NetMessage message;
    buildPanelMessage(message, report);
    m_socket->writeDatagram(message.toByteArray(), m_panelAddress, m_panelPort);
}

QString PlayedPanels::targetName(bool group, std::uint32_t id) const
{
    const auto& names = group ? m_objects.groups : m_objects.spaces;
    const auto found = names.find(id);
    const QString kind = group ? QStringLiteral("group") : QStringLiteral("space");
    return found == names.end() || found->second.isEmpty()
               ? QStringLiteral("%1 %2").arg(kind).arg(id)
               : QStringLiteral("%1 %2 (%3)").arg(kind).arg(id).arg(found->second);
}

void PlayedPanels::sayShown(bool group, std::uint32_t id)
{
    const auto found = m_overrides.find({group, id});
    const QString who = targetName(group, id);
    if (found != m_overrides.end() && found->second.any()) {
        const Overrides& o = found->second;
        if (o.colour.isValid())
            m_events(QStringLiteral("panel: %1 shows colour %2 at %3")
                         .arg(who, o.colour.name(), percent(o.colourIntensity)));
        if (o.temperature >= 0)
            m_events(QStringLiteral("panel: %1 shows colour temperature %2 at %3")
                         .arg(who, percent(o.temperature), percent(o.temperatureIntensity)));
        if (o.intensity >= 0)
            m_events(QStringLiteral("panel: %1 shows intensity %2").arg(who, percent(o.intensity)));
        return;
    }
    if (group) {
        m_events(QStringLiteral("panel: %1 shows its space's look").arg(who));
        return;
    }
    const auto scene = m_spaceScenes.find(id);
    const auto record = scene == m_spaceScenes.end() ? m_objects.scenes.end() : m_objects.scenes.find(scene->second);
    if (record == m_objects.scenes.end())
        m_events(QStringLiteral("panel: %1 shows no scene").arg(who));
    else
        m_events(QStringLiteral("panel: %1 shows scene %2 (%3)")
                     .arg(who)
                     .arg(record->second.number)
                     .arg(record->second.name));
}
