#pragma once

// The application-wide table of controllers and remote devices ("nodes"):
// finds them by discovery on every network interface, keeps one record and
// one TCP session per node, decides when a node is lost, receives the
// datagrams nodes send, remembers the credential of the last login per node,
// and announces every change through signals. Runs on the GUI thread; a
// 2500 ms timer drives discovery, interface polling and loss detection.

#include "controller_messages/held_live_records.h"
#include "controller_messages/login_digest.h"
#include "model/output/node_key.h"
#include "node_network/completed_uploads.h"
#include "node_network/discovery_endpoints.h"
#include "node_network/network_interface_monitor.h"
#include "node_network/node_answer_timeouts.h"
#include "node_network/node_entry_owner.h"
#include "node_network/node_info.h"
#include "node_network/node_login_store.h"
#include "node_network/unfinished_uploads.h"

#include <QByteArray>
#include <QDateTime>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

enum class LogFault : std::uint8_t;

class Controller;
struct ControllerSettings;
class DiscoveryController;
class NetMessage;
class NetMessageView;
class NodeEntry;
class QIODevice;
class QTimer;
class QUdpSocket;
struct DiscoveryInfo;
struct DisplaySettings;
struct RdmParameterDescription;

namespace Dali {
struct Frame;
}
namespace Rdm {
class DeviceId;
class UniverseKey;
struct DeviceInfo;
} // namespace Rdm

// The unit of a controller that owns a DALI bus: hardware type and number
// (255 for none).
struct DaliDeviceId
{
    std::uint8_t hardwareType = 255;
    std::uint8_t number = 0;
    auto operator<=>(const DaliDeviceId&) const = default;
};

// Where a DALI command goes: the controller's node, the unit, the bus index.
struct DaliOutputTarget
{
    NodeKey controller;
    DaliDeviceId device;
    std::uint32_t bus = 0;
    auto operator<=>(const DaliOutputTarget& other) const
    {
        if (auto order = controller <=> other.controller; order != 0)
            return order;
        if (auto order = device <=> other.device; order != 0)
            return order;
        return bus <=> other.bus;
    }
    bool operator==(const DaliOutputTarget& other) const = default;
};

// What the cloud device discovery knows of a listed device.
struct CloudNodeRecord
{
    QString siteId;
    QString deviceId;
    QString text;
    std::uint8_t online = 0;
    std::uint32_t linkState = 0;
    std::int64_t time = 0;
};

// What the node table is given instead of reaching for process-wide state:
// where discovery travels, which interfaces exist, the clock of "last seen",
// the login constants of the controllers and how long their answers are
// awaited.
struct NodeControllerContext
{
    DiscoveryEndpoints endpoints;
    HostInterfaceLister interfaces = systemHostInterfaces;
    std::function<std::int64_t()> uptime;
    LoginConstants loginConstants = LoginConstants::standard();
    NodeAnswerTimeouts answerTimeouts;
    // Where the last successful login of each controller is kept between
    // runs; none: for the run only.
    std::shared_ptr<NodeLoginStore> keptLogins;
    // The project uploads not known to have completed; none: recorded for
    // the run only.
    std::shared_ptr<UnfinishedUploads> unfinishedUploads;
    // The project each controller last took whole; none: recorded for the
    // run only.
    std::shared_ptr<CompletedUploads> completedUploads;
};

class NodeController : public NodeEntryOwner
{
    Q_OBJECT

public:
    static constexpr int TickMs = 2500;
    static constexpr std::int64_t LostAfterMs = 10001;
    static constexpr std::int64_t CloudFreshMs = 120001;
    static constexpr std::uint32_t AdminGroup = 0x4;

    explicit NodeController(NodeControllerContext context = {}, QObject* parent = nullptr);
    ~NodeController() override;

    void start();
    void stop();
    // Whether this computer has an interface discovery can use (see
    // carriesDiscovery); without one nothing is queried, and a controller
    // is reached only at an address the user gives.
    bool canDiscover() const;

