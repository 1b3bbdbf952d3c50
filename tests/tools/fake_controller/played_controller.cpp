/*
 * Plays a lighting controller towards a desktop program: it holds a session, answers discovery,
 * takes and returns projects, and simulates DALI buses, RDM devices, live output and a log. Frames
 * from the session reach answer(), which offers them to three groups of handlers; these change the
 * shared state (project, status, buses, log) and reply through send(). event() logs a line and
 * then hands it to the event sink. The constructor sets up the state and the session's callbacks,
 * and start() then opens discovery, the touch panels and the timer that ends a silent live output.
 * With a keepIn folder, the project, the log and the fate of the last upload outlast a restart.
 */
#include "played_controller.h"

#include "log_record_writer.h"
#include "received_project.h"

#include "controller_messages/controller_input_message.h"
#include "controller_messages/controller_settings.h"
#include "controller_messages/identity_messages.h"
#include "controller_messages/interface_messages.h"
#include "controller_messages/login_digest.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/model_tables.h"
#include "controller_messages/net_message.h"
#include "controller_messages/rdm_messages.h"
#include "controller_messages/set_clock_message.h"
#include "controller_messages/transfer_messages.h"
#include "dali/dali_frame.h"
#include "model/core/dali_command.h"
#include "model/core/dali_fade_time.h"
#include "model/output/universe.h"
#include "model/output/universe_key.h"
#include "node_network/node_info.h"
#include "output/live_output_frame.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimeZone>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

// What a granted login receives, what the greeting offers when security is off, and what the
// configured account is listed with in the status.
constexpr SecurityGroups GrantedGroups = SecurityGroup::Status | SecurityGroup::Control | SecurityGroup::Administration;
// A transfer acknowledgement that tells the desktop the transfer failed.
constexpr std::uint64_t TransferFailed = FirstTransferFailureCode;
// The INTERFACE_COMMAND kind that carries one DALI frame for the bus
// (buildDaliFrameCommand): the kind byte, the packed frame, two options.
constexpr std::uint8_t DaliFrameKind = 5;
// One kind byte, four bytes of packed frame and two option bytes make 7. takeDali() checks this
// length before takeDaliFrame() reads up to record[5].
constexpr std::size_t DaliFrameRecordLength = 7;
// RDM discovery requests end with their start flag (buildRdmDiscovery).
constexpr std::uint8_t RdmDiscoveryStart = 1;
// Invented RDM devices: one maker, two dimmers of four channels.
constexpr std::uint16_t RdmMaker = 0x7a31;
constexpr std::uint16_t RdmModel = 0x0101;
// Channels per device: the first device starts at 1 and the second at 1 + 4 = 5, so their ranges
// do not overlap.
constexpr std::uint16_t RdmFootprint = 4;

// The identity layout with the project and text fields.
constexpr std::uint16_t IdentityLayout = 1;
// 127.0.0.0/8.
constexpr std::uint32_t LoopbackMask = 0xFF000000u;
// The INTERFACE_COMMAND kind of the DALI output queue (buildDaliQueuedCommand):
// the kind byte, addressing mode, address, command byte, parameter byte, the
// eight data bytes and the bus index.
constexpr std::uint8_t DaliOutputKind = 6;
// 1 kind + 1 mode + 1 address + 1 command + 1 parameter + 8 data + 1 bus index = 14, which puts
// the bus index at record[13].
constexpr std::size_t DaliOutputRecordLength = 14;
// Addressing modes of a queued command.
constexpr std::uint8_t DaliShortAddress = 1;
constexpr std::uint8_t DaliGroupAddress = 2;
constexpr std::uint8_t DaliBroadcast = 3;
// Random addresses: the addressed ballasts hold distinct ones from the
// start (as RANDOMISE left them when the site was commissioned); the new
// ones get theirs from RANDOMISE, far apart, so that the desktop's addressing
// finds them one by one.
constexpr std::uint32_t AddressedRandomBase = 0x100000;
// Added once per short address: address 0 holds 0x100000 and address 1 holds 0x110307, before the
// shift a unit port adds.
constexpr std::uint32_t AddressedRandomStep = 0x010307;
constexpr std::uint32_t NewRandomBase = 0x2A0011;
// The first new ballast gets 0x2A0011 and the second 0x350C1E, again before a port's shift.
constexpr std::uint32_t NewRandomStep = 0x0B0C0D;
// A ballast put in for another at its short address.
constexpr std::uint32_t ReplacementRandomBase = 0x5B0021;
// Multiplied by the short address replaced, so a replacement at address 2 holds 0x5B0021 + 2 *
// 0x000D0B = 0x5B1A37.
constexpr std::uint32_t ReplacementRandomStep = 0x000D0B;
// The ballast that shares a short address with another.
constexpr std::uint32_t SharedRandom = 0x3C0A05;
// INITIALISE of all control gear: a readdressing of all begins with it.
constexpr std::uint32_t InitialiseAllGear = 0xA500;
constexpr std::uint8_t SharedMaximumLevel = 200;
constexpr std::uint8_t SharedMinimumLevel = 40;
// Each port of the DALI unit gives its ballasts random addresses of their own.
constexpr std::uint32_t UnitRandomShift = 0x000101;

Rdm::DeviceInfo rdmDevice(std::uint32_t number, std::uint16_t startAddress)
{
    Rdm::DeviceInfo info;
    info.device = Rdm::DeviceId(RdmMaker, 0, number);
    info.deviceModel = RdmModel;
    info.personality = 1;
    info.personalityCount = 1;
    info.footprint = RdmFootprint;
    info.startAddress = startAddress;
    return info;
}

// Where its session and touch panels listen: the discovery interface's
// address alone, every address through the host interface, else 127.0.0.1.
QHostAddress listenAddressOf(const PlayedController::Options& options)
{
    if (!options.discoveryInterface.isNull())
        return options.discoveryInterface;
    return options.throughHostInterface ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(QHostAddress::LocalHost);
}

DiscoveryResponder::Endpoints discoveryEndpointsOf(const PlayedController::Options& options)
{
    const QHostAddress group =
        options.discoveryInterface.isNull() ? QHostAddress(QHostAddress::LocalHost) : options.discoveryGroup;
    return DiscoveryResponder::Endpoints{group.toIPv4Address(), options.discoveryPort};
}

// A length of 24 gives ~((1 << 8) - 1) = 0xFFFFFF00. The ends are handled apart because a length
// of 0 would shift a 32-bit value by 32, which C++ leaves undefined, and a length above 32 would
// shift by a negative count.
std::uint32_t prefixMask(int prefixLength)
{
    return prefixLength <= 0 ? 0u : prefixLength >= 32 ? 0xFFFFFFFFu : ~((1u << (32 - prefixLength)) - 1u);
}

// Each byte is widened to an unsigned 32-bit value before its shift, so that a first byte of 0x80
// or more does not shift into the sign of an int.
std::uint32_t bigEndianWord(const std::uint8_t* bytes)
{
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8)
           | std::uint32_t(bytes[3]);
}

} // namespace

