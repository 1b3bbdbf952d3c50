#pragma once

// A controller of model 7 ("KVQ") played on this computer for walks of the
// real program and for tests: the FakeController session of the node tests,
// answering the desktop as those tests' fakes do (log-in, status, clock,
// project and firmware uploads, downloads of the held project, logs, live
// output, account edits, identity for direct connections, DALI ballasts and
// RDM devices invented for discovery), and the device side of key=value
// discovery, whose record names the session's TCP port. Every session event
// goes to the event sink as one line, and to its log: kept (the newest
// MaxKeptLogBytes), sent whole each time the desktop follows the log, and
// line by line while it does. Everything it receives comes from outside: frames are
// cut by the project's frame reader, transfers are held only up to
// MaxHeldTransfer and must arrive in order, accounts only up to MaxUsers.

#include "dali_answer_cut.h"
#include "kept_settings.h"
#include "played_dali_command.h"
#include "played_integrations.h"
#include "played_overrides.h"
#include "played_panels.h"
#include "played_wire_output.h"
#include "received_project.h"
#include "site_clock.h"

#include "application/fake_dali_bus.h"
#include "controller_messages/controller_status.h"
#include "model/output/rdm_device_info.h"
#include "node_network/discovery_responder.h"
#include "node_network/fake_controller.h"
#include "node_network/node_info.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QUuid>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class NetMessage;
class NetMessageView;
class QFile;
class QSocketNotifier;
class QTimer;
enum class MessageType : std::uint16_t;
struct InterfaceCommand;

class PlayedController : public QObject
{
public:
    // Where the session is dropped once, as a controller that crashes or
    // loses its network then would: in a DALI discovery (its sixth bus
    // frame, or the one the options name), in an upload (its first chunk,
    // unanswered), in a DALI readdressing of all (the frame the options
    // name, counted from its first INITIALISE of all ballasts) or in live
    // output (as it comes on).
    enum class DropPoint { Never, DaliDiscovery, DaliReaddress, Upload, LiveOutput };
    // The names the command line gives them; Never for any other text.
    static DropPoint dropPointNamed(const QString& name);
    static constexpr int DropAfterDaliFrames = 6;
    // Some ballasts readdressed, the others not yet reached.
    static constexpr int DropAfterReaddressFrames = 200;
    // Further DALI buses: the four ports of a DALI unit (hardware type 115,
    // number 1) joined to the controller, each with 64 short addresses.
    static constexpr std::uint8_t DaliUnitType = 115;
    static constexpr std::uint8_t DaliUnitNumber = 1;
    static constexpr int DaliUnitPorts = 4;
    // What changed on a commissioned bus since: ballasts taken out, swapped
    // for another answering at the same short address (a random address of
    // its own), or given another short address; short addresses 0 to 63.
    struct DaliBusChanges
    {
        std::vector<int> removed;
        std::vector<int> replaced;
        std::vector<std::pair<int, int>> moved;
    };
    struct DaliBusOptions
    {
        int addressedBallasts = 0;
        int newBallasts = 0;
        DaliBusChanges changes;
    };