    // Queries, by key.
    NodeInfo nodeInfo(const NodeKey& key) const;
    bool hasNode(const NodeKey& key) const;
    QList<QPair<QString, NodeInfo>> nodesOfType(std::uint8_t hardwareType, std::uint16_t deviceNumber) const;
    bool isConnected(const NodeKey& key) const;
    // The node is reachable now as it was found: one found by discovery or
    // through the cloud while the table keeps it (loss detection takes it
    // out), one reached at a direct-connection address only while an
    // address sought now leads to it and its session is up. A node of an
    // address no longer sought (the project that named it was closed)
    // stays in the table but is not found now.
    bool isFoundNow(const NodeKey& key) const;
    // A unit reached at its address opened a session and has not named
    // itself on it yet: until it does, the session may be another unit's
    // (one put in its place), so the table claims nothing of it as this
    // node's (not connected, not logged in, no live output).
    bool awaitsIdentity(const NodeKey& key) const;
    // How the desktop stands with a node, as the network card and the
    // controller panel show it: its session up, its session up and the
    // unit still to name itself, being connected to (heard, not yet in
    // session), lost (its session was up in this run and is not now; the
    // table keeps trying), held by another computer (the controller gave
    // its session to it; none is tried until the user asks), or offline
    // (never reached in this run).
    enum class ConnectionState { Offline, Connecting, Identifying, Connected, Lost, HeldElsewhere };
    ConnectionState connectionState(const NodeKey& key) const;
    // The state in words with a mark of its own, so that it reads apart
    // without colour: "● Connected", "◌ Connected, waiting for it to say
    // which controller it is…", "◌ Connecting…", "✕ Connection lost",
    // "○ Offline".
    static QString connectionText(ConnectionState state);
    // The node's state as its card and its panel both say it: the text
    // above, and, for a controller never reached in this run while the
    // project's addresses are tried, where it is looked for.
    QString connectionLine(const NodeKey& key) const;
    // What answers at an address sought for the controller instead of it,
    // in a few words for its card: another unit (by both serial numbers),
    // something that is no controller, a listener that opens no session;
    // empty when nothing else answers there.
    QString otherAnswerLine(const NodeKey& key) const;
    // The status's attached-device list holds the pair (as a 16-bit value:
    // hardware type in the low byte, device number in the high byte).
    bool hasAttachedDevice(const NodeKey& key, std::uint8_t hardwareType, std::uint8_t deviceNumber) const;
    // True for keys of other devices than controllers; a controller (known or
    // not) only when its session's groups hold Admin.
    bool isAuthenticated(const NodeKey& key) const;
    QList<NodeKey> nodeKeys() const;

    void setSelectedNode(const NodeKey& key);
    const NodeKey& selectedNode() const { return m_selectedNode; }
    void setBeacon(bool on);
    void setBeaconNode(const NodeKey& key);
    const NodeKey& beaconNode() const { return m_beaconNode; }

    // The credential of the last successful login to a node: its user name,
    // the password's digest (never the password) and the address logged in
    // to. A new session with that node at that address logs in again with it,
    // in this run and, through the context's store, in the next ones.
    void rememberLogin(const NodeKey& key, const QString& userName, const LoginDigest& digest,
                       const QHostAddress& host, std::uint16_t port);
    void forgetLogin(const NodeKey& key);
    bool hasRememberedLogin(const NodeKey& key) const;
    // True while the remembered login of a connected unit is still to be
    // answered: sent and unanswered, or held back until a unit reached by
    // its address has named itself. A page that would ask for a log-in waits
    // for it instead.
    bool isRememberedLoginUnderWay(const NodeKey& key) const;
    // The account of the remembered login; empty without one.
    QString rememberedUserName(const NodeKey& key) const;
    // The account whose automatic log-in (the remembered login, on a new
    // session) the node refused last; empty once a log-in succeeds.
    QString refusedAutomaticLogin(const NodeKey& key) const;
    // Forgets every login of this run; what the store keeps for the next run stays.
    void forgetAllLogins();

    // Services of the connections and requests.
    NodeEntry* entry(const NodeKey& key) const;
    std::optional<NodeKey> findByEntry(const NodeEntry* entry) const override;
    void removeNode(NodeEntry* entry);
    bool sendDatagram(NodeEntry* entry, const NetMessage& message);

    // The steps the timer and the sockets drive; public so the engine's tests
    // can drive them without waiting.
    void onDiscoveryRecord(const std::map<QString, QString>& records, const QHostAddress& sender,
                           std::uint16_t senderPort, std::int32_t interfaceIndex);
    void nodeDiscovered(const NodeKey& key, const DiscoveryInfo& info);
    void tick();
    void checkNodes(std::int64_t now);
    void handleMessage(const QByteArray& message, NodeEntry* entry) override;
    void authenticateWithStoredPassword(const NodeKey& key, NodeEntry* entry) override;
    // The answer to an automatic log-in: a refusal forgets the login and is said.
    void finishAutomaticLogin(const NodeKey& key, std::uint32_t groups);