// Several members are built from m_options, and members are initialised in the order the class
// declares them, not in the order written here. m_options therefore has to stay declared before
// the session, discovery and integrations. The lambdas capture this and may be called for as long
// as the object lives.
PlayedController::PlayedController(Options options, EventSink events)
    : m_options(std::move(options))
    , m_events(std::move(events))
    , m_session(listenAddressOf(m_options), m_options.sessionPort)
    , m_discovery(discoveryEndpointsOf(m_options))
    , m_integrations(QLatin1String(PlayedIntegrations::ClientIdPrefix) + m_options.serial,
                     [this](const QString& line) { event(line); })
    , m_panels([this](const QString& line) { event(line); }, [this] { return siteTime(); })
{
    // Port 0 means no wire output: m_wire stays null, and takeLiveOutput() tests it before passing
    // a record on.
    if (m_options.wirePort != 0)
        m_wire = std::make_unique<PlayedWireOutput>(m_options.wirePort);
    m_answerCut = DaliAnswerCut(m_options.cutShortAddress);
    QString refused;
    for (const PlayedOverrides::Recorded& recorded : m_options.fixtureOverrides)
        m_fixtureOverrides.record(recorded, refused);
    // The damage is separate from the recorded overrides: a damaged database can be held and sent
    // even when no fixture override is recorded.
    m_fixtureOverrides.setDamage(m_options.overrideDamage);
    m_integrations.onSceneRecalled = [this](std::uint32_t number) { m_panels.sceneRecalled(number); };
    // The forced low bit keeps the key from being 0. The greeting hands this key to the desktop
    // and takeLogin() checks the login digest against it, so the two must stay the same value for
    // as long as the greeting is in use.
    m_sessionKey = QRandomGenerator::global()->generate() | 1u;
    NetMessage greeting;
    buildAuthentication(greeting, m_options.open ? GrantedGroups : SecurityGroups(), m_sessionKey);
    // The bytes are kept apart from the session's own copy because unplug() takes that copy away
    // and plug() puts it back from here.
    m_greeting = greeting.toByteArray();
    m_session.greeting = m_greeting;
    m_session.keepHistory = false;
    m_session.answersKeepAlive = false; // it answers with its identity
    // An upload left over from the session before is ended first, so that its line stands in the
    // log ahead of the new session's. holdInformation() then starts a new round, which makes any
    // late-answer timer of the earlier session void.
    m_session.onConnected = [this](FakeController& session) {
        if (m_unplugged) {
            // The network is cut: nothing reaches it.
            session.reset();
            return;
        }
        cutTransfer(QStringLiteral("a new session opened"));
        event(QStringLiteral("session opened"));
        holdInformation();
    };
    // Besides ending an upload, this forgets when the last live output record came and which
    // universes were held. Without that, the first record of the next session would be told as a
    // long gap, or a universe would seem held from before.
    m_session.onDisconnected = [this](FakeController&) {
        cutTransfer(QStringLiteral("the session closed"));
        m_lastRecordMs = -1;
        m_toldHeld.clear();
        // No desktop to follow: its own playback again at once.
        if (m_liveOutput) {
            m_liveOutput = false;
            event(QStringLiteral("live output off: the session closed"));
        }
    };
    m_session.onFrame = [this](FakeController&, const QByteArray& frame) { answer(frame); };
    m_session.closesEarlierSession = true;
    m_session.onEarlierClosed = [this](FakeController&) {
        event(QStringLiteral("session taken by another computer: the earlier one closed"));
    };

    m_status.storageCapacity = StorageBytes;
    m_status.statusValue2 = m_options.patchCapacity;
    m_initialised = !m_options.uninitialised;
    // Set here already and not just in sendStatus(), because logLine() stamps its records with
    // this offset and may run before any status has been sent.
    m_status.utcOffsetMinutes = std::int16_t(m_siteClock.offsetMinutesAt(QDateTime::currentDateTimeUtc()));
    // Security off is a controller without accounts, as its status says.
    if (!m_options.open && m_initialised)
        m_status.users = {{m_options.userName, std::uint32_t(GrantedGroups.toInt())}};
    m_status.projectText = m_options.name;

    const int addressed = std::clamp(m_options.addressedBallasts, 0, MaxBallasts);
    PlayedDaliBus own;
    fillDaliBus(own.bus, {addressed, m_options.newBallasts, m_options.ownChanges}, 0);
    // The twin is added just for an address below the addressed count: with 10 addressed ballasts,
    // 0 to 9 are accepted, and a negative address means no twin. It is a second entry in the same
    // bus, next to the ballast already created for that address.
    if (m_options.sharedAddress >= 0 && m_options.sharedAddress < addressed) {
        FakeDaliBus::Gear twin;
        twin.shortAddress = m_options.sharedAddress;
        twin.random = SharedRandom;
        twin.randomise = twin.random;
        // Another make: its answers to the type and level queries differ from
        // the first one's, so the bus garbles them.
        twin.maximumLevel = SharedMaximumLevel;
        twin.minimumLevel = SharedMinimumLevel;
        own.bus.gear.push_back(twin);
    }
    // Recorded as the starting point: takeDaliFrame() compares the bus with this list after a
    // frame and tells the addresses when they differ. The list has to be taken after the twin is
    // added, or the first frame would report a change that did not happen.
    own.addresses = own.bus.gearAddresses();
    m_daliBuses.push_back(std::move(own));
    const int ports = std::min(int(m_options.unitBuses.size()), DaliUnitPorts);
    // The controller's own bus is element 0 and the unit's ports follow, port 1 as element 1.
    // daliBusOf() counts on this order. Buses configured beyond DaliUnitPorts are left out.
    for (int port = 0; port < ports; ++port) {
        PlayedDaliBus unit;
        unit.name = QStringLiteral("port %1").arg(port + 1);
        // The shift is a multiple of the port number: port 1 adds 0x000101 and port 2 adds
        // 0x000202, while the own bus uses 0.
        fillDaliBus(unit.bus, m_options.unitBuses[std::size_t(port)], std::uint32_t(port + 1) * UnitRandomShift);
        unit.addresses = unit.bus.gearAddresses();
        m_daliBuses.push_back(std::move(unit));
    }
    // Hardware type in the low byte, number in the high byte. attachStations() clears the list
    // when a project is taken and puts this same entry back, so both places must build it alike.
    if (ports > 0)
        m_status.valueList.push_back(std::uint16_t(DaliUnitType | (DaliUnitNumber << 8)));
    m_rdmDevices = {rdmDevice(1, 1), rdmDevice(2, 1 + RdmFootprint)};
    // Before it logs anything of this run.
    if (!m_options.keepIn.isEmpty())
        restoreKeptLog();
}

PlayedController::~PlayedController()
{
    // The session's connections close as it goes, after this object's state.
    m_session.onConnected = nullptr;
    m_session.onDisconnected = nullptr;
    m_session.onEarlierClosed = nullptr;
}

// Creates the addressed ballasts in address order, then the new ones, which keep the default short
// address and random address of a Gear. Removal wins over the other changes because it skips the
// address. A ballast both replaced and moved takes its random address from the address it had
// before and its short address from the move.
void PlayedController::fillDaliBus(FakeDaliBus& bus, const DaliBusOptions& options, std::uint32_t randomShift)
{
    const DaliBusChanges& changes = options.changes;
    const auto listed = [](const std::vector<int>& addresses, int address) {
        return std::find(addresses.begin(), addresses.end(), address) != addresses.end();
    };
    for (int address = 0; address < std::clamp(options.addressedBallasts, 0, MaxBallasts); ++address) {
        if (listed(changes.removed, address))
            continue;
        FakeDaliBus::Gear ballast;
        ballast.shortAddress = address;
        // The mask keeps the sum within 24 bits, the width of a DALI random address.
        ballast.random = (AddressedRandomBase + std::uint32_t(address) * AddressedRandomStep + randomShift) & 0xFFFFFF;
        if (listed(changes.replaced, address))
            ballast.random =
                (ReplacementRandomBase + std::uint32_t(address) * ReplacementRandomStep + randomShift) & 0xFFFFFF;
        // Compared with the loop's address and not with the short address just given, so the moves
        // 3 to 5 and 5 to 3 swap two ballasts instead of chaining.
        for (const auto& [from, to] : changes.moved)
            if (from == address)
                ballast.shortAddress = to;
        // The value RANDOMISE is to give is the one held already, so an addressed ballast keeps
        // its random address through a readdressing. This has to follow the replacement above,
        // which may have changed it.
        ballast.randomise = ballast.random;
        bus.gear.push_back(ballast);
    }
    // Here randomise is set and random is not: a new ballast has yet to be given its number.
    for (int each = 0; each < std::clamp(options.newBallasts, 0, MaxBallasts); ++each) {
        FakeDaliBus::Gear ballast;
        ballast.randomise = (NewRandomBase + std::uint32_t(each) * NewRandomStep + randomShift) & 0xFFFFFF;
        bus.gear.push_back(ballast);
    }
}

PlayedController::PlayedDaliBus* PlayedController::daliBusOf(const InterfaceCommand& command, std::uint8_t line)
{
    if (command.routing.model == DaliUnitType && command.routing.number == DaliUnitNumber) {
        const std::size_t index = std::size_t(line) + 1;
        return line < DaliUnitPorts && index < m_daliBuses.size() ? &m_daliBuses[index] : nullptr;
    }
    return m_daliBuses.empty() ? nullptr : &m_daliBuses.front();
}

// The session has been listening since construction, so this first checks that it succeeded.
// Discovery comes next because its answer text names the session's port. On failure it returns
// false with a reason in error and leaves the later steps undone, so the timer that ends a silent
// live output runs after full success alone.
bool PlayedController::start(QString& error)
{
    if (!m_session.isListening()) {
        error = QStringLiteral("the session port could not be opened: %1").arg(m_session.listenError());
        return false;
    }
    const bool onInterface = !m_options.discoveryInterface.isNull();
    const std::uint32_t served = onInterface ? m_options.discoveryInterface.toIPv4Address()
                                             : QHostAddress(QHostAddress::LocalHost).toIPv4Address();
    if (!m_discovery.open(served) || !m_discovery.setAnswerText(recordText())) {
        error = onInterface ? QStringLiteral("the discovery group %1 could not be joined on %2 at port %3")
                                  .arg(m_options.discoveryGroup.toString(), m_options.discoveryInterface.toString())
                                  .arg(m_options.discoveryPort)
                            : QStringLiteral("the discovery port %1 could not be opened").arg(m_options.discoveryPort);
        return false;
    }
    // Queries from its own subnet are answered straight back, others on the
    // group (on loopback: at 127.0.0.1); through the host interface every
    // sender counts as local.
    if (onInterface)
        m_discovery.setLocalNetwork(served, prefixMask(m_options.discoveryPrefixLength));
    else if (m_options.throughHostInterface)
        m_discovery.setLocalNetwork(0, 0);
    else
        m_discovery.setLocalNetwork(served, LoopbackMask);
    // Made after open(), since the notifier watches the descriptor that open() provides.
    m_discoveryNotifier = std::make_unique<QSocketNotifier>(m_discovery.descriptor(), QSocketNotifier::Read);
    connect(m_discoveryNotifier.get(), &QSocketNotifier::activated, this, [this] {
        if (m_unplugged)
            return;
        // Just the first answered query is told; later ones are still answered, but a desktop that
        // keeps searching does not fill the log.
        if (m_discovery.serve() > 0 && !m_answeredDiscovery) {
            m_answeredDiscovery = true;
            event(QStringLiteral("discovery answered"));
        }
    });
    if (!m_panels.open(listenAddressOf(m_options), m_options.panelPort, error))
        return false;
    // The end of a silent live output is found by this timer, so it is noticed up to
    // OverrideCheckMs after the hold has run out.
    m_overrideTimer = new QTimer(this);
    connect(m_overrideTimer, &QTimer::timeout, this, &PlayedController::checkOverrides);
    m_overrideTimer->start(OverrideCheckMs);
    return true;
}

// The text a discovery query is answered with. It names the port the session really listens on,
// not the one asked for in the options, so it has to be built after the session is open.
QByteArray PlayedController::recordText() const
{
    const QString version = QStringLiteral("%1.%2.%3")
                                .arg(unsigned(m_options.firmware[0]))
                                .arg(unsigned(m_options.firmware[1]))
                                .arg(unsigned(m_options.firmware[2]));
    // On its interface it names its address and network as a site's
    // controller does; on loopback the loopback network.
    const bool onInterface = !m_options.discoveryInterface.isNull();
    const QString address =
        onInterface ? QStringLiteral(",(ipv4=%1)").arg(m_options.discoveryInterface.toString()) : QString();
    // The first arg call fills three markers at once; each later one fills the lowest marker left.
    // Port, subnet, address and capacity must therefore stay in this order. The address is an
    // empty string on loopback, and its leading comma goes with it.
    return QStringLiteral("(type=%1),(serial=%2),(version=%3),(port=%4),(subnet=%5)%6,(patchCapacity=%7),(web=0/0)")
        .arg(QLatin1String(ModelCode), m_options.serial, version)
        .arg(m_session.port())
        .arg(onInterface ? m_options.discoveryPrefixLength : int(RecordSubnet))
        .arg(address)
        .arg(m_options.patchCapacity)
        .toUtf8();
}

// The three groups are tried in turn, and the first that knows the type ends the search. A
// handler's type counts as known even when the handler then drops the message as unreadable, so
// the line below means an unknown type and not a malformed message.
void PlayedController::answer(const QByteArray& frame)
{
    const NetMessageView view(frame);
    if (view.isMessage() && !answerSession(view) && !answerRequest(view) && !answerTransfer(view))
        event(QStringLiteral("message of type %1 not answered").arg(view.type()));
}

