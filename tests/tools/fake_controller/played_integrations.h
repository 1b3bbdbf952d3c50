#pragma once

// The integrations a controller runs with the project uploaded to it, played
// on this computer: the one the project switched on of the MQTT broker
// connection (scene changes published under the project's topic root), the
// Simple Ethernet API (commands over UDP on the project's port, answered to
// their sender, feedback to the project's address) and the Ethernet Output
// (each recalled scene's mapped message sent to the project's device, over
// UDP or TCP). A scene is recalled on site (its number typed to the played
// controller) or through the API.
//
// Topics and payloads, under the effective topic root R (the one typed, else
// the project's cleaned name, else "root"): "R/activeScene" carries the
// recalled scene's number as decimal text, retained. API commands, one per
// datagram, words case-insensitive: "scene N" recalls scene N, answered
// "OK scene N"; anything else is answered "ERROR " and the reason. Feedback
// datagrams are "scene N".
//
// Every datagram and every project comes from outside: a command over
// MaxCommand bytes is refused whole and said in words, at most MaxScenes
// scenes are read, and a project whose database cannot be read runs none.

#include "played_mqtt_client.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QUdpSocket;

class PlayedIntegrations : public QObject
{
public:
    using EventSink = std::function<void(const QString& line)>;
    static constexpr qsizetype MaxCommand = 1024;
    static constexpr std::size_t MaxScenes = 65536;
    static constexpr const char* ClientIdPrefix = "kivorra-";

    // What the controller reads of the uploaded project.
    struct Settings
    {
        bool mqtt = false;
        PlayedMqttClient::Broker broker;
        bool useTls = false;
        QString topicRoot;

        bool api = false;
        std::uint16_t apiPort = 0;
        bool feedback = false;
        std::uint32_t feedbackAddress = 0;
        std::uint16_t feedbackPort = 0;

        bool ethernetOutput = false;
        std::uint32_t deviceAddress = 0;
        std::uint16_t devicePort = 0;
        bool tcp = false;

        struct Scene
        {
            std::int32_t id = 0;
            std::uint32_t number = 0;
            QByteArray message;
        };
        std::vector<Scene> scenes;
    };
    // The settings of the project container (as uploaded); none when its
    // database cannot be read.
    static std::optional<Settings> settingsOf(const QByteArray& container);

    // `clientId` names the controller at the broker.
    PlayedIntegrations(const QString& clientId, EventSink events);
    ~PlayedIntegrations() override;

    // Stops what ran and runs the container's integration, said in words.
    void run(const QByteArray& container);
    void stop();
    // Scene `number` recalled by `by` ("on site", "by the Ethernet API");
    // false with the reason when the project has no such scene.
    bool recallScene(std::uint32_t number, const QString& by, QString& error);
    // Told of every scene recalled, by its number (the panels show it).
    std::function<void(std::uint32_t number)> onSceneRecalled;

private:
    void startApi();
    void readApi();
    QByteArray answerApi(const QByteArray& command);
    void sendOutput(const Settings::Scene& scene);
    const Settings::Scene* sceneNumbered(std::uint32_t number) const;

    EventSink m_events;
    QString m_clientId;
    Settings m_settings;
    PlayedMqttClient m_mqtt;
    std::unique_ptr<QUdpSocket> m_api;
    std::unique_ptr<QUdpSocket> m_sender;
};