    // ---- requests. None of them waits: a request that awaits the node's
    // answer hands its result later, on the GUI thread, to a callback bound
    // to a context object, and delivers nothing once that object is gone.
    // Results: the node's result code, 1 when no answer came in time, a
    // request of that node was already waiting or the node went away
    // meanwhile.
    // LoginConnectionLost: the session broke (closed, or silent past its
    // keep-alive) while the answer was awaited.
    enum LoginResult : int {
        LoginNotAttempted = 0,
        LoginNoAnswer = 1,
        LoginFailed = 2,
        LoginRefused = 3,
        LoginOk = 4,
        LoginConnectionLost = 5,
    };
    // What a log-in's result tells the user: what happened and what to do;
    // empty for LoginOk and for a value outside the enumeration.
    static QString loginResultText(int result);
    static constexpr int MinimumPasswordLength = 6;
    // Returned by initialiseSecurityAsync for a password shorter than six
    // characters: nothing is sent.
    static constexpr int WeakPassword = 2;
    // Returned by addUserAsync for a node not in the table.
    static constexpr int UnknownNode = 2;
    // Handed to a request that waited on a session which, meanwhile, named
    // itself another controller (a unit replaced at that address, or one
    // that took this one's address): whatever it answered is not this
    // controller's, so it is never taken as confirmed. Below every code a
    // controller sends (those are unsigned).
    static constexpr int AnsweredForAnotherController = -2;

    // The login of a node: done is handed the LoginResult
    // later on the GUI thread, once the node answers, the context's login
    // timeout passes
    // or the node goes away (LoginNoAnswer), its session breaks
    // (LoginConnectionLost), or when nothing could be sent or
    // a login of that node is already under way (LoginNotAttempted). Nothing
    // is delivered once context is destroyed. Only the password's digest is
    // kept while the answer is awaited.
    void loginAsync(const NodeKey& key, const QString& userName, const QString& password, QObject* context,
                    std::function<void(int)> done);
    bool isLoginPending(const NodeKey& key) const;
    bool logout(const NodeKey& key);
    // The network settings of a node: done is handed the result later on the
    // GUI thread (0 success; 1 no answer in time, the node gone or a request
    // of that node already waiting; other codes for refusals before
    // sending); nothing is delivered once context is destroyed.
    void configureNetworkAsync(const NodeKey& key, const ControllerSettings& settings, QObject* context,
                               std::function<void(int)> done);
    // Security initialisation of an uninitialised controller: a first account (a name and a password of at least six
    // characters; only its digest is sent and, once the controller took it,
    // remembered as the login) or, with both empty, no security at all.
    // done gets 0 once the controller accepted, its refusal code, 1 without
    // an answer in time or while a request of that node waits, WeakPassword
    // for a half-filled account; nothing once context is destroyed.
    void initialiseSecurityAsync(const NodeKey& key, const QString& userName, const QString& password,
                                 QObject* context, std::function<void(int)> done);
    // The account requests: done is handed the controller's result later on
    // the GUI thread (0 success; 1 no answer in time, the node gone, not
    // connected or a request of that node already waiting; UnknownNode for
    // an add to a node not in the table); nothing is delivered once context
    // is destroyed. Only the password's digest travels. A new account is
    // remembered as the login unless the controller keeps its accounts'
    // logins itself.
    void addUserAsync(const NodeKey& key, const QString& userName, std::uint32_t groups, const LoginDigest& digest,
                      QObject* context, std::function<void(int)> done);
    void modifyUserAsync(const NodeKey& key, const QString& userName, const std::optional<QString>& newName,
                         std::optional<std::uint32_t> groups, const std::optional<LoginDigest>& digest,
                         QObject* context, std::function<void(int)> done);
    void deleteUserAsync(const NodeKey& key, const QString& userName, QObject* context, std::function<void(int)> done);
    void setAccountGroupsAsync(const NodeKey& key, std::uint32_t groups, QObject* context,
                               std::function<void(int)> done);
    // FORMAT_STORAGE, awaiting the controller's answer: 0 once it took the
    // request (it then reboots), else as above.
    void formatStorageAsync(const NodeKey& key, QObject* context, std::function<void(int)> done);
    // SET_CLOCK with the controller's wall-clock time; only to a connected
    // controller logged in as Admin. done(true) later once the controller
    // answered without an error; done(false) when it refused, no answer came
    // within the context's request timeout, the node went away, or nothing could be sent
    // (not connected, not logged in, a request of that node waiting).
    // Nothing is delivered once context is destroyed.
    void setClockAsync(const NodeKey& key, const QDateTime& localTime, QObject* context,
                       std::function<void(bool)> done);
    // The same with the request's result: 0 when the controller took the
    // time, else its answer, or 1 when nothing could be sent or no answer came.
    void setClockWithResult(const NodeKey& key, const QDateTime& localTime, QObject* context,
                            std::function<void(int)> done);
    // DISPLAY_SETTINGS to a touch device: done is
    // handed 0 once the device took the settings (the node's cached record
    // holds them then and nodeConfigChanged follows), the device's refusal
    // code, or 1 when no answer came in time or the node went away.
    // Refused before anything is sent: 1 for a node not in the table, not a
    // datagram device, or while another request of that node is under way;
    // InvalidDisplaySettings for settings outside the enumeration and ranges.
    // Nothing is delivered once context is destroyed.
    static constexpr int InvalidDisplaySettings = 2;
    void setDisplaySettingsAsync(const NodeKey& key, const DisplaySettings& settings, QObject* context,
                                 std::function<void(int)> done);
    // The Remote Site device key (a secret: never logged): done gets 1 without
    // anything sent for an empty key, one over MaxCloudDeviceKeySize bytes or
    // holding a zero byte, for a controller not logged in and while a request
    // of that node waits; else the answer's status, or 1 when none came in
    // time. Nothing is delivered once context is destroyed.
    void sendDeviceKeyAsync(const NodeKey& key, const QByteArray& deviceKey, QObject* context,
                            std::function<void(int)> done);
    bool requestResourceList(const NodeKey& key, QSet<QUuid>* uuids, std::function<void()> done);
    // FORMAT_STORAGE: the controller erases its storage. Written on an up
    // session, no answer awaited; true when the node is connected.
    bool formatStorage(const NodeKey& key);
    // The end of live output (the open project's database UUID) to every
    // connected node.
    void endLiveOutput(const QUuid& projectUuid);
    void followLog(const NodeKey& key, bool on);
    void clearLog(const NodeKey& key);
    const NodeKey& followedLogNode() const { return m_followedLog; }
    bool hasUser(const NodeKey& key, const QString& userName) const;
    bool isLoggedInAs(const NodeKey& key, const QString& userName) const;
    void markOverridesApplied(const NodeKey& key);
    bool hasAppliedOverrides(const NodeKey& key) const;