bool PlayedController::answerSession(const NetMessageView& view)
{
    switch (static_cast<MessageType>(view.type())) {
    case MessageType::AUTH:
        takeAuth(view);
        return true;
    case MessageType::STATUS_REQUEST:
        answerStatus();
        return true;
    case MessageType::IDENTITY_REQUEST:
        answerIdentity();
        return true;
    case MessageType::LOG:
        takeLog(view);
        return true;
    case MessageType::LIVE_OUTPUT:
        takeLiveOutput(view);
        return true;
    default:
        return false;
    }
}

// Requests that change the controller end in an acknowledgement followed by a fresh status, so the
// desktop sees the new state without asking. Settings that cannot be read are acknowledged as
// refused and change nothing.
bool PlayedController::answerRequest(const NetMessageView& view)
{
    const auto type = static_cast<MessageType>(view.type());
    switch (type) {
    case MessageType::SET_CLOCK:
        takeClock(view);
        return true;
    case MessageType::USER_DATABASE_EDIT:
        takeUserEdit(view);
        return true;
    case MessageType::CONTROLLER_SETTINGS: {
        ControllerSettings settings;
        if (!readControllerSettings(view, settings)) {
            event(QStringLiteral("settings refused: the message is too short"));
            acknowledge(type, RequestRefused);
            return true;
        }
        event(m_settings.take(settings));
        // The exchange empties the option, so the serial number changes once, at the first
        // settings taken. The identity with the new number goes out before the acknowledgement.
        if (!m_options.settingsAnsweredAs.isEmpty()) {
            m_options.serial = std::exchange(m_options.settingsAnsweredAs, QString());
            event(QStringLiteral("settings answered as controller %1").arg(m_options.serial));
            sendIdentity();
        }
        acknowledge(type);
        sendStatus();
        return true;
    }
    case MessageType::CLOUD_DEVICE_KEY:
        event(QStringLiteral("remote site key taken"));
        acknowledge(type);
        return true;
    case MessageType::FORMAT_STORAGE:
        // The project's bytes, its identity, the overrides and the attached stations go together.
        // All four are dropped before the status is sent, because sendStatus() reports from them.
        m_project.clear();
        m_projectUuid = QUuid();
        loseOverrides();
        attachStations({});
        event(QStringLiteral("storage formatted"));
        acknowledge(type);
        sendStatus();
        return true;
    case MessageType::RESOURCE_LIST_REQUEST: {
        NetMessage list;
        buildResourceList(list, nullptr, 0, false);
        send(list);
        return true;
    }
    case MessageType::INTERFACE_COMMAND:
        takeDali(view);
        return true;
    case MessageType::RDM:
        takeRdm(view);
        return true;
    default:
        return false;
    }
}

bool PlayedController::answerTransfer(const NetMessageView& view)
{
    switch (static_cast<MessageType>(view.type())) {
    case MessageType::TRANSFER_FIRST_CHUNK:
    case MessageType::TRANSFER_CHUNK:
        takeChunk(view);
        return true;
    // The desktop's own cancellation, which gets no acknowledgement. The line is told before the
    // bytes are cleared, since it reports their count.
    case MessageType::TRANSFER_ABORT:
        if (m_receiving)
            event(QStringLiteral("upload cancelled after %1 bytes").arg(m_transfer.size()));
        m_receiving = false;
        m_transfer.clear();
        return true;
    // With no project held this is an empty file, which sendFile() sends as one empty first chunk.
    case MessageType::PROJECT_DOWNLOAD_REQUEST:
        event(QStringLiteral("project download: %1 bytes sent").arg(m_project.size()));
        sendFile(m_project);
        return true;
    case MessageType::OVERRIDE_DATABASE_DOWNLOAD_REQUEST:
        sendOverrideDatabase();
        return true;
    default:
        return false;
    }
}

// Two kinds are handled and others are passed over. Initialising with a user name replaces the
// whole account list with that one user; an empty name leaves the accounts as they are, yet the
// controller counts as initialised either way.
void PlayedController::takeAuth(const NetMessageView& view)
{
    const std::uint8_t kind = readAuthKind(view);
    if (kind == static_cast<std::uint8_t>(AuthKind::Login)) {
        takeLogin(view);
    } else if (kind == static_cast<std::uint8_t>(AuthKind::Initialise)) {
        const QString user = readCredentialUserName(view);
        if (!user.isEmpty())
            m_status.users = {{user, std::uint32_t(GrantedGroups.toInt())}};
        m_initialised = true;
        event(user.isEmpty() ? QStringLiteral("security initialised: none")
                             : QStringLiteral("security initialised for %1").arg(user));
        acknowledge(MessageType::AUTH);
        sendStatus();
    }
}

// An empty configured password grants any login. Otherwise the user name has to match, and the
// digest sent must equal the one worked out from the password and the session key given in the
// greeting. A refusal is answered too, with a result that grants no groups.
void PlayedController::takeLogin(const NetMessageView& view)
{
    const QString user = readCredentialUserName(view);
    LoginDigest answer{};
    bool granted = m_options.password.isEmpty();
    if (!granted && user == m_options.userName && readCredentialDigest(view, answer)) {
        granted = answer == loginAnswerForPassword(LoginConstants::standard(), m_options.password, m_sessionKey);
    }
    // Wiped as soon as it has been compared, on the refused path as well; an answer that was never
    // read is still the zeroed one.
    wipeDigest(answer);
    NetMessage result;
    buildAuthLoginResult(result, granted ? GrantedGroups : SecurityGroups());
    send(result);
    event(granted ? QStringLiteral("logged in as %1").arg(user) : QStringLiteral("login refused for %1").arg(user));
}

