/*
 * Plays the integrations a project configures: MQTT, a UDP command API and Ethernet Output. run()
 * reads a project container into settings, after stopping what the last one started, and brings up
 * MQTT or, failing that, the API. A scene recall, from a UDP command or from another caller, goes
 * through recallScene, which looks the scene up in those settings and passes it to the outputs in
 * use. What happens is told in words through the event sink. The sockets work by signals, so a Qt
 * event loop must be running.
 */
#include "played_integrations.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "interactions/mqtt_topic_root.h"
#include "model/core/ethernet_output_integration_settings.h"
#include "model/core/mqtt_integration_settings.h"
#include "model/core/project_properties.h"
#include "model/core/simple_ethernet_api_settings.h"
#include "model/programming/scene.h"
#include "node_network/override_database_storage.h"
#include "received_project.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QUdpSocket>

namespace {

// Copies the values wanted out of the project's database while apply() runs, so that they can be
// used once the reader is gone.
class SettingsReader : public OverrideDatabaseStorage
{
public:
    PlayedIntegrations::Settings settings;

protected:
    // An object the database lacks is no failure: its settings keep their defaults and the reading
    // still succeeds.
    bool apply() override
    {
        const Archive::DatabaseId db = databaseId();
        readMqtt(db);
        if (const auto api = Archive::findObject<SimpleEthernetApiSettings>(SimpleEthernetApiSettings::SingletonId, db)) {
            settings.api = api->enabled;
            settings.apiPort = api->listenPort;
            settings.feedback = api->sendFeedback;
            settings.feedbackAddress = api->feedbackAddress;
            settings.feedbackPort = api->feedbackPort;
        }
        // Looked up before the scenes, since the loop below asks it for the message of each.
        const auto output =
            Archive::findObject<EthernetOutputIntegrationSettings>(EthernetOutputIntegrationSettings::SingletonId, db);
        if (output) {
            settings.ethernetOutput = output->isEnabled();
            settings.deviceAddress = output->getDeviceAddress();
            settings.devicePort = output->getDevicePort();
            settings.tcp = output->getTransportProtocol() == EthernetOutputIntegrationSettings::Tcp;
        }
        for (auto scenes = Archive::ObjectIterator<Scene>::begin(db); scenes.next();) {
            // Tested before adding, so the list never grows past MaxScenes. A scene left out here
            // is unknown to recallScene later.
            if (settings.scenes.size() >= PlayedIntegrations::MaxScenes)
                break;
            const auto id = std::int32_t(scenes.getObjectId());
            // The message is found by object id, while a recall names the user number, so both are
            // kept. Without output settings the message stays empty, and sendOutput then sends
            // nothing.
            settings.scenes.push_back({id, scenes->getUserNumber(), output ? output->getSceneMessage(id) : QByteArray()});
        }
        return true;
    }

private:
    void readMqtt(Archive::DatabaseId db)
    {
        const auto mqtt = Archive::findObject<MqttIntegrationSettings>(MqttIntegrationSettings::SingletonId, db);
        if (!mqtt)
            return;
        settings.mqtt = mqtt->isEnabled();
        settings.broker.host = mqtt->getBrokerAddress();
        settings.broker.port = mqtt->getBrokerPort();
        settings.broker.userName = mqtt->getUsername();
        settings.broker.password = mqtt->getPassword();
        settings.useTls = mqtt->getUseTls();
        settings.topicRoot = mqtt->getTopicRoot();
        // A root the project sets is used as it stands; what follows only fills an empty one.
        if (!settings.topicRoot.isEmpty())
            return;
        // The root the desktop shows as the field's placeholder.
        if (const auto properties = Archive::findObject<ProjectProperties>(ProjectProperties::SingletonId, db)) {
            QString name = properties->getUserName();
            // The call is relied on to change `name` in place, as the second one, whose result is
            // dropped, shows. The file name serves when nothing usable is left of the user's name.
            if (sanitiseMqttTopicRoot(name).isEmpty()) {
                name = properties->getFileName();
                sanitiseMqttTopicRoot(name);
            }
            settings.topicRoot = name;
        }
        // Reached without project properties, or when neither name leaves anything. An empty root
        // would make the topic "/activeScene", with an empty first level.
        if (settings.topicRoot.isEmpty())
            settings.topicRoot = QStringLiteral("root");
    }
};

// The address is IPv4 as a number in host byte order, the form QHostAddress takes: its highest
// byte is written first.
QString addressText(std::uint32_t address, std::uint16_t port)
{
    return QStringLiteral("%1:%2").arg(QHostAddress(address).toString()).arg(port);
}

} // namespace

