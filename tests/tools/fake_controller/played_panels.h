#pragma once

// The touch panels of the project the played controller runs, as they reach
// it on its panel port (panel_messages.h): each request acts on what the
// controller holds for the project's spaces and groups, is printed as one
// line, and is answered with what the controller then holds, as a panel's
// controls read it back. A space shows its recalled scene until an override
// covers it; Release (or a scene recalled in the space) lets the overrides go
// and the space shows its scene again. The time answer is the controller's
// clock in the site's zone (the uploaded project's location).
//
// Lines: "panel: space 3 (Hall) shows colour #ff2000 at 80 %", "panel: space
// 3 (Hall) shows intensity 40 %", "panel: space 3 (Hall) shows scene 2
// (Warm)" (or "no scene"), "panel: scene 5 recalled in space 3 (Hall)",
// "panel: clock sent: 2027-01-03 14:05 GMT+11", "panel: refused ...: <why>".
//
// Datagrams and the project come from outside: a datagram that is no panel
// message is passed over, one of another project is refused in words, and
// at most MaxObjects spaces, groups and scenes are read.

#include "panel_messages.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QUdpSocket;

class PlayedPanels : public QObject
{
public:
    using EventSink = std::function<void(const QString& line)>;
    // The controller's clock (ms since 1970 UTC) and the site's offset then.
    struct SiteTime
    {
        std::int64_t utcMs = 0;
        std::int32_t offsetMinutes = 0;
    };
    using Clock = std::function<SiteTime()>;
    static constexpr std::size_t MaxObjects = 65536;
    static constexpr std::uint32_t NoScene = 0xFFFFFFFFu;

    PlayedPanels(EventSink events, Clock clock);
    ~PlayedPanels() override;

    // Opens the panel port on the address; false with the reason.
    bool open(const QHostAddress& address, std::uint16_t port, QString& error);
    std::uint16_t port() const;

    // Takes the spaces, groups and scenes of the container (as uploaded) of
    // the project; what the panels overrode before is let go.
    void run(const QByteArray& container, const QUuid& project);
    void stop();
    // The scene numbered `number` recalled another way (on site, by an
    // integration): its space shows it and loses its overrides.
    void sceneRecalled(std::uint32_t number);

    struct Overrides
    {
        double intensity = -1.0;
        QColor colour;
        double colourIntensity = -1.0;
        double temperature = -1.0;
        double temperatureIntensity = -1.0;
        bool any() const { return intensity >= 0 || colour.isValid() || temperature >= 0; }
    };
    struct Project
    {
        struct Scene
        {
            std::uint32_t number = 0;
            QString name;
            std::uint32_t space = 0;
        };
        std::map<std::uint32_t, QString> spaces;
        std::map<std::uint32_t, QString> groups;
        std::map<std::uint32_t, Scene> scenes;
    };
    // What the container's database holds; none when it cannot be read.
    static std::optional<Project> projectOf(const QByteArray& container);

private:
    void read();
    void take(const PanelMessage& request, const QHostAddress& from, std::uint16_t port);
    void activateScene(std::uint32_t sceneId);
    void showScene(std::uint32_t sceneId);
    void setOverride(const PanelMessage& request);
    void release(std::uint32_t spaceId);
    void reportState();
    void reportTarget(bool group, std::uint32_t id);
    void reportSceneOf(std::uint32_t spaceId);
    void sendClock();
    void refuse(const PanelMessage& request, const QString& why);
    void send(PanelMessage report);
    QString targetName(bool group, std::uint32_t id) const;
    // What the space (or group) shows, said in a line.
    void sayShown(bool group, std::uint32_t id);

    EventSink m_events;
    Clock m_clock;
    std::unique_ptr<QUdpSocket> m_socket;
    QUuid m_project;
    Project m_objects;
    // The scene each space shows.
    std::map<std::uint32_t, std::uint32_t> m_spaceScenes;
    std::map<std::pair<bool, std::uint32_t>, Overrides> m_overrides;
    // Where the last panel spoke from: reports go there.
    QHostAddress m_panelAddress;
    std::uint16_t m_panelPort = 0;
};