// Keeps the set time as m_clockShift, the seconds to add to this computer's clock; the computer's
// own clock is not touched. sendStatus(), siteTime() and logLine() add the same shift. An invalid
// date is acknowledged as refused and leaves the shift as it was.
void PlayedController::takeClock(const NetMessageView& view)
{
    const DateTime clock = readSetClock(view);
    if (!clock.isValid()) {
        acknowledge(MessageType::SET_CLOCK, RequestRefused);
        return;
    }
    // The record is the controller's wall time: its offset from UTC applies.
    const QDateTime wall = clock.toQDateTime();
    // The wall time is read as if it were UTC and the site's offset is then taken off: 14:00 at an
    // offset of 120 minutes becomes 12:00 UTC. If the computer's clock says 11:59:30 UTC then, the
    // shift is 30 seconds.
    const std::int64_t utc = QDateTime(wall.date(), wall.time(), QTimeZone::utc()).toSecsSinceEpoch()
                             - std::int64_t(m_siteClock.offsetMinutesAt(QDateTime::currentDateTimeUtc())) * 60;
    m_clockShift = utc - QDateTime::currentSecsSinceEpoch();
    // Logged after the shift has changed, so this record already carries the new time.
    event(QStringLiteral("clock set to %1").arg(wall.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    acknowledge(MessageType::SET_CLOCK);
    sendStatus();
}

void PlayedController::takeUserEdit(const NetMessageView& view)
{
    UserEdit edit;
    if (!readUserEdit(view, edit))
        return;
    // Full means that the edit would need a new entry: adding a name already listed overwrites its
    // groups and is allowed at the limit.
    const bool full = m_status.users.size() >= MaxUsers && !m_status.users.count(edit.userName);
    if (edit.kind == UserEditKind::Add && full) {
        event(QStringLiteral("account %1 refused: %2 accounts held").arg(edit.userName).arg(MaxUsers));
        acknowledge(MessageType::USER_DATABASE_EDIT, RequestRefused);
        return;
    }
    switch (edit.kind) {
    case UserEditKind::Add:
        m_status.users[edit.userName] = edit.groups ? std::uint32_t(edit.groups->toInt()) : 0;
        break;
    case UserEditKind::Delete:
        m_status.users.erase(edit.userName);
        break;
    case UserEditKind::Change: {
        // Changing a user who is not listed alters nothing, but is acknowledged like any other
        // edit.
        const auto found = m_status.users.find(edit.userName);
        if (found == m_status.users.end())
            break;
        // The groups are read before the erase, which makes the iterator invalid. An edit without
        // groups keeps those the user had.
        std::uint32_t groups = edit.groups ? std::uint32_t(edit.groups->toInt()) : found->second;
        m_status.users.erase(found);
        // An edit without a new name puts the user back under the old one. A new name that is
        // already listed takes over that account's entry.
        m_status.users[edit.newName.value_or(edit.userName)] = groups;
        break;
    }
    case UserEditKind::GuestPermissions:
        m_status.guestGroups = edit.groups ? std::uint32_t(edit.groups->toInt()) : 0;
        break;
    }
    event(QStringLiteral("accounts changed: %1 users").arg(m_status.users.size()));
    acknowledge(MessageType::USER_DATABASE_EDIT);
    sendStatus();
}

// Takes one piece of an upload. The first chunk announces the whole size in sizeOrOffset, while
// later ones carry their offset there. m_receiving says that an upload runs, m_stalled that it has
// stopped being read, and m_transfer holds the bytes so far. A refusal ends the upload, and chunks
// that still arrive after it are dropped without an answer.
void PlayedController::takeChunk(const NetMessageView& view)
{
    TransferChunk chunk;
    if (!readTransferChunk(view, chunk))
        return;
    if (chunk.first) {
        const bool known =
            chunk.kind == std::uint8_t(TransferKind::Project) || chunk.kind == std::uint8_t(TransferKind::Firmware);
        // A first chunk starts afresh whatever came before it: bytes of an unfinished upload are
        // discarded without a line.
        m_receiving = false;
        m_stalled = false;
        m_transfer.clear();
        m_transferKind = chunk.kind;
        // The announced size is checked before any byte is held, so a size of MaxHeldTransfer is
        // the largest that starts.
        if (!known || chunk.sizeOrOffset > MaxHeldTransfer) {
            refuseTransfer(QStringLiteral("%1 bytes of kind %2 announced").arg(chunk.sizeOrOffset).arg(chunk.kind));
            return;
        }
        m_receiving = true;
        m_announced = chunk.sizeOrOffset;
        event(QStringLiteral("upload started: %1 bytes announced").arg(m_announced));
        // It reads m_transferKind and m_announced, so both have to be set by now.
        beginKeptUpload();
        // m_receiving must be true already: the drop goes through cutTransfer(), which tells and
        // records an incomplete upload when one is running and otherwise does nothing.
        if (dropAt(
                DropPoint::Upload,
                QStringLiteral("an upload, none of its %1 bytes taken; the project held is kept").arg(m_announced))) {
            m_receiving = false;
            return;
        }
    } else if (m_receiving && m_stalled) {
        // Busy with its storage, it reads no further: what arrives now is
        // not received, and its record says so.
        return;
    } else if (!m_receiving || chunk.kind != m_transferKind || chunk.sizeOrOffset != std::uint64_t(m_transfer.size())) {
        if (m_receiving)
            refuseTransfer(QStringLiteral("a chunk out of order"));
        return;
    }
    // The held bytes cannot exceed the announced size, because this test stops them first, so the
    // unsigned subtraction does not wrap. With 900 of 1000 bytes held, a chunk of 101 is refused.
    if (chunk.dataSize > m_announced - std::uint64_t(m_transfer.size())) {
        refuseTransfer(QStringLiteral("more bytes than announced"));
        return;
    }
    m_transfer.append(reinterpret_cast<const char*>(chunk.data), qsizetype(chunk.dataSize));
    keepUploadBytes(chunk.data, chunk.dataSize);
    // Reached or passed, since chunks rarely end at the exact byte. Clearing the option makes the
    // stall happen once. The chunk that reaches the mark is kept but not acknowledged, so the
    // desktop is left waiting.
    if (m_options.stallUploadAt != 0 && m_transferKind == std::uint8_t(TransferKind::Project)
        && std::uint64_t(m_transfer.size()) >= m_options.stallUploadAt) {
        m_options.stallUploadAt = 0;
        m_stalled = true;
        event(QStringLiteral("upload stalled at %1 of %2 bytes").arg(m_transfer.size()).arg(m_announced));
        return;
    }
    // The acknowledgement names the total taken so far, not the size of this chunk: two chunks of
    // 400 bytes are acknowledged with 400 and then 800.
    NetMessage ack;
    buildTransferAck(ack, m_transferKind, std::uint64_t(m_transfer.size()));
    send(ack);
    // The last acknowledgement goes out before the project is read. An upload announced with 0
    // bytes ends here on its first chunk.
    if (std::uint64_t(m_transfer.size()) == m_announced)
        finishTransfer();
}

// Firmware is counted and discarded, and the running project stays. For a project the order
// matters: the overrides belong to the project held before and go first, takeProject() then sets
// the bytes and the identity, and keepProject() and sendStatus() use what it set.
void PlayedController::finishTransfer()
{
    m_receiving = false;
    if (m_transferKind == std::uint8_t(TransferKind::Firmware)) {
        event(QStringLiteral("firmware received: %1 bytes").arg(m_transfer.size()));
        m_transfer.clear();
        return;
    }
    // The bytes leave m_transfer before anything is done with them. The assignment after it gives
    // the member a known empty value again, since a moved-from one should not be relied on.
    const QByteArray received = std::move(m_transfer);
    m_transfer = QByteArray();
    event(QStringLiteral("upload received: %1 bytes").arg(received.size()));
    if (m_overridesHeld)
        event(QStringLiteral("overrides of the project held before lost"));
    loseOverrides();
    const int frameArrays = takeProject(received);
    keepProject();
    keepRecord(QStringLiteral("last upload complete: %1 bytes received").arg(received.size()));
    endKeptUpload();
    sendStatus();
    // The last line of a received project, printed after every other line
    // about it: a reader that waits for it has all of them.
    event(QStringLiteral("upload read: %1 frame arrays").arg(frameArrays));
}

// Ends an upload that its session did not finish. With none running it does nothing, so several
// callers in a row, such as dropSession() and then the disconnect callback, tell the upload once.
// Firmware is dropped without a line, and the project already running is not touched.
void PlayedController::cutTransfer(const QString& why)
{
    if (!m_receiving)
        return;
    m_receiving = false;
    m_stalled = false;
    const qsizetype received = m_transfer.size();
    m_transfer.clear();
    if (m_transferKind != std::uint8_t(TransferKind::Project))
        return;
    const QString line = QStringLiteral("upload incomplete: %1 of %2 bytes received; still running %3")
                             .arg(received)
                             .arg(m_announced)
                             .arg(runningText());
    // The reason is told but not kept: the record for a restart holds the line without it.
    event(QStringLiteral("%1 (%2)").arg(line, why));
    keepRecord(QStringLiteral("last ") + line);
    endKeptUpload();
}

QString PlayedController::runningText() const
{
    return m_projectUuid.isNull() ? QStringLiteral("no project")
                                  : QStringLiteral("project %1").arg(m_projectUuid.toString(QUuid::WithoutBraces));
}

// QSaveFile writes to a temporary file and puts it in place on commit, so a stop in the middle
// leaves the earlier project whole. Without a keepIn folder nothing is written.
void PlayedController::keepProject()
{
    if (m_options.keepIn.isEmpty())
        return;
    QSaveFile file(QDir(m_options.keepIn).filePath(QStringLiteral("project")));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(m_project);
        file.commit();
    }
}

// One line, replaced as a whole; restoreKept() reads it back after a restart.
void PlayedController::keepRecord(const QString& line)
{
    if (m_options.keepIn.isEmpty())
        return;
    QSaveFile record(QDir(m_options.keepIn).filePath(QStringLiteral("last-upload")));
    if (record.open(QIODevice::WriteOnly)) {
        record.write(line.toUtf8());
        record.commit();
    }
}

// Leaves two files for as long as a project upload runs: one with the announced size and one with
// the bytes taken. Their presence at the next start is what shows that the upload was cut off by a
// stop.
void PlayedController::beginKeptUpload()
{
    if (m_options.keepIn.isEmpty() || m_transferKind != std::uint8_t(TransferKind::Project))
        return;
    const QDir folder(m_options.keepIn);
    // The announced size first: what a restart reads to say how far it came.
    QSaveFile started(folder.filePath(QLatin1String(UploadStartedFile)));
    if (started.open(QIODevice::WriteOnly)) {
        started.write(QByteArray::number(qulonglong(m_announced)));
        started.commit();
    }
    m_uploadBytes = std::make_unique<QFile>(folder.filePath(QLatin1String(UploadBytesFile)));
    // Without the file m_uploadBytes is null, and keepUploadBytes() then does nothing; the upload
    // itself goes on.
    if (!m_uploadBytes->open(QIODevice::WriteOnly | QIODevice::Truncate))
        m_uploadBytes.reset();
}

// Called for firmware chunks as well, which it passes over: the kept files are for projects.
void PlayedController::keepUploadBytes(const std::uint8_t* data, std::uint64_t size)
{
    if (!m_uploadBytes || m_transferKind != std::uint8_t(TransferKind::Project))
        return;
    // Written through at once, as a controller writes an upload to its
    // storage: a kill leaves every byte taken in the file.
    m_uploadBytes->write(reinterpret_cast<const char*>(data), qint64(size));
    m_uploadBytes->flush();
}

void PlayedController::endKeptUpload()
{
    if (m_options.keepIn.isEmpty())
        return;
    // Closes the bytes file before it is removed. Both removals are harmless when the files do not
    // exist, as after a restart with nothing left over.
    m_uploadBytes.reset();
    const QDir folder(m_options.keepIn);
    QFile::remove(folder.filePath(QLatin1String(UploadStartedFile)));
    QFile::remove(folder.filePath(QLatin1String(UploadBytesFile)));
}

// Turns the leftovers of an upload into the ordinary last-upload line and removes them, so the
// same stop is not told again at the restart after. It has to run after the kept project is taken,
// because the line names what is running.
void PlayedController::restoreKeptUpload()
{
    const QDir folder(m_options.keepIn);
    QFile started(folder.filePath(QLatin1String(UploadStartedFile)));
    if (!started.open(QIODevice::ReadOnly))
        return;
    // An upload begun and never ended: the controller was stopped without a
    // word (killed, its power cut). The bytes it took are in its storage.
    constexpr qint64 MaxNumber = 32;
    bool ok = false;
    const std::uint64_t announced = started.read(MaxNumber).trimmed().toULongLong(&ok);
    started.close();
    // A missing bytes file counts as 0 bytes. If the started file says 5000 and the bytes file
    // holds 1200, the line reads 1200 of 5000.
    const std::uint64_t taken = std::uint64_t(QFileInfo(folder.filePath(QLatin1String(UploadBytesFile))).size());
    const QString line = ok ? QStringLiteral("last upload incomplete: %1 of %2 bytes received; still running %3 (the "
                                             "controller stopped during it)")
                                  .arg(std::min(taken, announced))
                                  .arg(announced)
                                  .arg(runningText())
                            : QStringLiteral("last upload incomplete: its record is unreadable; still running %1 (the "
                                             "controller stopped during it)")
                                  .arg(runningText());
    keepRecord(line);
    endKeptUpload();
}

// Brings back the project and then the fate of the last upload. The constructor restores just the
// log, so this call is a step of its own. A missing file is passed over.
void PlayedController::restoreKept()
{
    if (m_options.keepIn.isEmpty())
        return;
    const QDir folder(m_options.keepIn);
    QFile project(folder.filePath(QStringLiteral("project")));
    if (project.open(QIODevice::ReadOnly)) {
        // One byte more than the limit is asked for: that tells a file of exactly the limit, which
        // is taken, from a longer one, which is not.
        const QByteArray bytes = project.read(qint64(MaxHeldTransfer) + 1);
        if (std::uint64_t(bytes.size()) <= MaxHeldTransfer)
            takeProject(bytes);
    }
    // Before the record is read, since an upload that was cut off replaces that record.
    restoreKeptUpload();
    QFile record(folder.filePath(QStringLiteral("last-upload")));
    // A record is one short line; more is not ours.
    constexpr qint64 MaxRecord = 512;
    if (record.open(QIODevice::ReadOnly))
        event(QStringLiteral("kept from before the restart: %1; running %2")
                  .arg(QString::fromUtf8(record.read(MaxRecord)), runningText()));
}

// An orderly stop: the upload's end is recorded with its reason told, unlike a kill, which
// restoreKeptUpload() has to work out from the leftover files.
void PlayedController::shutDown()
{
    cutTransfer(QStringLiteral("the controller stopped"));
    m_integrations.stop();
}

bool PlayedController::recallScene(std::uint32_t number, QString& error)
{
    if (m_projectUuid.isNull()) {
        error = QStringLiteral("it runs no project");
        return false;
    }
    return m_integrations.recallScene(number, QStringLiteral("on site"), error);
}

// The shift is held in seconds and the clock in milliseconds, hence the factor of 1000: a shift of
// 30 adds 30000. The site's offset is looked up for the computer's own time, before the shift.
PlayedPanels::SiteTime PlayedController::siteTime() const
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return {now.toMSecsSinceEpoch() + m_clockShift * 1000, m_siteClock.offsetMinutesAt(now)};
}