std::optional<PlayedIntegrations::Settings> PlayedIntegrations::settingsOf(const QByteArray& container)
{
    SettingsReader reader;
    if (!ReceivedProject::readDatabase(reader, container))
        return std::nullopt;
    // A member of a local is not moved by a plain return, so without std::move the settings would
    // be copied.
    return std::move(reader.settings);
}

// m_mqtt is built from the member m_events, as the parameter `events` has been moved from by then.
// This needs m_events to be declared before m_mqtt in the class.
PlayedIntegrations::PlayedIntegrations(const QString& clientId, EventSink events)
    : m_events(std::move(events)), m_clientId(clientId), m_mqtt(m_events),
      m_sender(std::make_unique<QUdpSocket>())
{
}

PlayedIntegrations::~PlayedIntegrations() = default;

// Clearing the settings empties the scene list too, so recalls are refused until the next run(). A
// TCP message under way is not cut off: its socket works on copies.
void PlayedIntegrations::stop()
{
    m_mqtt.disconnectFromBroker();
    m_api.reset();
    m_settings = {};
}

void PlayedIntegrations::run(const QByteArray& container)
{
    // Stopped before the container is read, so one that cannot be read leaves nothing running
    // rather than the previous project.
    stop();
    std::optional<Settings> settings = settingsOf(container);
    if (!settings) {
        m_events(QStringLiteral("integrations: the project's settings could not be read; none runs"));
        return;
    }
    m_settings = std::move(*settings);
    // The first one enabled, in this order, is started, but the settings of the others stay. With
    // MQTT and Ethernet Output both enabled, a recall is published and also sent to the device;
    // with MQTT and the API both enabled, the API does not listen.
    if (m_settings.mqtt) {
        // The mqtt setting stays true after this return, so a later recall still asks the client,
        // never told to connect, to publish.
        if (m_settings.useTls) {
            m_events(QStringLiteral("MQTT: the broker at %1:%2 is to be reached over TLS, which this played "
                                    "controller does not speak; not connected")
                         .arg(m_settings.broker.host)
                         .arg(m_settings.broker.port));
            return;
        }
        m_events(QStringLiteral("MQTT: scene changes are published under %1/activeScene").arg(m_settings.topicRoot));
        // The client id is the controller's own and not part of the project, so it must be filled
        // in before connecting.
        m_settings.broker.clientId = m_clientId;
        m_mqtt.connectTo(m_settings.broker);
    } else if (m_settings.api) {
        startApi();
    } else if (m_settings.ethernetOutput) {
        // Nothing needs starting for this one: sendOutput does its work at each recall, so the
        // line only announces it.
        m_events(QStringLiteral("Ethernet Output: scenes' messages go to %1 over %2")
                     .arg(addressText(m_settings.deviceAddress, m_settings.devicePort),
                          m_settings.tcp ? QStringLiteral("TCP") : QStringLiteral("UDP")));
    }
}

void PlayedIntegrations::startApi()
{
    m_api = std::make_unique<QUdpSocket>();
    // Bound to the loopback address, so only programs on the same machine can send it commands.
    if (!m_api->bind(QHostAddress::LocalHost, m_settings.apiPort)) {
        m_events(QStringLiteral("Ethernet API: UDP port %1 cannot be listened on: %2")
                     .arg(m_settings.apiPort)
                     .arg(m_api->errorString()));
        // recallScene and readApi take a null m_api to mean that the API is not listening, so a
        // socket that failed to bind must not be kept.
        m_api.reset();
        return;
    }
    connect(m_api.get(), &QUdpSocket::readyRead, this, &PlayedIntegrations::readApi);
    m_events(QStringLiteral("Ethernet API: listening on UDP port %1%2")
                 .arg(m_settings.apiPort)
                 .arg(m_settings.feedback
                          ? QStringLiteral(", feedback to %1")
                                .arg(addressText(m_settings.feedbackAddress, m_settings.feedbackPort))
                          : QString()));
}