    // ---- file transfers (results through nodeUploadResult / nodeDownloadResult)
    // The last project upload to the controller was started (in this run or
    // an earlier one) and has not completed: the controller did not take it.
    bool isLastUploadUnfinished(const NodeKey& key) const;
    bool downloadProject(const NodeKey& key, std::uint8_t resourceFlags, std::shared_ptr<QIODevice> device);
    bool downloadOverrideDatabase(const NodeKey& key, std::shared_ptr<QIODevice> device);
    bool cancelDownload(const NodeKey& key);
    // `project` names what is uploaded: once the controller took it whole,
    // it is its last completed upload, with the time it completed.
    bool uploadProject(const NodeKey& key, std::shared_ptr<QIODevice> device, std::uint8_t kind,
                       std::optional<CompletedUploads::Upload> project = std::nullopt);
    // The project the controller last took whole from this computer (in
    // this run or an earlier one); none when it took none.
    std::optional<CompletedUploads::Upload> lastCompletedUpload(const NodeKey& key) const;
    bool uploadFirmware(const NodeKey& key, std::shared_ptr<QIODevice> device);
    bool cancelUpload(const NodeKey& key);
    void onUploadFinished(NodeEntry* entry, std::uint32_t kind, int result) override;

    // ---- live output, DALI and RDM
    // cutShort: the reply ended before its answer (value and flag are 0).
    using DaliReceiveHandler =
        std::function<void(const NodeKey& key, const Dali::Frame& frame, std::uint8_t value, bool flag, bool cutShort)>;
    void setDaliReceiveHandler(DaliReceiveHandler handler) { m_daliReceiver = std::move(handler); }
    // The node of a project's controller: its model type and first serial
    // number.
    static NodeKey keyOf(const Controller& controller);
    // Live DMX of one controller on its session; true when written. Only a
    // controller whose session is up and logged in and that runs the open
    // project takes live output: another project's controller is never
    // overridden from this desktop (refusals are logged once per node until
    // it takes output again).
    bool sendDmxOutput(const NodeKey& key, const QByteArray& payload);
    bool acceptsLiveOutput(const NodeKey& key) const;
    // Releases, at the end of an engine output pass, each universe a node
    // held that the pass no longer output.
    void releaseUniversesLeftOut();
    // A controller that begins to take live output (logged in anew, its
    // status saying it runs the open project) holds none of the DALI levels
    // sent before: the engine is told to send them again.
    void followLiveOutputTaking(const NodeKey& key, bool newSession);
    // The controller node and unit that drive the bus of a DALI interface's
    // host (a controller or a remote device of the current project); a null
    // key when it cannot be resolved.
    static DaliOutputTarget resolveOutputTarget(std::uint32_t hostArray, std::uint32_t hostId, std::uint32_t bus);
    // Stores the command (a newer one with the same mode, address and command
    // byte replaces the pending one in its place), then flushes.
    void queueDaliOutput(const DaliOutputTarget& target, std::uint8_t mode, std::uint8_t address,
                         std::uint8_t commandByte, std::uint8_t parameter, const std::array<std::uint8_t, 8>& data);
    void flushDaliQueues();
    void removeDaliQueue(const NodeKey& key, const DaliDeviceId& device, std::uint32_t bus);
    // Where the DALI controller reaches an interface's host: the same
    // resolution as live output, a null key when the host or its controller
    // is missing or not assigned.
    DaliOutputTarget daliHostAddress(std::uint32_t hostArray, std::uint32_t hostId, std::uint32_t bus) const
    {
        return resolveOutputTarget(hostArray, hostId, bus);
    }
    // A live level request for one address (type 1 short, 3 broadcast); a
    // newer request for the same address replaces the waiting one.
    void setDaliLevel(const NodeKey& key, const DaliDeviceId& device, std::uint32_t bus, std::uint8_t zero,
                      std::uint8_t addressType, std::uint8_t address, std::uint8_t level, std::uint8_t option);
    // Drops the waiting level requests of the bus.
    void clearDaliLevels(const NodeKey& key, const DaliDeviceId& device, std::uint32_t bus)
    {
        removeDaliQueue(key, device, bus);
    }
    std::size_t daliQueueCount() const { return m_daliQueues.size(); }
    // How long the bus still needs for the level requests already sent to
    // it (the spacing they take on the bus); 0 when none is on its way.
    int daliLevelsBusyMs(const NodeKey& key, const DaliDeviceId& device, std::uint32_t bus) const;
    bool sendDaliFrame(const NodeKey& key, const DaliDeviceId& device, std::uint8_t firstOption,
                       const Dali::Frame& frame, std::uint8_t secondOption);
    bool sendRdmDiscovery(const NodeKey& key, const Rdm::UniverseKey& universe, bool start);
    bool sendRdmFlag(const NodeKey& key, const Rdm::UniverseKey& universe, const Rdm::DeviceId& device, bool flag);
    bool sendRdmStartAddress(const NodeKey& key, const Rdm::UniverseKey& universe, const Rdm::DeviceId& device,
                             std::uint16_t startAddress);
    bool sendRdmPersonality(const NodeKey& key, const Rdm::UniverseKey& universe, const Rdm::DeviceId& device,
                            std::uint16_t personality);