// Starts with a project from a file instead of an upload. The return says whether its identity
// could be read; a file that is too large is not taken at all. Configured overrides or a
// configured damage count as held when the project has an identity, since overrides belong to a
// project.
bool PlayedController::holdProject(const QByteArray& file)
{
    if (std::uint64_t(file.size()) > MaxHeldTransfer)
        return false;
    takeProject(ReceivedProject::uploadedPartOf(file));
    m_overridesHeld = (m_options.holdsOverrides || !m_fixtureOverrides.isEmpty()
                       || m_fixtureOverrides.damage() != PlayedOverrides::Damage::None)
                      && !m_projectUuid.isNull();
    keepProject();
    return !m_projectUuid.isNull();
}

// Its touch panels take the stations of the project it runs, as the panels
// of a site do once the project reaches their controller; its status reports
// them as attached devices (hardware type and number, one 16-bit value each).
void PlayedController::attachStations(const std::vector<ReceivedProject::Station>& stations)
{
    // The DALI unit stays joined whatever project runs.
    m_status.valueList.clear();
    if (m_daliBuses.size() > 1)
        m_status.valueList.push_back(std::uint16_t(DaliUnitType | (DaliUnitNumber << 8)));
    QStringList names;
    for (const ReceivedProject::Station& station : stations) {
        // The DALI unit's entry, when there is one, takes one of the places, so fewer stations fit
        // beside it. Those beyond the limit are neither reported nor named.
        if (m_status.valueList.size() >= ControllerStatus::MaxValues)
            break;
        // A station of hardware type 0x05 and number 3 is reported as 0x0305.
        m_status.valueList.push_back(std::uint16_t(station.hardwareType | (std::uint16_t(station.number) << 8)));
        names.append(QStringLiteral("%1 %2")
                         .arg(ControllerModels::modelName(station.hardwareType, 0, true))
                         .arg(station.number));
    }
    if (!names.isEmpty())
        event(QStringLiteral("touch stations attached: %1").arg(names.join(QStringLiteral(", "))));
}

// Marks overrides as held without recording a fixture; that is all the status bit needs. The
// desktop hears of it at once if it is connected, and otherwise with the next status.
bool PlayedController::makeOverride(QString& error)
{
    if (m_projectUuid.isNull()) {
        error = QStringLiteral("it runs no project to override");
        return false;
    }
    m_overridesHeld = true;
    event(QStringLiteral("overrides held for project %1").arg(m_projectUuid.toString(QUuid::WithoutBraces)));
    if (m_session.connected())
        sendStatus();
    return true;
}

// The text, the running project and the override itself are checked in turn, and nothing is marked
// as held until all three pass. makeOverride() then sets the mark and sends the status.
bool PlayedController::recordOverride(const QString& text, QString& error)
{
    const auto recorded = PlayedOverrides::parse(text, error);
    if (!recorded)
        return false;
    if (m_projectUuid.isNull()) {
        error = QStringLiteral("it runs no project to override");
        return false;
    }
    if (!m_fixtureOverrides.record(*recorded, error))
        return false;
    event(QStringLiteral("override recorded for %1").arg(m_fixtureOverrides.describe(*recorded)));
    return makeOverride(error);
}

// The mark and the recorded fixtures go together; one left behind would show in the next status or
// download.
void PlayedController::loseOverrides()
{
    m_overridesHeld = false;
    m_fixtureOverrides.clear();
}

// Three outcomes: nothing held or nothing to put in a database sends an empty file, a configured
// damage sends a damaged one, and otherwise the recorded fixtures go out. A damage counts even
// when no fixture is recorded. The events tell the first case apart, as the file is empty in both
// of its forms.
void PlayedController::sendOverrideDatabase()
{
    const bool damaged = m_fixtureOverrides.damage() != PlayedOverrides::Damage::None;
    if (!m_overridesHeld || (m_fixtureOverrides.isEmpty() && !damaged)) {
        // Overrides of other kinds are not played: their database is not
        // kept, and the file is empty.
        event(m_overridesHeld ? QStringLiteral("override download: none sent (no override database kept)")
                              : QStringLiteral("override download: none held"));
        sendFile(QByteArray());
        return;
    }
    // Built on request from the project now held, not kept ready.
    const QByteArray file = m_fixtureOverrides.databaseFile(m_project);
    if (damaged)
        event(QStringLiteral("override download: a damaged database sent (%1, %2 bytes)")
                  .arg(m_fixtureOverrides.damage() == PlayedOverrides::Damage::CutShort
                           ? QStringLiteral("cut short")
                           : QStringLiteral("not an archive"))
                  .arg(file.size()));
    else
        event(QStringLiteral("override download: %1 fixtures sent (%2 bytes)")
                  .arg(m_fixtureOverrides.fixtureCount())
                  .arg(file.size()));
    sendFile(file);
}

// Makes a file the running project and returns how many frame arrays it holds. A file without a
// readable identity still replaces the bytes held, but it counts as no project: the status reports
// none, and the integrations and panels are stopped.
int PlayedController::takeProject(const QByteArray& file)
{
    m_project = file;
    m_projectUuid = ReceivedProject::projectUuidOf(m_project);
    // The session's live output overrides follow the project's identity as well, so they are told
    // before anything else looks at the new project.
    m_session.overrides.setProject(m_projectUuid);
    const QStringList frameArrays = ReceivedProject::frameArraysOf(m_project);
    for (const QString& frames : frameArrays)
        event(QStringLiteral("frame array received: %1").arg(frames));
    // An unreadable project gives an empty database, so the call below detaches the stations of
    // the project before.
    const ReceivedProject::Database database =
        m_projectUuid.isNull() ? ReceivedProject::Database() : ReceivedProject::databaseOf(m_project);
    attachStations(database.stations);
    if (!m_projectUuid.isNull())
        event(m_siteClock.take(database.location));
    if (database.kinetSync)
        event(*database.kinetSync ? QStringLiteral("KiNET output synchronised")
                                  : QStringLiteral("KiNET output not synchronised"));
    event(m_projectUuid.isNull() ? QStringLiteral("the project's identity could not be read")
                                 : QStringLiteral("runs project %1").arg(m_projectUuid.toString(QUuid::WithoutBraces)));
    if (m_projectUuid.isNull()) {
        m_integrations.stop();
        m_panels.stop();
    } else {
        m_integrations.run(m_project);
        m_panels.run(m_project, m_projectUuid);
    }
    return int(frameArrays.size());
}

// The acknowledgement carries a failure code where a byte count would stand. With m_receiving
// false, further chunks of the refused upload are ignored until a new first chunk arrives.
void PlayedController::refuseTransfer(const QString& why)
{
    m_receiving = false;
    m_transfer.clear();
    NetMessage ack;
    buildTransferAck(ack, m_transferKind, TransferFailed);
    send(ack);
    event(QStringLiteral("upload refused: %1").arg(why));
}

// Sends a file in pieces of at most MaxTransferChunkData bytes. The first announces the whole size
// and the others give their offset. A file two and a half pieces long goes as chunks at 0, 1 and 2
// piece lengths, then an empty chunk whose offset is the file's size. No acknowledgement is waited
// for between them.
void PlayedController::sendFile(const QByteArray& file)
{
    const auto kind = std::uint8_t(TransferKind::Project);
    qsizetype at = 0;
    // The test stands at the end so that an empty file still sends its first chunk, which tells
    // the desktop that the size is 0.
    do {
        const QByteArray slice = file.mid(at, qsizetype(MaxTransferChunkData));
        NetMessage chunk;
        if (at == 0)
            buildTransferFirstChunk(chunk, kind, std::uint64_t(file.size()), slice.constData(),
                                    std::size_t(slice.size()));
        else
            buildTransferChunk(chunk, kind, std::uint64_t(at), slice.constData(), std::size_t(slice.size()));
        send(chunk);
        at += slice.size();
    } while (at < file.size());
    if (file.isEmpty())
        return; // the first chunk, empty, was the whole file
    NetMessage end;
    buildTransferChunk(end, kind, std::uint64_t(file.size()), nullptr, 0);
    send(end);
}

void PlayedController::takeLog(const NetMessageView& view)
{
    switch (static_cast<LogKind>(readLogKind(view))) {
    case LogKind::Start:
        // The kept log goes out before this event is logged. The other way round, the line would
        // be sent live and then once more among the kept records.
        m_followingLog = true;
        sendKeptLog();
        event(QStringLiteral("log followed"));
        break;
    case LogKind::Stop:
        // Logged while the log is still followed, so the desktop receives this line as its last.
        event(QStringLiteral("log no longer followed"));
        m_followingLog = false;
        break;
    case LogKind::Clear:
        m_log.clear();
        m_logBytes = 0;
        // The file is closed before it is removed. The event after it then opens a new file and is
        // the first record of the cleared log.
        if (!m_options.keepIn.isEmpty()) {
            m_logFile.reset();
            QFile::remove(QDir(m_options.keepIn).filePath(QLatin1String(LogFile)));
        }
        event(QStringLiteral("log cleared"));
        break;
    default:
        break;
    }
}