void PlayedIntegrations::readApi()
{
    // Several datagrams may wait behind one readyRead, so they are read until none is left.
    while (m_api && m_api->hasPendingDatagrams()) {
        // A datagram is at most 64 KB: read whole, so that a long one is
        // dropped in one piece rather than taken for several commands.
        const QNetworkDatagram datagram = m_api->receiveDatagram();
        const QString sender = QStringLiteral("%1:%2").arg(datagram.senderAddress().toString()).arg(datagram.senderPort());
        QByteArray answer;
        // A command of exactly MaxCommand bytes is still accepted.
        if (datagram.data().size() > MaxCommand) {
            m_events(QStringLiteral("Ethernet API: refused a command of %1 bytes from %2: a command is %3 bytes at most")
                         .arg(datagram.data().size())
                         .arg(sender)
                         .arg(MaxCommand));
            // QByteArray has no arg(), so the placeholder is filled by replace().
            answer = QByteArrayLiteral("ERROR a command is %1 bytes at most").replace("%1", QByteArray::number(MaxCommand));
        } else {
            answer = answerApi(datagram.data());
        }
        // A refusal is answered as well as a success, to the sender's own address and port; the
        // feedback in recallScene goes to the configured ones.
        m_api->writeDatagram(answer + '\n', datagram.senderAddress(), datagram.senderPort());
    }
}

QByteArray PlayedIntegrations::answerApi(const QByteArray& command)
{
    // simplified() drops a trailing line end and joins runs of spaces, so "Scene  5" followed by a
    // line break is read as the words "Scene" and "5".
    const QString text = QString::fromUtf8(command).simplified();
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool ok = false;
    // ok turns true only for two words of which the second is an unsigned decimal number: "scene",
    // "scene -1" and "scene 5 now" are all refused below.
    const uint number = words.size() == 2 ? words[1].toUInt(&ok, 10) : 0;
    if (words.size() != 2 || words[0].compare(QLatin1String("scene"), Qt::CaseInsensitive) != 0 || !ok) {
        // At most 80 characters are repeated in the event, whatever the length of the command.
        m_events(QStringLiteral("Ethernet API: refused \"%1\": the command is \"scene N\"").arg(text.left(80)));
        return QByteArrayLiteral("ERROR unknown command: the command is \"scene N\"");
    }
    QString error;
    if (!recallScene(number, QStringLiteral("by the Ethernet API"), error)) {
        m_events(QStringLiteral("Ethernet API: refused \"%1\": %2").arg(text, error));
        return "ERROR " + error.toUtf8();
    }
    return "OK scene " + QByteArray::number(number);
}

// Should two scenes share a number, the first one read is found. The pointer leads into
// m_settings.scenes and is good only until stop() or run() replaces the settings.
const PlayedIntegrations::Settings::Scene* PlayedIntegrations::sceneNumbered(std::uint32_t number) const
{
    for (const Settings::Scene& scene : m_settings.scenes) {
        if (scene.number == number)
            return &scene;
    }
    return nullptr;
}