    // ---- cloud-listed nodes
    void addCloudNode(const NodeKey& key, std::uint8_t variant, const std::array<std::uint8_t, 4>& firmware,
                      std::int32_t patchCapacity, const CloudNodeRecord& record);
    void setCloudPermissions(const NodeKey& key, std::uint32_t permissions);
    void removeCloudNode(const QString& siteId);

    // ---- directly addressed nodes
    struct DirectProbe
    {
        QPointer<NodeEntry> entry;
        std::int32_t attempts = 0;
        std::int64_t lastAttempt = 0;
        bool found = false;
        bool failed = false;
        // The node the address last answered as: when the table knew it
        // already, the table keeps that entry and this one is the probe's own.
        std::optional<NodeKey> identified;
        // Passes left in which the address is tried again at every pass: a
        // controller whose session was up answers again within seconds of a
        // restart, and one at a newly named address (the project opened, the
        // address typed) is often switched on with the desktop or just after
        // it. The growing spacing below is for addresses that stay silent
        // past those passes (one that answered as a controller in this run
        // is tried at every pass).
        std::int32_t quickRetries = 0;
    };
    using ProbeKey = std::pair<QString, std::uint16_t>;
    static constexpr std::uint16_t DefaultDirectPort = 38008;
    static constexpr std::int64_t ProbeRetryStepMs = 60000;
    static constexpr std::int64_t FailedProbeRetryMs = 300000;
    // One minute of passes after a lost session.
    static constexpr std::int32_t QuickRetryPasses = 24;
    // Five minutes of passes after an address is named: past them its
    // attempts are spaced as above.
    static constexpr std::int32_t NewAddressRetryPasses = 120;
    void setDirectConnectAddresses(const QStringList& addresses);
    // A typed address ("host" or "host:port", the default port when none)
    // as the table keys it; none when it names no host or no port.
    static std::optional<ProbeKey> probeKeyOf(const QString& text);
    // The typed address is sought now and its last attempt is known to have
    // led to no controller (refused, unanswered, something else there, or no
    // session opened) without a controller named there since.
    bool leadsToNoController(const QString& address) const;
    // A page that lists the units found is open: while any is, every
    // address not answering is tried at every pass, whatever its spacing.
    void beginPageSearch();
    void endPageSearch();
    bool isPageSearching() const { return m_pageSearches > 0; }
    // The user asks for the units again (a device list shown, Finish on the
    // find page): every address without a session is tried at once.
    void searchAddressesNow();
    // The addresses ("host:port") sought now at which a unit opened its
    // session and did not name itself in time, in (host, port) order;
    // cleared for an address once a unit names itself there.
    QStringList unnamedAnswerAddresses() const;
    // The addresses ("host:port") sought now, for the key as
    // addressesSoughtFor has them, at which something took the connection
    // and opened no session without a word: no controller answers there.
    QStringList nonControllerAddresses(const NodeKey& key) const;
    // The same, at which the last attempt was refused: nothing takes
    // connections at that port.
    QStringList refusedAddresses(const NodeKey& key) const;
    // The same, at which the last attempt was neither taken nor refused
    // within its wait: nothing answers at that port.
    QStringList unansweredAddresses(const NodeKey& key) const;
    // The same, at which what took the connection sent bytes that are no
    // controller's messages: something else listens there.
    QStringList otherProtocolAddresses(const NodeKey& key) const;
    // The addresses ("host:port") sought now that have not led to a
    // controller in this run, or that last led to this one, in (host, port)
    // order.
    QStringList addressesSoughtFor(const NodeKey& key) const;
    // A session is up at an address sought for the node (not yet known as
    // another unit's) and the unit there has not named itself yet: a unit
    // answering late, reached all the same.
    bool probeAwaitsIdentity(const NodeKey& key) const;
    void connectDirect(DirectProbe& probe, const QString& host, std::uint16_t port);
    // The probe of a newly named address takes the table's entry of the
    // controller last found there, which no other probe holds; that
    // controller's key, or none (the probe then connects an entry of its own).
    std::optional<NodeKey> adoptTableEntry(DirectProbe& probe, const ProbeKey& address);
    // firstOfSession: the unit named itself for the first time on this
    // session (a later identity, a keep-alive's answer, logs in nothing: it
    // would take a log-in given since for one to forget).
    void nodeFoundDirect(const NodeKey& key, const DiscoveryInfo& info, NodeEntry* entry, bool firstOfSession = true);
    void runProbePass(std::int64_t now);
    const std::map<ProbeKey, DirectProbe>& directProbes() const { return m_probes; }
    // A direct-connection address ("host:port") answered by a node of the
    // key's hardware type under another serial number, and that node's key;
    // none when no such address is known (or the key itself is reached).
    std::optional<std::pair<QString, NodeKey>> directAnswerOtherThan(const NodeKey& key) const;
    // The key another controller named itself by on this one's session, which
    // ended the session; none when that never happened since the program started.
    std::optional<NodeKey> answeredAsAnother(const NodeKey& key) const;
    // The address ("host:port") a node was found at by direct connection
    // when the project no longer names it, so that nothing looks for the
    // node there again (kept after its entry went with its session); none
    // while an address of the project reaches it or is named again, for a
    // node found by discovery or through the Remote Site, or one never found
    // at an address.
    std::optional<QString> unnamedDirectAddress(const NodeKey& key) const;
    // This computer's IPv4 addresses with their prefixes on the interfaces
    // discovery uses, as its subnet check compares them.
    QList<QNetworkAddressEntry> hostAddressEntries() const;
    DirectProbe* directProbe(const QString& host, std::uint16_t port);