// A message with a record carries levels or a release; one without a record is the desktop's end
// of live output. A record passes acceptRecord() first, and a refused one changes nothing and does
// not switch live output on. The telling steps come before m_liveOutput is set, because a first
// record is recognised by that flag still being false.
void PlayedController::takeLiveOutput(const NetMessageView& view)
{
    const std::uint8_t* frame = readLiveOutputRecord(view);
    const bool record = frame != nullptr;
    bool heldBefore = false;
    if (frame && !acceptRecord(frame, heldBefore))
        return;
    if (frame && m_options.tellRecordGapsMs > 0)
        tellRecordGap(frame, heldBefore);
    // Every accepted record goes to the wire output when there is one, releases included.
    if (frame && m_wire)
        m_wire->put(frame, [this](const QString& line) { event(line); });
    // A live output begun anew tells its first record's levels, whatever
    // the last record of the one before told.
    if (frame && !m_liveOutput)
        m_toldLevels.clear();
    if (frame && m_options.tellLevels)
        tellLevels(frame);
    if (record && !m_liveOutput) {
        m_liveOutput = true;
        event(QStringLiteral("live output on"));
        // After a drop there is no session left to send a status to, so live output just counts as
        // off again.
        if (dropAt(DropPoint::LiveOutput, QStringLiteral("live output")))
            m_liveOutput = false;
        else
            sendStatus(); // its status reports that its outputs follow the desktop
    } else if (!record && m_liveOutput) {
        // The desktop's end, told apart from the time-out of a desktop that
        // fell silent.
        m_liveOutput = false;
        m_lastRecordMs = -1;
        m_toldHeld.clear();
        event(QStringLiteral("live output off: ended by the program"));
        sendStatus();
    }
}

namespace {

// A record's universe in words: KiNET by its port and its supply's address,
// the other kinds by their universe field.
QString universeWords(const std::uint8_t* record)
{
    const auto kind = std::uint16_t(record[LiveOutputFrame::KindOffset] << 8 | record[LiveOutputFrame::KindOffset + 1]);
    if (kind == std::uint16_t(OutputProtocol::Kinet)) {
        const std::uint32_t address = std::uint32_t(record[71]) << 24 | std::uint32_t(record[72]) << 16
                                      | std::uint32_t(record[73]) << 8 | record[74];
        // The port is held from 0 and told from 1: a byte of 2 reads as port 3.
        return QStringLiteral("KiNET port %1 of %2").arg(record[68] + 1).arg(QHostAddress(address).toString());
    }
    return QStringLiteral("kind %1 universe %2")
        .arg(kind)
        .arg(record[LiveOutputFrame::HeaderOffset] << 8 | record[LiveOutputFrame::HeaderOffset + 1]);
}

} // namespace

// A record names a kind of output this controller has and, releasing, a
// universe the desktop holds: any other is a fault of the desktop, refused
// in words (its overrides never held it). The universes held are followed
// whatever is told of them: by a record's kind and address fields, with when
// their last record came, until released, out of their hold or live output
// ends.
bool PlayedController::acceptRecord(const std::uint8_t* record, bool& heldBefore)
{
    const auto kind = std::uint16_t(record[LiveOutputFrame::KindOffset] << 8 | record[LiveOutputFrame::KindOffset + 1]);
    if (!LiveOutputOverrides::isOutputKind(kind)) {
        event(QStringLiteral("live output record refused: kind %1 is no output kind").arg(kind));
        return false;
    }
    // The session's clock is the time base for all of the hold bookkeeping here, in
    // tellRecordGap() and in checkOverrides(); a time from another clock could not be compared
    // with it.
    const std::int64_t now = m_session.clock.elapsed();
    const QByteArray universe = LiveOutputOverrides::universeKey(record);
    const auto held = m_toldHeld.find(universe);
    // The age is tested here too, because the timer that removes old entries runs at intervals: an
    // entry past its hold may still be in the map and must not count. The answer is passed out for
    // tellRecordGap(), which runs after the map has changed.
    heldBefore = held != m_toldHeld.end() && now - held->second <= LiveOutputOverrides::HoldMs;
    const std::uint8_t* mask = record + LiveOutputFrame::MaskOffset;
    // A mask without a single bit set overrides no channel, and that is how a record releases its
    // universe.
    if (std::all_of(mask, mask + LiveOutputFrame::MaskBytes, [](std::uint8_t bits) { return bits == 0; })) {
        if (!heldBefore) {
            event(QStringLiteral("live output record refused: releases %1, which it does not hold")
                      .arg(universeWords(record)));
            return false;
        }
        // heldBefore being true means the iterator points at an entry, so the erase is valid.
        m_toldHeld.erase(held);
        return true;
    }
    // A new record renews the hold. When MaxToldUniverses are followed already, a further universe
    // is not added, though its record is still accepted.
    if (held != m_toldHeld.end())
        held->second = now;
    else if (m_toldHeld.size() < MaxToldUniverses)
        m_toldHeld.emplace(universe, now);
    return true;
}

// The wait since the last record, told when it was longer than asked (also
// across the hold's time-out); the first record of a live output the program
// started starts the count. A universe is told when a record first holds it
// and when one releases it.
void PlayedController::tellRecordGap(const std::uint8_t* record, bool heldBefore)
{
    const std::int64_t now = m_session.clock.elapsed();
    // A value of -1 means no record yet, so there is nothing to measure from. With 100 ms asked
    // for, records at 500 and 650 tell a gap of 150 ms, while records at 500 and 600 tell none.
    if (m_lastRecordMs >= 0 && now - m_lastRecordMs > m_options.tellRecordGapsMs)
        event(QStringLiteral("live output record gap: %1 ms").arg(now - m_lastRecordMs));
    m_lastRecordMs = now;
    const std::uint8_t* mask = record + LiveOutputFrame::MaskOffset;
    if (!std::all_of(mask, mask + LiveOutputFrame::MaskBytes, [](std::uint8_t bits) { return bits == 0; })) {
        if (!heldBefore)
            event(QStringLiteral("live output record holds %1").arg(universeWords(record)));
        return;
    }
    event(QStringLiteral("live output record releases %1").arg(universeWords(record)));
    // The release taken already (the session's overrides take each message
    // first): with none left, this controller plays its own project again.
    if (m_liveOutput && m_session.overrides.heldCount(now) == 0)
        event(QStringLiteral("live output holds no universe of the desktop"));
}

// A record's channels from the first to the last lit, told when they differ
// from those last told of its universe; kinds without levels (DALI) are not.
void PlayedController::tellLevels(const std::uint8_t* record)
{
    const std::uint16_t kind =
        std::uint16_t(record[LiveOutputFrame::KindOffset] << 8 | record[LiveOutputFrame::KindOffset + 1]);
    const bool kinet = kind == std::uint16_t(OutputProtocol::Kinet);
    if (!kinet && kind != std::uint16_t(OutputProtocol::Dmx) && kind != std::uint16_t(OutputProtocol::ArtNet)
        && kind != std::uint16_t(OutputProtocol::Sacn))
        return;
    const std::uint16_t field =
        kinet ? record[68]
              : std::uint16_t(record[LiveOutputFrame::HeaderOffset] << 8 | record[LiveOutputFrame::HeaderOffset + 1]);
    const std::uint8_t* values = record + (kinet ? LiveOutputFrame::KinetValuesOffset : LiveOutputFrame::ValuesOffset);
    // Zeros at the end are cut off: 10 0 20 0 0 is told as 10 0 20. A universe that is dark
    // throughout becomes an empty list, which still differs from one never told.
    int count = LiveOutputFrame::ValueCount;
    while (count > 0 && values[count - 1] == 0)
        --count;
    const QByteArray levels(reinterpret_cast<const char*>(values), count);
    // The kind fills the upper 16 bits and the field the lower, so universe 1 of Art-Net and
    // universe 1 of sACN are remembered apart.
    const std::uint32_t universe = std::uint32_t(kind) << 16 | field;
    const auto told = m_toldLevels.find(universe);
    if (told != m_toldLevels.end() && told->second == levels)
        return;
    // At the limit no further universe is told, while those already in the map still tell their
    // changes.
    if (told == m_toldLevels.end() && m_toldLevels.size() >= MaxToldUniverses)
        return;
    m_toldLevels[universe] = levels;
    QStringList numbers;
    for (const char value : levels)
        numbers << QString::number(std::uint8_t(value));
    event(QStringLiteral("levels of kind %1 universe %2: %3").arg(kind).arg(field).arg(numbers.join(QLatin1Char(' '))));
}

// A desktop that falls silent leaves no universe overridden: once no record
// held, live output is over.
void PlayedController::checkOverrides()
{
    const std::int64_t now = m_session.clock.elapsed();
    m_session.overrides.expire(now);
    // The same limit as in acceptRecord(): an entry exactly HoldMs old still counts as held, and
    // an older one goes.
    std::erase_if(m_toldHeld, [&](const auto& told) { return now - told.second > LiveOutputOverrides::HoldMs; });
    // m_lastRecordMs is left alone, unlike when the session closes or the desktop ends live
    // output, so the next record can tell the whole silence as a gap.
    if (m_liveOutput && m_session.overrides.heldCount(now) == 0 && !m_projectUuid.isNull()) {
        m_liveOutput = false;
        m_toldHeld.clear();
        event(QStringLiteral("live output off: no record for %1 ms").arg(LiveOutputOverrides::HoldMs));
        sendStatus();
    }
}

// The length checks let the two handlers read fixed positions, up to record[5] and record[13]. A
// command of another kind, or one that is too short, is dropped without an answer or a line.
void PlayedController::takeDali(const NetMessageView& view)
{
    InterfaceCommand command;
    if (!readInterfaceCommand(view, command))
        return;
    if (command.kind == DaliFrameKind && command.recordLength >= DaliFrameRecordLength)
        takeDaliFrame(command);
    else if (command.kind == DaliOutputKind && command.recordLength >= DaliOutputRecordLength)
        takeDaliOutput(command);
}