// False means only that the project has no such scene. Once the scene is found the result is true,
// and an output that fails is told as an event, not in `error`.
bool PlayedIntegrations::recallScene(std::uint32_t number, const QString& by, QString& error)
{
    const Settings::Scene* scene = sceneNumbered(number);
    if (!scene) {
        error = QStringLiteral("the project it runs has no scene %1").arg(number);
        return false;
    }
    m_events(QStringLiteral("scene %1 recalled %2").arg(number).arg(by));
    // The hook is optional and runs before anything is sent out.
    if (onSceneRecalled)
        onSceneRecalled(number);
    const QByteArray payload = QByteArray::number(number);
    if (m_settings.mqtt) {
        const QString topic = m_settings.topicRoot + QStringLiteral("/activeScene");
        QString why;
        if (m_mqtt.publish(topic, payload, true, why))
            m_events(QStringLiteral("MQTT: published %1 %2").arg(topic, QString::fromUtf8(payload)));
        else
            m_events(QStringLiteral("MQTT: scene %1 not published: %2").arg(number).arg(why));
    }
    // m_api is null when MQTT was started instead or when the port could not be bound; the api
    // setting alone does not tell that.
    if (m_settings.api && m_api && m_settings.feedback) {
        // Sent from the API's own socket, so the feedback carries the listening port as its
        // source.
        m_api->writeDatagram("scene " + payload + '\n', QHostAddress(m_settings.feedbackAddress),
                             m_settings.feedbackPort);
        m_events(QStringLiteral("Ethernet API: feedback \"scene %1\" sent to %2")
                     .arg(number)
                     .arg(addressText(m_settings.feedbackAddress, m_settings.feedbackPort)));
    }
    if (m_settings.ethernetOutput)
        sendOutput(*scene);
    return true;
}

void PlayedIntegrations::sendOutput(const Settings::Scene& scene)
{
    const QString device = addressText(m_settings.deviceAddress, m_settings.devicePort);
    if (scene.message.isEmpty()) {
        m_events(QStringLiteral("Ethernet Output: scene %1 has no message; nothing sent").arg(scene.number));
        return;
    }
    // Zero is taken as no device set, whichever transport is chosen.
    if (m_settings.deviceAddress == 0) {
        m_events(QStringLiteral("Ethernet Output: no device is configured; nothing sent"));
        return;
    }
    const QHostAddress address(m_settings.deviceAddress);
    if (!m_settings.tcp) {
        const qint64 sent = m_sender->writeDatagram(scene.message, address, m_settings.devicePort);
        // writeDatagram gives -1 on failure, which never equals the size of a message that is not
        // empty.
        m_events(sent == scene.message.size()
                     ? QStringLiteral("Ethernet Output: sent %1 bytes to %2 over UDP for scene %3")
                           .arg(sent)
                           .arg(device)
                           .arg(scene.number)
                     : QStringLiteral("Ethernet Output: the message of scene %1 could not be sent to %2: %3")
                           .arg(scene.number)
                           .arg(device, m_sender->errorString()));
        return;
    }
    // One connection per message, as a device that takes one command a
    // connection expects; it closes once the bytes are written.
    auto* socket = new QTcpSocket(this);
    // Copied, because `scene` lies in m_settings, which may be replaced before the connection is
    // made.
    const QByteArray message = scene.message;
    const std::uint32_t number = scene.number;
    // disconnectFromHost() lets the buffered bytes be written before it closes, so it can follow
    // write() directly.
    connect(socket, &QTcpSocket::connected, socket, [socket, message] {
        socket->write(message);
        socket->disconnectFromHost();
    });
    // Comes after a connection that was made; an attempt that fails to connect ends in
    // errorOccurred instead. Each handler therefore has to delete the socket itself. The size told
    // is that of the message.
    connect(socket, &QTcpSocket::disconnected, socket, [this, socket, device, number, size = message.size()] {
        m_events(QStringLiteral("Ethernet Output: sent %1 bytes to %2 over TCP for scene %3").arg(size).arg(device).arg(number));
        socket->deleteLater();
    });
    connect(socket, &QTcpSocket::errorOccurred, socket, [this, socket, device, number](QAbstractSocket::SocketError error) {
        // A device that closes first also brings on disconnected, which reports and deletes the
        // socket. Going on here would tell of a failure as well.
        if (error == QAbstractSocket::RemoteHostClosedError)
            return;
        m_events(QStringLiteral("Ethernet Output: the message of scene %1 could not be sent to %2: %3")
                     .arg(number)
                     .arg(device, socket->errorString()));
        socket->deleteLater();
    });
    // Called last, so that the handlers are in place before a signal can come.
    socket->connectToHost(address, m_settings.devicePort);
}