    const LoginConstants& loginConstants() const { return m_context.loginConstants; }
    std::int64_t uptime() const;
    // The port the default datagram socket took; 0 when none bound.
    std::uint16_t datagramPort() const;
    bool isStarted() const { return m_timerId != 0; }

signals:
    void nodeFound(const NodeKey& key);
    // An interface was taken for discovery or went away (canDiscover may
    // have changed).
    void discoveryInterfacesChanged();
    void nodeConnected(const NodeKey& key);
    void nodeLost(const NodeKey& key);
    void nodeConfigChanged(const NodeKey& key);
    void nodeClockChanged(const NodeKey& key, const QDateTime& clock);
    void nodeAuthenticated(const NodeKey& key);
    void nodeUnauthenticated(const NodeKey& key);
    void nodeUploadProgress(const NodeKey& key, int progress, int total);
    void nodeUploadResult(const NodeKey& key, int result);
    void nodeDownloadProgress(const NodeKey& key, int progress, int total);
    void nodeDownloadResult(const NodeKey& key, int result);
    void nodeLogMessage(const NodeKey& key, const QByteArray& text);
    // A LOG message of the node that could not be read: why, the kind byte
    // (an unknown kind) or the length field (one past the end), and the
    // bytes received. The log viewer says so where the text would have been.
    void nodeLogUnreadable(const NodeKey& key, LogFault fault, int value, int received);
    // The node refused the automatic log-in as the remembered account (its
    // password changed, or the account went): the user must log in again.
    void automaticLoginRefused(const NodeKey& key, const QString& userName);
    // One of the controller's inputs changed: its number (from 0), digital
    // or analog, and its state (pressed 1, released 0) or level (0 to 255).
    void controllerInputChanged(const NodeKey& key, int input, bool digital, int state);
    void nodeSelectionChanged(const NodeKey& key);
    // What the table knows of an address sought changed without a node
    // changing: a unit there opened its session and did not name itself.
    void directAddressesChanged();
    // The addresses sought changed (the project's, or those a page looks for).
    void soughtAddressesChanged();
    void requestCloudPoll();
    void rdmDeviceFound(const NodeKey& key, const Rdm::UniverseKey& universe, const Rdm::DeviceInfo& device);
    void rdmParamDescriptionUpdated(const RdmParameterDescription& description);

protected:
    void timerEvent(QTimerEvent* event) override;
    // The live output events of the engine's output threads.
    bool event(QEvent* event) override;

private:
    void announceConnected(const NodeKey& key) override;
    void announceConfigChanged(const NodeKey& key) override;
    void announceSessionLost(const NodeKey& key, NodeEntry* entry) override;
    void announceUploadProgress(const NodeKey& key, int progress, int total) override;
    void announceDownloadProgress(const NodeKey& key, int progress, int total) override;
    void announceDownloadResult(const NodeKey& key, int result) override;
    void announceIdentityUnanswered(NodeEntry* entry) override;
    void announceAwaitingIdentity(NodeEntry* entry) override;
    void announceSessionUnopened(NodeEntry* entry) override;
    // One attempt of the probe now, with the entry it has or a new one.
    void tryProbe(DirectProbe& probe, const ProbeKey& address, std::int64_t now);