// One frame of discovery, addressing or configuration: answered as the bus
// answers it; the short addresses are told when they change.
void PlayedController::takeDaliFrame(const InterfaceCommand& command)
{
    // The count is raised first, so it covers every frame since the start whatever the drop option
    // says. Counting begins at 1: a setting of 3 leaves the third frame unanswered. Reordering
    // these conditions would change what is counted.
    if (++m_daliFrames == m_options.dropAtDaliFrame && m_options.dropAt == DropPoint::DaliDiscovery
        && dropAt(DropPoint::DaliDiscovery,
                  QStringLiteral("a DALI discovery, its frame %1 unanswered").arg(m_options.dropAtDaliFrame)))
        return;
    // The packed frame follows the kind byte, hence the offset of 1.
    const Dali::Frame frame = Dali::unpackFrame(bigEndianWord(command.record + 1));
    const bool readdressBegins = frame.size == Dali::FrameType::Frame16 && frame.bits == InitialiseAllGear;
    // This count begins with the INITIALISE of all gear and then takes in every frame after it:
    // with a setting of 3, that frame is the first and the second frame after it is dropped. It is
    // raised just while this drop is configured.
    if (m_options.dropAt == DropPoint::DaliReaddress && (m_readdressFrames > 0 || readdressBegins)
        && ++m_readdressFrames == m_options.dropAtDaliFrame
        && dropAt(DropPoint::DaliReaddress,
                  QStringLiteral("a DALI readdressing of all, its frame %1 unanswered").arg(m_options.dropAtDaliFrame)))
        return;
    // The first option byte is the unit's DALI line.
    PlayedDaliBus* played = daliBusOf(command, command.record[5]);
    if (!played)
        return; // a bus this controller does not have answers nothing
    FakeDaliBus& bus = played->bus;
    const auto report = bus.take(frame);
    bus.frames.clear(); // a walk's frames are not kept
    if (report) {
        NetMessage reply;
        const Dali::Frame answered = Dali::unpackFrame(report->frame);
        // The cut is decided from the frame that the reply repeats, so a cut reply names the same
        // frame as a full one but is built without the answer's value.
        if (m_answerCut.cuts(answered, *report)) {
            buildCutShortDaliFrameReply(reply, answered);
            event(QStringLiteral("DALI answer of address %1 sent cut short")
                      .arg(DaliAnswerCut::shortAddressOf(answered) + 1));
        } else {
            buildDaliFrameReply(reply, DaliFrameReply{answered, report->value, report->answered});
        }
        send(reply);
        // The second copy is the same message, cut short or not.
        if (m_options.answerTwice)
            send(reply);
    }
    const std::vector<int> addresses = bus.gearAddresses();
    // Compared with the list last told, which catches a change made by any frame. The addresses
    // are told from 0 here, as the bus holds them, while the cut-short line above and
    // takeDaliOutput() count from 1.
    if (addresses != played->addresses) {
        played->addresses = addresses;
        QStringList texts;
        for (const int address : addresses)
            texts.append(address < 0 ? QStringLiteral("none") : QString::number(address));
        const QString which = played->name.isEmpty() ? QString() : QStringLiteral(" on %1").arg(played->name);
        event(QStringLiteral("DALI ballasts' short addresses%1: %2").arg(which, texts.join(QStringLiteral(", "))));
    }
}

// A command of the DALI output queue (live output, highlighting): told as
// the desktop shows its address, 1 to 64 and groups 1 to 16.
void PlayedController::takeDaliOutput(const InterfaceCommand& command)
{
    // Read first: the time it arrived, not the time it was told.
    const auto received = std::chrono::steady_clock::now().time_since_epoch();
    const std::uint8_t* record = command.record;
    const std::uint8_t mode = record[1];
    // Six bits give 0 to 63, told as 1 to 64. The mask applies in every mode, and broadcast does
    // not use the address at all.
    const std::uint8_t address = record[2] & 0x3F;
    const std::uint8_t kind = record[3];
    // A level's fade-time code (IEC 62386: 1 to 15; 0 none, 255 the
    // ballast's own): the ballast fades there itself, so one command carries
    // a whole fade.
    const std::uint8_t fadeCode = record[4];
    // Eight bytes, record[5] to record[12]. A level and a scene use the first one; any other
    // command shows all eight in hexadecimal.
    const std::uint8_t* data = record + 5;
    QString target;
    if (mode == DaliShortAddress)
        target = QStringLiteral("address %1").arg(address + 1);
    else if (mode == DaliGroupAddress)
        target = QStringLiteral("group %1").arg(address + 1);
    else if (mode == DaliBroadcast)
        target = QStringLiteral("all ballasts");
    else
        target = QStringLiteral("addressing mode %1").arg(mode);
    QString what;
    if (kind == Dali::Command::DirectLevel)
        what = QStringLiteral("level %1").arg(data[0]);
    else if (kind == Dali::Command::RecallScene)
        what = QStringLiteral("scene %1").arg(data[0] + 1);
    else
        what = QStringLiteral("command kind %1, data %2")
                   .arg(kind)
                   .arg(QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(data), 8).toHex(' ')));
    // Used for the name alone. A command for a port without a bus is still told, but without
    // naming the port.
    const PlayedDaliBus* played = daliBusOf(command, record[13]);
    const QString which = played && !played->name.isEmpty() ? QStringLiteral(" on %1").arg(played->name) : QString();
    if (m_options.tellDaliReceiptTimes)
        what += QStringLiteral(" received at %1 ns")
                    .arg(std::chrono::duration_cast<std::chrono::nanoseconds>(received).count());
    // Codes 0 and 255 are left out because neither states a fade time here. By the standard, code
    // 4 is 2.0 seconds, hence the single decimal.
    if (kind == Dali::Command::DirectLevel && fadeCode >= 1 && fadeCode <= 15)
        what += QStringLiteral(", fading over %1 s (fade time %2)")
                    .arg(QString::number(Dali::fadeTimeSeconds(fadeCode), 'f', 1))
                    .arg(fadeCode);
    event(QStringLiteral("DALI output%1 to %2: %3").arg(which, target, what));
}

// Answers a discovery that carries the start flag as its last byte; the test for length 0 comes
// first because the index would otherwise wrap. The same invented devices are reported on whatever
// universe was asked about, and the reply names that universe.
void PlayedController::takeRdm(const NetMessageView& view)
{
    if (readRdmKind(view) != std::uint8_t(RdmKind::Discovery) || view.length() == 0
        || view.u8(view.length() - 1) != RdmDiscoveryStart)
        return;
    const Rdm::UniverseKey universe = readRdmUniverseKey(view);
    for (const Rdm::DeviceInfo& device : m_rdmDevices) {
        NetMessage found;
        buildRdmDeviceFound(found, universe, device);
        send(found);
    }
    // Closes the list, with a device id made of the highest maker and device numbers. It goes out
    // after the last device so that the desktop knows none will follow.
    Rdm::DeviceInfo end;
    end.device = Rdm::DeviceId(0xFFFF, 0, 0xFFFFFFFFu);
    NetMessage message;
    buildRdmDeviceFound(message, universe, end);
    send(message);
    event(QStringLiteral("RDM discovery: %1 devices reported").arg(m_rdmDevices.size()));
}

// The firmware goes in twice, as one version number in the identity and as its four separate
// bytes. This sends at once; answerIdentity() is the way that respects a configured delay.
void PlayedController::sendIdentity()
{
    DeviceIdentity identity;
    identity.model = Model;
    identity.serialNumber = m_options.serial;
    identity.firmware = firmwareVersionNumber(m_options.firmware.data());
    identity.subnet = RecordSubnet;
    identity.initialised = m_initialised;
    identity.projectUuid = m_projectUuid;
    const std::uint8_t firmware[4] = {m_options.firmware[0], m_options.firmware[1], m_options.firmware[2],
                                      m_options.firmware[3]};
    NetMessage message;
    buildIdentity(message, IdentityLayout, identity, firmware);
    send(message);
}

// Runs at each new session. The round number lets a timer from an earlier session be recognised:
// one started in round 1 finds m_holdRound at 2 and does nothing. A delay of 0 holds neither
// answer.
void PlayedController::holdInformation()
{
    ++m_holdRound;
    m_identityOwed = m_statusOwed = false;
    m_identityHeld = m_statusHeld = m_options.answerInfoAfterMs > 0;
    m_statusTimed = false;
}

// Each wait is counted from the request it holds, not from the session's
// opening: however late a loaded desktop asks, its first identity and its
// first status are each answered late, and said so.
void PlayedController::holdFromNow(void (PlayedController::*release)(int))
{
    // Copied into the timer's callback, so it keeps the round in which the wait began even if
    // m_holdRound has moved on by then.
    const int round = m_holdRound;
    QTimer::singleShot(m_options.answerInfoAfterMs, this, [this, round, release] { (this->*release)(round); });
}

void PlayedController::releaseIdentity(int round)
{
    if (round != m_holdRound)
        return;
    // Lowered before answerIdentity() is called, which would otherwise take its held branch and
    // wait again.
    m_identityHeld = false;
    if (std::exchange(m_identityOwed, false)) {
        event(QStringLiteral("identity answered %1 ms late").arg(m_options.answerInfoAfterMs));
        answerIdentity();
    }
    // A status asked for while the identity was held starts its own wait here. With a delay of 500
    // ms, an identity asked at 0 and a status at 10 are answered at 500 and 1000.
    if (m_statusOwed && !std::exchange(m_statusTimed, true))
        holdFromNow(&PlayedController::releaseStatus);
}

void PlayedController::releaseStatus(int round)
{
    if (round != m_holdRound)
        return;
    // Lowered first for the same reason as in releaseIdentity(). From here on the session's status
    // requests are answered at once.
    m_statusHeld = false;
    if (std::exchange(m_statusOwed, false)) {
        event(QStringLiteral("status answered %1 ms after the identity").arg(m_options.answerInfoAfterMs));
        answerStatus();
    }
}

void PlayedController::answerIdentity()
{
    if (m_identityHeld) {
        // The exchange returns the earlier value, so the first request starts the timer and
        // further ones during the wait add nothing: they share one answer.
        if (!std::exchange(m_identityOwed, true))
            holdFromNow(&PlayedController::releaseIdentity);
        return;
    }
    sendIdentity();
    if (m_options.answerInfoTwice)
        sendIdentity();
}

void PlayedController::answerStatus()
{
    if (m_statusHeld) {
        // While the identity is still held the request is just noted, and releaseIdentity() starts
        // the timer later. m_statusTimed makes sure that one of the two places starts it, and once
        // per session.
        m_statusOwed = true;
        // Asked after the identity went: held from this request.
        if (!m_identityHeld && !std::exchange(m_statusTimed, true))
            holdFromNow(&PlayedController::releaseStatus);
        return;
    }
    sendStatus();
    if (m_options.answerInfoTwice)
        sendStatus();
}