    // The defaults of what the command line sets are its options' rows
    // (played_options.cpp); the members start empty.
    struct Options
    {
        QString serial;
        // The name its status reports for the project it runs.
        QString name;
        QString userName;
        // Empty: every log-in is granted.
        QString password;
        // Security off: the session is an administrator's from the start,
        // and the controller holds no user accounts.
        bool open = false;
        std::uint16_t discoveryPort = 0;
        std::uint16_t sessionPort = 0;
        // The UDP port of its touch panels (0: any).
        std::uint16_t panelPort = 0;
        // Answers every query straight to its sender and takes sessions on
        // every IPv4 address of the computer, as a controller on the
        // desktop's own subnet would be reached.
        bool throughHostInterface = false;
        // The interface it sits on as a controller of a site network does:
        // it joins the discovery group on the interface holding this address,
        // answers a querier of that subnet straight back and any other one on
        // the group, names the address and its prefix length in its record
        // and takes sessions (and its touch panels) on that address alone.
        // Null: it answers on the loopback interface.
        QHostAddress discoveryInterface;
        int discoveryPrefixLength = 0;
        // The group joined on that interface (the program's configured one).
        QHostAddress discoveryGroup{QStringLiteral("239.192.38.7")};
        // Its DALI bus as a commissioned site leaves it: ballasts that hold
        // the short addresses 0 up (found by a discovery), and new ones
        // without an address (given one by addressing).
        int addressedBallasts = 0;
        int newBallasts = 0;
        DaliBusChanges ownChanges;
        // A further commissioned ballast at this short address, held by
        // another already: both answer every query to it. -1: none.
        int sharedAddress = -1;
        // Every answer of the bus sent twice, as a repeating gateway does.
        bool answerTwice = false;
        // The first answer of the ballast at this short address (0 to 63)
        // sent cut short, its answer byte missing. -1: none.
        int cutShortAddress = -1;
        DropPoint dropAt = DropPoint::Never;
        // The DALI frame (counted over all buses) the drop in a DALI
        // discovery comes at.
        int dropAtDaliFrame = DropAfterDaliFrames;
        // The DALI unit's ports, port 1 first; none: no unit is joined.
        std::vector<DaliBusOptions> unitBuses;
        // The project it runs from the start holds overrides made on site,
        // which its status reports (an upload loses them).
        bool holdsOverrides = false;
        // Fixture overrides that project holds, recorded on site (they too
        // are held, and so reported); what its override database download
        // sends for them, as made or damaged.
        std::vector<PlayedOverrides::Recorded> fixtureOverrides;
        PlayedOverrides::Damage overrideDamage = PlayedOverrides::Damage::None;
        // A folder where it keeps, across its restarts, the project it runs
        // and the record of its last upload (complete or not); empty: none.
        QString keepIn;
        // Stops acknowledging the first project upload once it holds this
        // many bytes (0: never), as a controller busy with its storage: the
        // upload stays open and unfinished, so that whatever ends it (the
        // program killed, the session closed) lands in the middle of it.
        std::uint64_t stallUploadAt = 0;
        // The first settings commit is answered by another unit: an identity
        // naming this serial comes on the session before the answer, and
        // the controller names itself so from then on (a unit that took the
        // address). Empty: it always answers as itself.
        QString settingsAnsweredAs;
        // Its log as a controller that keeps none sends it: only the lines
        // logged while the desktop follows it, none kept from before.
        bool logWithoutHistory = false;
        // Its first identity of a session is answered this long after it was
        // asked for, and its first status as long after it was asked for and
        // the identity went, as a busy unit answers (0: at once).
        int answerInfoAfterMs = 0;
        // Every identity and status it answers is sent twice.
        bool answerInfoTwice = false;
        // The DMX channels it reports it takes (one universe), in its record
        // and its status: without it the desktop sees no room for the
        // project's patch and refuses to assign the controller.
        std::uint32_t patchCapacity = 0;
        // It reports its security never set up, until a desktop initialises it.
        bool uninitialised = false;
        // The firmware it reports (major, minor, patch, release byte).
        std::array<std::uint8_t, 4> firmware = ControllerFirmware;
        // The UDP port its live output is put on the wire at (0: not put).
        std::uint16_t wirePort = 0;
        // Each change of a universe's live-output levels is told as an event.
        bool tellLevels = false;
        // A wait between two live-output records longer than this is told
        // (0: none told).
        int tellRecordGapsMs = 0;
        // Each DALI output line ends with its receipt time on the monotonic
        // clock, for a benchmark to measure the road to it.
        bool tellDaliReceiptTimes = false;
    };
    using EventSink = std::function<void(const QString& line)>;