    struct PendingLogin
    {
        NodeKey key;
        QString userName;
        LoginDigest digest{};
        QHostAddress host;
        std::uint16_t port = 0;
        QPointer<QObject> context;
        std::function<void(int)> done;
        std::uint64_t serial = 0;
    };
    struct PendingRequest
    {
        std::uint32_t code = 0;
        QPointer<QObject> context;
        std::function<void(int)> done;
        std::uint64_t serial = 0;
    };
    struct RememberedLogin
    {
        QString userName;
        LoginDigest digest{};
        QHostAddress host;
        std::uint16_t port = 0;
    };

    bool onInterfaceChanged(NetworkInterfaceMonitor::InterfaceState state, std::int32_t index,
                            const QHostAddress& address, int prefixLength);
    bool bindDiscoveryPort(QUdpSocket* socket, const QHostAddress& address);
    void onUdpReadyRead(QUdpSocket* socket);
    void dispatchDatagram(const QByteArray& datagram, const QHostAddress& sender, std::uint16_t port);
    void applyDiscoveryInfo(NodeEntry* entry, const DiscoveryInfo& info);
    void updateNode(const NodeKey& key, NodeEntry* entry, const DiscoveryInfo& info);
    bool isOutsideInterfaceSubnets(const QHostAddress& sender, int prefixLength, std::int32_t index) const;
    void eraseEntry(NodeEntry* entry);
    void sendBeaconOff(const NodeKey& key);
    void handleStatus(const QByteArray& message, const NodeKey& key, NodeEntry* entry);
    // What a discovery reply says of a known node, taken in steps: each
    // true when it changed the node's record. takeMulticastKey is false when
    // the node was let go on the way (by a receiver of its signals).
    static bool takeFirmwareAndInitialisation(NodeInfo& record, const DiscoveryInfo& info);
    bool takeMulticastKey(const NodeKey& key, NodeEntry* entry, const DiscoveryInfo& info);
    bool takeAddress(NodeEntry* entry, const DiscoveryInfo& info);
    static bool takeReportedSettings(NodeInfo& record, const DiscoveryInfo& info);
    void connectWhereHeard(const NodeKey& key, NodeEntry* entry, const DiscoveryInfo& info);
    // The messages a node sends, each kind by one function; `key` is empty
    // for a node the program does not know by its key (a direct connection
    // before its identity came).
    void handleAuth(const NetMessageView& view, const std::optional<NodeKey>& key, NodeEntry* entry);
    void handleLog(const NetMessageView& view, const std::optional<NodeKey>& key);
    void handleInterfaceReply(const NetMessageView& view, const std::optional<NodeKey>& key);
    void handleRdm(const NetMessageView& view, const std::optional<NodeKey>& key);
    void handleCloudState(const NetMessageView& view, const std::optional<NodeKey>& key, NodeEntry* entry);
    void handleDisplaySettings(const NetMessageView& view, const std::optional<NodeKey>& key, NodeEntry* entry);
    void handleNodeInformation(const QByteArray& message, NodeEntry* entry);
    // The session of `session` identified itself as `named`: its answers are
    // not `session`'s. The waiting request fails, the entry leaves the table
    // (the address is identified afresh at the next probe pass) and nothing
    // of the identity is taken into `session`'s record.
    void refuseForeignIdentity(const NodeKey& session, const NodeKey& named, NodeEntry* node);
    bool sendCommand(NodeEntry* entry, const QByteArray& message, bool broadcast);
    std::pair<QHostAddress, std::uint16_t> nodeAddress(const NodeEntry* entry) const;
    void eraseKey(const NodeKey& key, NodeEntry* entry);
    // Sends the login of a node: -1 when sent, else the LoginResult that
    // ends it at once.
    int sendLogin(NodeEntry* node, const NodeKey& key, const QString& userName, const LoginDigest& digest);
    int loginResultOf(std::uint32_t groups) const;
    // Without groups the log-in ends unanswered, with `unanswered`.
    void finishPendingLogin(const NodeEntry* node, std::optional<std::uint32_t> groups, int unanswered = LoginNoAnswer);
    // Sends the network settings of a node: -1 when sent (the answer is a
    // CONTROLLER_SETTINGS request result), else the result that ends it.
    int sendNetworkSettings(NodeEntry* node, const NodeKey& key, const ControllerSettings& settings);
    void finishPendingRequest(const NodeEntry* node, int result);
    // Sends on the node's session and awaits the REQUEST_RESULT of the
    // message's type.
    void sendAndWaitAsync(const NodeKey& key, const NetMessage& message, const QPointer<QObject>& context,
                          std::function<void(int)> done);
    // Awaits the REQUEST_RESULT of code, the context's request timeout at
    // most.
    void queuePendingRequest(const NodeEntry* node, std::uint32_t code, const QPointer<QObject>& context,
                             std::function<void(int)> done);
    static void deliverResult(const QPointer<QObject>& context, std::function<void(int)> done, int result);
    // Calls expired once ms have passed, through the context's start of a
    // wait when it gives one.
    void awaitAnswer(NodeAnswerTimeouts::Wait wait, int ms, std::function<void()> expired);
    void loadKeptLogins();
    void saveKeptLogins();