// Fills in what changes with time or project just before sending and leaves the accounts, stations
// and capacity as other methods set them. It is also called directly after a change, and such a
// status is not held back by the configured delay.
void PlayedController::sendStatus()
{
    m_status.clockSeconds = std::uint64_t(QDateTime::currentSecsSinceEpoch() + m_clockShift);
    m_status.utcOffsetMinutes = std::int16_t(m_siteClock.offsetMinutesAt(QDateTime::currentDateTimeUtc()));
    m_status.projectUuid = m_projectUuid;
    // The bits for held overrides and live output appear just together with a running project;
    // without one the value is 0, even while live output records arrive.
    m_status.statusValue1 = m_projectUuid.isNull()
                                ? 0
                                : NodeInfo::ProjectRunningBit | (m_overridesHeld ? NodeInfo::OverridesHeldBit : 0u)
                                      | (m_liveOutput ? NodeInfo::LiveOutputBit : 0u);
    m_settings.report(m_status);
    NetMessage message;
    buildStatus(message, m_status);
    send(message);
}

void PlayedController::acknowledge(MessageType request, std::uint32_t result)
{
    NetMessage message;
    buildRequestResult(message, std::uint32_t(request), result);
    send(message);
}

// The input counts from 0 in the call and on the wire, but from 1 in the texts. For a digital
// input any state other than 0 is pressed; otherwise the state is a level. The line goes through
// logLine(), so it reaches the log and a desktop that follows it, but not the event sink.
bool PlayedController::changeInput(int input, bool digital, std::uint8_t state, QString& error)
{
    if (input < 0 || input >= Inputs) {
        error = QStringLiteral("this controller has inputs 1 to %1").arg(Inputs);
        return false;
    }
    if (!m_session.connected()) {
        error = QStringLiteral("no desktop is connected to hear of it");
        return false;
    }
    NetMessage message;
    buildControllerInput(message, ControllerInputMessage{std::uint8_t(input), digital, state});
    send(message);
    logLine(digital ? QStringLiteral("input %1 %2")
                          .arg(input + 1)
                          .arg(state ? QStringLiteral("pressed") : QStringLiteral("released"))
                    : QStringLiteral("input %1 at level %2").arg(input + 1).arg(state));
    return true;
}

// Ends the session from the controller's side. The upload is cut first, while m_receiving still
// shows that one runs and its byte count is known.
bool PlayedController::dropSession(QString& error)
{
    if (!m_session.connected()) {
        error = QStringLiteral("no desktop is connected");
        return false;
    }
    cutTransfer(QStringLiteral("the session was dropped"));
    m_session.reset();
    m_liveOutput = false;
    m_receiving = false;
    m_transfer.clear();
    // The next desktop has to ask for the log again; until then lines are just kept.
    m_followingLog = false;
    return true;
}

// Unlike unplug(), this leaves the session open: both sides still believe in it while nothing
// passes.
void PlayedController::cutNetwork(bool cut)
{
    m_networkCut = cut;
    m_session.deaf = cut;
    if (cut)
        m_session.mute = true;
    else
        m_session.unmute();
    // Queries sent meanwhile wait in the socket and are answered once the
    // network is back, as late as a real one's would be.
    if (m_discoveryNotifier)
        m_discoveryNotifier->setEnabled(!cut);
    event(cut ? QStringLiteral("network cut: nothing arrives or leaves, the session is not closed")
              : QStringLiteral("network back"));
}

// Drops the session when this point is the configured one, and returns true if it did; the caller
// must then leave without answering. The option is reset after a drop, so it happens once. With no
// desktop connected nothing is dropped and the option stays set for the next chance.
bool PlayedController::dropAt(DropPoint point, const QString& what)
{
    QString error;
    if (m_options.dropAt != point || !dropSession(error))
        return false;
    m_options.dropAt = DropPoint::Never;
    event(QStringLiteral("session dropped during %1").arg(what));
    return true;
}

// An unknown name gives the same value as no drop at all, so a caller that wants to report a
// misspelt name has to check for Never.
PlayedController::DropPoint PlayedController::dropPointNamed(const QString& name)
{
    if (name == QLatin1String("dali-discovery"))
        return DropPoint::DaliDiscovery;
    if (name == QLatin1String("dali-readdress"))
        return DropPoint::DaliReaddress;
    if (name == QLatin1String("upload"))
        return DropPoint::Upload;
    if (name == QLatin1String("live-output"))
        return DropPoint::LiveOutput;
    return DropPoint::Never;
}

void PlayedController::send(const NetMessage& message)
{
    m_session.send(message);
}

void PlayedController::event(const QString& line)
{
    // Logged (and kept) before it is printed: a reader that acts on the
    // printed line, a kill say, finds it in the log already.
    logLine(line);
    if (m_events)
        m_events(line);
}

// Builds one record and uses the same bytes for the memory, the file and the desktop. The time is
// the shifted clock, with the offset last stored in the status. Without history nothing is kept,
// but a desktop that follows the log still receives the record.
void PlayedController::logLine(const QString& line)
{
    const QByteArray record =
        LogRecordWriter::record(line, QDateTime::currentSecsSinceEpoch() + m_clockShift, m_status.utcOffsetMinutes);
    if (!m_options.logWithoutHistory) {
        m_log.push_back(record);
        m_logBytes += record.size();
        // The oldest records go until the rest fits. The newest stays even if it alone is larger
        // than the bound, so the log is not empty after a line was written.
        while (m_logBytes > MaxKeptLogBytes && m_log.size() > 1) {
            m_logBytes -= m_log.front().size();
            m_log.pop_front();
        }
        // After the record has joined m_log, because keepLogRecord() may rewrite the whole file
        // from that list and then counts on this record being in it.
        keepLogRecord(record);
    }
    if (m_followingLog)
        sendLog(record);
}

// Splits the records over as many log messages as they need; one live record and the whole kept
// log both go this way.
void PlayedController::sendLog(const QByteArray& records)
{
    for (const QByteArray& text : LogRecordWriter::messageTexts(records)) {
        NetMessage message;
        buildLogText(message, text);
        send(message);
    }
}

void PlayedController::sendKeptLog()
{
    // Its records as it wrote them, the oldest first, in full messages.
    QByteArray kept;
    kept.reserve(m_logBytes);
    for (const QByteArray& record : m_log)
        kept += record;
    sendLog(kept);
}

// Appends to a file that stays open between records. It is opened at the first record, and after a
// failure m_logFile is null, so the next record tries again.
void PlayedController::keepLogRecord(const QByteArray& record)
{
    if (m_options.keepIn.isEmpty())
        return;
    const QString path = QDir(m_options.keepIn).filePath(QLatin1String(LogFile));
    if (!m_logFile) {
        m_logFile = std::make_unique<QFile>(path);
        if (!m_logFile->open(QIODevice::WriteOnly | QIODevice::Append)) {
            m_logFile.reset();
            return;
        }
    }
    // The file may grow to twice what the log keeps before it is cut back. With a bound of 100 KB
    // it is rewritten near 200 KB down to about 100, so the costly rewrite comes once in many
    // records and not at each one.
    if (m_logFile->size() + record.size() > 2 * MaxKeptLogBytes) {
        // Only what the log keeps: the file cannot grow without end.
        m_logFile.reset();
        QSaveFile rewritten(path);
        if (rewritten.open(QIODevice::WriteOnly)) {
            for (const QByteArray& kept : m_log)
                rewritten.write(kept);
            rewritten.commit();
        }
        m_logFile = std::make_unique<QFile>(path);
        if (!m_logFile->open(QIODevice::WriteOnly | QIODevice::Append))
            m_logFile.reset();
        return; // the record is among those written
    }
    m_logFile->write(record);
    // Flushed for each record, so that a process killed right afterwards has left the line in the
    // file.
    m_logFile->flush();
}

// Refills the log in memory from the end of the file; the file itself is not changed. It runs
// before the first line of this run is logged, because the list it builds replaces m_log as a
// whole.
void PlayedController::restoreKeptLog()
{
    QFile file(QDir(m_options.keepIn).filePath(QLatin1String(LogFile)));
    if (m_options.logWithoutHistory || !file.open(QIODevice::ReadOnly))
        return;
    // The newest records within the bound, each from its start byte.
    const qint64 from = std::max<qint64>(0, file.size() - MaxKeptLogBytes);
    file.seek(from);
    const QByteArray bytes = file.read(MaxKeptLogBytes);
    // The read may begin in the middle of a record. What stands before the first start byte is the
    // rest of that record and is skipped.
    qsizetype at = bytes.indexOf(LogRecordWriter::RecordStart);
    std::deque<QByteArray> restored;
    qsizetype restoredBytes = 0;
    while (at >= 0 && at < bytes.size()) {
        // The search for the next record begins after this one's head, so a byte in the head that
        // happens to equal the start byte does not split the record. When none follows, the last
        // record takes the rest and the loop ends with at being -1.
        const qsizetype next = bytes.indexOf(LogRecordWriter::RecordStart, at + LogRecordWriter::HeadBytes);
        const QByteArray record = bytes.mid(at, next < 0 ? -1 : next - at);
        restored.push_back(record);
        restoredBytes += record.size();
        at = next;
    }
    m_log = std::move(restored);
    m_logBytes = restoredBytes;
}

// The log gets the bare text, as if it had been written on site, while the sink gets it with a
// prefix. event() would give both the same line.
void PlayedController::logOnSite(const QString& text)
{
    logLine(text);
    if (m_events)
        m_events(QStringLiteral("logged: %1").arg(text));
}

// Closes the session and leaves the controller unreachable. The flag is set before the session is
// dropped, so a desktop that reconnects at once is turned away by the connect callback, and with
// the greeting gone it is not greeted either.
bool PlayedController::unplug(QString& error)
{
    if (m_unplugged) {
        error = QStringLiteral("it is unplugged already");
        return false;
    }
    m_unplugged = true;
    m_session.greeting.reset();
    QString none;
    if (m_session.connected())
        dropSession(none);
    return true;
}

// Puts the greeting back, with the same session key as before. The session that unplug() dropped
// does not return: the desktop has to connect anew.
bool PlayedController::plug(QString& error)
{
    if (!m_unplugged) {
        error = QStringLiteral("it is plugged in already");
        return false;
    }
    m_unplugged = false;
    m_session.greeting = m_greeting;
    return true;
}