    static constexpr std::uint8_t Model = 7;
    // The model's code in discovery records.
    static constexpr const char* ModelCode = "KVQ";
    static constexpr std::uint16_t RecordSubnet = 8;
    static constexpr std::uint64_t MaxHeldTransfer = 64ull * 1024 * 1024;
    static constexpr std::uint64_t StorageBytes = 8ull * 1024 * 1024 * 1024;
    static constexpr int OverrideCheckMs = 1000;
    // REQUEST_RESULT values.
    static constexpr std::uint32_t RequestDone = 0;
    static constexpr std::uint32_t RequestRefused = 1;
    // Accounts held at most, so that account edits cannot grow it without end.
    static constexpr std::size_t MaxUsers = 32;
    // A DALI bus carries at most 64 control gear with short addresses; new
    // ones are bounded alike, so that an option cannot grow the bus without end.
    static constexpr int MaxBallasts = 64;
    // Universes whose levels are told at most, so that records cannot grow the table without end.
    static constexpr std::size_t MaxToldUniverses = 4096;
    // The log it keeps, and sends whole when the desktop follows its log;
    // past this the oldest lines go.
    static constexpr qsizetype MaxKeptLogBytes = 256 * 1024;

    PlayedController(Options options, EventSink events);
    ~PlayedController() override;

    // Opens the session port and the discovery socket; false with the
    // reason set when either fails.
    bool start(QString& error);
    std::uint16_t sessionPort() const { return m_session.port(); }
    std::uint16_t discoveryPort() const { return m_discovery.boundPort(); }
    // Where its touch panels reach it (played_panels.h).
    std::uint16_t panelPort() const { return m_panels.port(); }
    // The record text discovery answers with.
    QByteArray recordText() const;