    NodeControllerContext m_context;
    NetworkInterfaceMonitor m_interfaceMonitor;
    DiscoveryController* m_discovery;
    int m_timerId = 0;
    std::map<std::int32_t, QUdpSocket*> m_sockets;
    std::mutex m_tableMutex;
    std::map<NodeKey, NodeEntry*> m_nodes;
    std::map<const NodeEntry*, NodeKey> m_keysByEntry;
    NodeKey m_selectedNode;
    NodeKey m_beaconNode;
    std::map<NodeKey, RememberedLogin> m_logins;
    // Nodes whose session was up at some time in this run.
    std::set<NodeKey> m_everConnected;
    std::map<const NodeEntry*, PendingLogin> m_pendingLogins;
    // Automatic log-ins sent and not answered yet, and those refused, by
    // node: the account they named.
    std::map<NodeKey, QString> m_automaticLogins;
    // What each running project upload carries, recorded once it completes.
    std::map<NodeKey, CompletedUploads::Upload> m_uploading;
    std::map<NodeKey, QString> m_refusedLogins;
    std::uint64_t m_loginSerial = 0;
    std::map<const NodeEntry*, PendingRequest> m_pendingRequests;
    NodeKey m_followedLog;
    std::set<NodeKey> m_appliedOverrides;
    std::map<ProbeKey, DirectProbe> m_probes;
    std::int32_t m_pageSearches = 0;
    std::map<NodeKey, NodeKey> m_answeredAsAnother;
    // The direct address ("host:port") each node last answered at before
    // the project stopped naming it; gone once an address answers as it again.
    std::map<NodeKey, QString> m_unnamedAddresses;

    struct DaliQueue
    {
        struct Pending
        {
            std::uint8_t mode = 0;
            std::uint8_t address = 0;
            std::uint8_t commandByte = 0;
            std::uint8_t parameter = 0;
            std::array<std::uint8_t, 8> data{};
        };
        // In arrival order: commands depend on earlier ones (a register
        // write before the store that uses it).
        std::vector<Pending> pending;
        QTimer* timer = nullptr;
    };
    std::map<DaliOutputTarget, DaliQueue> m_daliQueues;
    // Sends the queue's pending commands to its controller now and empties
    // it: the pause the bus needs for them.
    int sendPendingDali(const DaliOutputTarget& target, DaliQueue& queue);
    // The nodes that refused live output since they last took it (logged once).
    std::set<NodeKey> m_liveOutputRefused;
    std::set<NodeKey> m_takingLiveOutput; // accepted live output when last looked at
    // The universes each node holds of the engine's live output, released
    // at the end of the first pass that no longer outputs them.
    std::map<NodeKey, HeldLiveRecords> m_liveHeld;
    DaliReceiveHandler m_daliReceiver;
};