    // Model 7's inputs, counted from 0 here and from 1 where people read them.
    static constexpr int Inputs = 2;
    // An input changes as the hardware's would: a digital input pressed or
    // released, an analog input set to a level (0 to 255). The desktop
    // holding the session hears of it (CONTROLLER_INPUT); false, with the
    // reason, for an input the model lacks or when no desktop is connected.
    bool changeInput(int input, bool digital, std::uint8_t state, QString& error);
    // Drops the desktop's session at once, unannounced; false, with the
    // reason, when none is connected.
    bool dropSession(QString& error);
    // The network cut (true) or back (false) without the session closing:
    // while cut nothing of the session or of discovery arrives or leaves,
    // and a connection made meanwhile is greeted only once it is back.
    void cutNetwork(bool cut);
    bool isNetworkCut() const { return m_networkCut; }
    // Runs the project file (as the desktop saves it) from the start, as a
    // controller to which it was uploaded before; false when the file is
    // larger than an upload may be or its identity cannot be read.
    bool holdProject(const QByteArray& file);
    // A user on site overrides the project it runs: from now on its status
    // reports overrides for it, until an upload replaces the project; false,
    // with the reason, when it runs none.
    bool makeOverride(QString& error);
    // A technician on site records a fixture's RDM UIDs ("FIXTURE:UID[,UID]",
    // PlayedOverrides::parse): held as makeOverride holds, and sent in its
    // override database; false, with the reason, for a line it cannot read
    // or when it runs no project.
    bool recordOverride(const QString& text, QString& error);
    // The account's password changed on site: the next log-ins need it.
    void changePassword(const QString& password) { m_options.password = password; }
    // Reads what the keep-in folder holds from an earlier run: the project
    // it ran and the record of its last upload, which it prints.
    void restoreKept();
    // Ends the run: an upload still arriving is reported as incomplete.
    void shutDown();
    // "no project" or "project <id>".
    QString runningText() const;
    // A line written to its log on site (by its own program, a technician),
    // sent to the desktop following it as its other lines are.
    void logOnSite(const QString& text);
    // Its network cut and restored: while unplugged, the desktop's session
    // is dropped and every new one closed at once, unanswered, and discovery
    // is not answered; its log goes on. False, with the reason, when it is
    // unplugged (plugged) already.
    bool unplug(QString& error);
    bool plug(QString& error);
    // A scene of the project it runs recalled on site, which its running
    // integration then acts on; false, with the reason, for no such scene.
    bool recallScene(std::uint32_t number, QString& error);
    // A technician's change of a DALI bus (played_dali_command.h): a unit
    // removed, added, replaced, powered off or on, told in words; false,
    // with the reason, when the bus cannot take it (no unit there, the
    // address or random address held already, the bus full).
    bool changeDaliBus(const PlayedDaliCommand& command, QString& error);
    // Units a bus holds at most, with and without short addresses, so that
    // typed additions cannot grow it without end.
    static constexpr std::size_t MaxUnitsOnABus = 2 * MaxBallasts;

private:
    void answer(const QByteArray& frame);
    // Its clock (SET_CLOCK's shift included) and the site's offset now.
    PlayedPanels::SiteTime siteTime() const;
    bool answerSession(const NetMessageView& view);
    bool answerRequest(const NetMessageView& view);
    bool answerTransfer(const NetMessageView& view);
    void takeAuth(const NetMessageView& view);
    void takeLogin(const NetMessageView& view);
    void takeClock(const NetMessageView& view);
    void takeUserEdit(const NetMessageView& view);
    void takeChunk(const NetMessageView& view);
    void finishTransfer();
    // An upload that stops before its last byte (the session closed or
    // dropped, another session opened, the controller stopped): reported and
    // recorded as incomplete; the project run before is kept.
    void cutTransfer(const QString& why);
    // The project run and the last upload's record, in the keep-in folder.
    void keepProject();
    void keepRecord(const QString& line);
    // An upload under way, kept as it arrives: its announced size, and every
    // byte taken written through, so that a controller killed in the middle
    // of it says at its restart how far it came. Ended (removed) once the
    // upload's record is kept.
    static constexpr const char* UploadStartedFile = "upload-started";
    static constexpr const char* UploadBytesFile = "upload-bytes";
    void beginKeptUpload();
    void keepUploadBytes(const std::uint8_t* data, std::uint64_t size);
    void endKeptUpload();
    void restoreKeptUpload();
    // Its log in the keep-in folder, each record written through as it is
    // logged (a kill loses none), rewritten from the kept records once it
    // holds twice their bound; read back at a restart.
    static constexpr const char* LogFile = "log";
    void keepLogRecord(const QByteArray& record);
    void restoreKeptLog();
    // The project file held and run, its identity read and reported; the
    // number of frame arrays it carries.
    int takeProject(const QByteArray& file);
    void attachStations(const std::vector<ReceivedProject::Station>& stations);
    void refuseTransfer(const QString& why);
    void sendFile(const QByteArray& file);
    void sendOverrideDatabase();
    // The overrides of the project it ran, gone with it (an upload, a format).
    void loseOverrides();
    void takeLog(const NetMessageView& view);
    void takeLiveOutput(const NetMessageView& view);
    void tellLevels(const std::uint8_t* record);
    bool acceptRecord(const std::uint8_t* record, bool& heldBefore);
    void tellRecordGap(const std::uint8_t* record, bool heldBefore);
    void checkOverrides();
    void takeDali(const NetMessageView& view);
    void takeDaliFrame(const InterfaceCommand& command);
    void takeDaliOutput(const InterfaceCommand& command);
    struct PlayedDaliBus
    {
        FakeDaliBus bus;
        std::vector<int> addresses;
        // "" for the controller's own bus, "port 1" and up for the unit's.
        QString name;
        // Units whose power is cut: off the bus until powered on again.
        std::vector<FakeDaliBus::Gear> gearOff;
        std::vector<FakeDaliBus::Device> devicesOff;
        // Units added by typed commands, which numbers the random addresses
        // given to those added without one.
        std::uint32_t added = 0;
    };
    template <typename Unit>
    bool changeDaliUnits(PlayedDaliBus& played, std::vector<Unit>& on, std::vector<Unit>& off,
                         const PlayedDaliCommand& command, QString& error);
    static std::uint32_t freeRandomAddress(PlayedDaliBus& played);
    // The bus a command's routing and line reach; null for none played.
    PlayedDaliBus* daliBusOf(const InterfaceCommand& command, std::uint8_t line);
    static void fillDaliBus(FakeDaliBus& bus, const DaliBusOptions& options, std::uint32_t randomShift);
    void takeRdm(const NetMessageView& view);
    void sendIdentity();
    void sendStatus();
    // The answers to IDENTITY_REQUEST and STATUS_REQUEST, held back while
    // --answer-info-after holds them, sent twice with --answer-info-twice.
    void answerIdentity();
    void answerStatus();
    void holdInformation();
    void holdFromNow(void (PlayedController::*release)(int));
    void releaseIdentity(int round);
    void releaseStatus(int round);
    void acknowledge(MessageType request, std::uint32_t result = RequestDone);
    void send(const NetMessage& message);
    void event(const QString& line);
    // A line of its log, sent as log records while the desktop follows it.
    void logLine(const QString& line);
    void sendLog(const QByteArray& records);
    void sendKeptLog();
    // Drops the session when the drop point is `point`, once; true when dropped.
    bool dropAt(DropPoint point, const QString& what);

    Options m_options;
    EventSink m_events;
    FakeController m_session;
    DiscoveryResponder m_discovery;
    std::unique_ptr<QSocketNotifier> m_discoveryNotifier;
    QTimer* m_overrideTimer = nullptr;
    std::uint32_t m_sessionKey = 0;
    bool m_answeredDiscovery = false;
    bool m_initialised = true;
    // The information held back in this session (its round, so that a
    // release meant for an earlier session does nothing), what was asked for
    // meanwhile, and whether the status's wait has begun.
    int m_holdRound = 0;
    bool m_identityHeld = false;
    bool m_statusHeld = false;
    bool m_identityOwed = false;
    bool m_statusOwed = false;
    bool m_statusTimed = false;
    bool m_networkCut = false;

    ControllerStatus m_status;
    // Seconds its clock runs ahead of this computer's (SET_CLOCK moves it).
    std::int64_t m_clockShift = 0;
    // Its zone: the uploaded project's site, this computer's before one.
    SiteClock m_siteClock;
    QByteArray m_project;
    QUuid m_projectUuid;
    // Overrides made on site for the project it runs.
    bool m_overridesHeld = false;
    // When the last live-output record arrived (-1: none yet).
    std::int64_t m_lastRecordMs = -1;
    // The universes the desktop holds (by a record's kind and address
    // fields) and when their last record came, until released, out of their
    // hold or live output ends: one whose hold ran out is told held again by
    // its next record.
    std::map<QByteArray, std::int64_t> m_toldHeld;
    // The fixture overrides among them, which its override database holds.
    PlayedOverrides m_fixtureOverrides;
    KeptSettings m_settings;

    // The transfer being received: its kind, announced size and bytes so far.
    bool m_receiving = false;
    std::uint8_t m_transferKind = 0;
    std::uint64_t m_announced = 0;
    QByteArray m_transfer;
    bool m_stalled = false;
    std::unique_ptr<QFile> m_uploadBytes;

    bool m_followingLog = false;
    // Its log, oldest record first, within MaxKeptLogBytes.
    std::deque<QByteArray> m_log;
    qsizetype m_logBytes = 0;
    std::unique_ptr<QFile> m_logFile;
    bool m_unplugged = false;
    QByteArray m_greeting;
    bool m_liveOutput = false;
    // The controller's own bus first, then the unit's ports.
    std::vector<PlayedDaliBus> m_daliBuses;
    int m_daliFrames = 0;
    // Frames since a readdressing of all began; 0 before one.
    int m_readdressFrames = 0;
    DaliAnswerCut m_answerCut;
    std::vector<Rdm::DeviceInfo> m_rdmDevices;
    PlayedIntegrations m_integrations;
    PlayedPanels m_panels;
    std::unique_ptr<PlayedWireOutput> m_wire;
    // The levels last told of each universe (by the record's kind and universe field).
    std::map<std::uint32_t, QByteArray> m_toldLevels;
};
