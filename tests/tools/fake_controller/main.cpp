// kivorra_fake_controller: a controller of model 7 played on this computer,
// so that a walk of the real program (and a test) has a controller to
// discover, log in to and upload to where no controller is on the network.
// It is built with the tests (PELLIN_BUILD_TESTS) and never installed.
//
// A walk with the real program, in a scratch home:
//
//   1. Before the program first starts (it rewrites its store when it
//      quits), keep its discovery on the loopback interface. The program
//      reads its settings from the one store VersionedSettings names
//      (organisation "Lumeri Controls", application "KivorraSystem"), that is
//      $XDG_CONFIG_HOME/Lumeri Controls/KivorraSystem.conf, or
//      $HOME/.config/Lumeri Controls/KivorraSystem.conf without the variable,
//      every key under the program version's group (the release feed left
//      empty, as the program's own tests do, so that nothing leaves the
//      computer):
//
//        [2.1.1]
//        Network\DiscoveryGroup=127.0.0.1
//        Network\MessageGroup=127.0.0.1
//        Network\DiscoveryPort=38907
//        Network\FirstMessagePort=38908
//        Network\LastMessagePort=38908
//        Network\ReleaseFeed=
//
//   2. Start the controller with the same home, before or after the program:
//
//        HOME=<scratch> kivorra_fake_controller --serial K1234 --name Lobby --through-host-interface
//
//      Each option, its argument and what it plays is a row of the table
//      in played_options.cpp, which --help prints; counts of ballasts and
//      short addresses are given as the program shows them (addresses 1 to
//      64). It prints its ports, then one line per session event ("logged
//      in as admin", "upload received: 81920 bytes", then "frame array
//      received: {name}" for each frame array the project carries, "KiNET
//      output synchronised" (or "not synchronised", as its controller's KiNET
//      sync is set), "runs project {identity}", and last of an upload "upload
//      read: 6 frame arrays"; "live output on", "DALI output to address 2:
//      level 254" (a level with a DALI fade time adds ", fading over 2.0 s
//      (fade time 4)"); with --tell-levels each change of a universe's levels,
//      "levels of kind 1 universe 0: 200 0 205 255"; with --tell-record-gaps
//      MS each wait of more than MS milliseconds between two live-output
//      records, "live output record gap: 2350 ms", the first record holding
//      a universe (its kind and the header before its values, whatever its
//      levels), "live output record holds kind 16 universe 6", each
//      record releasing its universe, "live output record releases kind 16
//      universe 6" (KiNET by port and supply address, "... releases KiNET
//      port 1 of 127.0.0.1"), and "live output holds no universe of the
//      desktop" when a release left none held); whatever the options, a
//      record of no kind of output or releasing a universe nobody held is
//      refused in words ("live output record refused: kind 65535 is no
//      output kind", "... releases kind 4 universe 35, which it does not
//      hold"),
//      and a line naming the type of every message it does not answer.
//      The touch stations of the project it runs are reported in its status
//      as attached devices ("touch stations attached: KVJ5 1, KVJ5 2"), as
//      a site's panels take them once the project reaches their controller.
//      An upload replaces the project and loses its overrides ("overrides
//      of the project held before lost"). An upload that stops before its
//      last byte (the session closed or dropped, the controller stopped) is
//      reported as "upload incomplete: 40960 of 986204 bytes received; still
//      running project <id>" (or "no project"): the project run before is
//      kept.
//      The touch panels of the project it runs reach it by datagrams on its
//      panel port (printed, and "panels=" in the port file): scene recalls,
//      overrides of a space's or group's intensity, colour and colour
//      temperature, their release and the time, each printed ("panel: space
//      3 (Hall) shows colour #ff2000 at 80 %") and reported back to the
//      panel (see played_panels.h and panel_messages.h).
//      SIGTERM or Ctrl+C ends it.
//
//      Its inputs are played from its standard input, one command a line
//      (each a row of typed_commands.cpp, which --help lists):
//      "press 1", "release 1" (a digital input), "level 2 40" (an analog
//      input at 40 %), "scene 3" (scene 3 recalled on site, which the
//      project's integration acts on: see played_integrations.h for the
//      MQTT, Simple Ethernet API and Ethernet Output it runs and their lines,
//      "MQTT: published Lobby/activeScene 3"), "drop" (the session dropped at once, as a
//      cut cable drops it), "cut" (the network cut without the session
//      closing: nothing arrives or leaves until "restore", and a desktop
//      connecting meanwhile is greeted only then; "network cut: ...",
//      "network back"), "override" (a user on site overrides the
//      project it runs, which its status reports from then on) and
//      "password NEW" (the account's password changed on site: log-ins
//      with the old one are refused from then on, "password changed"),
//      "log TEXT" (a line written to its log on site, "logged: TEXT"),
//      "unplug" and "plug" (its network cut and restored: while unplugged
//      the session is dropped, every new one closed at once and discovery
//      not answered, while its log goes on). The desktop connected to it hears of each
//      change, and a project simulated there runs the bindings that read the input; the controller answers "input 1
//      pressed" or why it refused the line. "override FIXTURE:UID[,UID]"
//      records a fixture override on site ("override recorded for fixture 5:
//      4B56:00000001"), held and sent as --fixture-override's are.
//      Its DALI buses change as a technician changes them on site, while
//      the program runs: "dali remove 15", "dali add 17", "dali add new",
//      "dali replace 15", "dali off 15", "dali on 15" (a ballast taken off,
//      added, exchanged for another at the address, its power cut and back;
//      see played_dali_command.h and --help for random addresses, control
//      devices and the unit's ports), each told ("DALI ballast at short
//      address 15 removed (random address 1A0D16)") or refused in words.
//
//   3. Start the program with HOME=<scratch>. The controller is listed among
//      the discovered devices by its serial number; made the project's
//      controller, it takes log-ins, uploads, downloads, live output and
//      the following of its log, to which it sends each of its events (and
//      each input change) as a log record, as the desktop's viewer reads them.
//      It keeps its log (the newest 256 KiB; with --keep-in in that folder
//      too, written through, across its restarts and kills) and sends it
//      whole, oldest line first, each time the log is followed, so that a
//      viewer that lost the session gets the lines logged meanwhile; Clear
//      empties it.
//      --log-without-history keeps none: following sends only new lines.
//
// Why --through-host-interface: the program's interface monitor leaves
// loopback out (systemHostInterfaces in node_network/network_interface_monitor.cpp
// drops every loopback address, and the loopback interface of Linux cannot
// multicast, so it is not usable either). Its queries to 127.0.0.1 therefore
// leave from the address of another interface (eth0's, say). Answered at
// 127.0.0.1, the controller is listed outside that interface's subnet and
// never connected to (NodeController::applyDiscoveryInfo sets OutsideSubnet,
// nodeDiscovered then does not connect); answered straight back, it is seen
// at the interface's own address, which the session port must then accept:
// the option takes sessions on every IPv4 address of the computer (so the
// network can reach it too). On a computer with loopback alone the program
// sends no query at all. Without discovery, a project's direct connection
// address 127.0.0.1:<session port> (Find device) reaches the controller by
// its identity; give it a fixed --session-port and a --discovery-port the
// program does not query then, or discovery's listing, unreachable, keeps
// the direct one out. A program started in a network namespace of its own
// (loopback only, as a walker's sandbox does) is reached by starting the
// controller in that namespace (nsenter -t <program's pid> -n ...) and
// choosing, in Change controller, "Find ... using IP address or hostname"
// with 127.0.0.1:<session port>.
//
// Discovery itself, as on a site: --discovery-interface ADDRESS/PREFIX puts
// the controller on a real multicast interface. It joins the discovery group
// (the program's Network/DiscoveryGroup, 239.192.38.7 by default; leave the
// loopback settings of step 1 out) on the interface holding ADDRESS, answers
// a query from its subnet straight back and any other on the group, names
// ADDRESS and PREFIX in its record and takes sessions on ADDRESS alone. Two
// network namespaces of your own joined by a veth pair give the program such
// an interface without touching the computer's network (as root; delete
// them afterwards):
//
//   ip netns add kv-unit && ip netns add kv-desk
//   ip link add kv-u netns kv-unit type veth peer name kv-d netns kv-desk
//   ip -n kv-unit addr add 10.99.1.1/24 dev kv-u && ip -n kv-unit link set kv-u up
//   ip -n kv-desk addr add 10.99.1.2/24 dev kv-d && ip -n kv-desk link set kv-d up
//   HOME=<scratch> ip netns exec kv-unit kivorra_fake_controller --discovery-interface 10.99.1.1/24
//   HOME=<scratch> ip netns exec kv-desk kivorra      (DISPLAY reaches an X server by its socket)
//   ip netns del kv-unit; ip netns del kv-desk
//
// The program lists the controller by discovery alone, at 10.99.1.1, and
// connects to it. A computer with loopback alone says on its controller
// lists that nothing can be discovered there, and offers to find a
// controller by its address.

#include "played_controller.h"
#include "played_dali_command.h"
#include "played_options.h"
#include "standard_input_lines.h"
#include "typed_commands.h"

#include "appengine/services/application_identity.h"
#include "model/register_project_model_types.h"
#include "node_network/discovery_endpoints.h"
#include "os/termination_signal_notifier.h"
#include "pellin_core/settings/versioned_settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// The ports as "key=value" lines, written whole or not at all, so that a
// reader never sees half of them.
bool writePortFile(const QString& path, const PlayedController& controller)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QStringLiteral("discovery=%1\nsession=%2\npanels=%3\n")
                   .arg(controller.discoveryPort())
                   .arg(controller.sessionPort())
                   .arg(controller.panelPort())
                   .toUtf8());
    return file.commit();
}

void printLine(const QString& line)
{
    std::fputs(line.toLocal8Bit().append('\n').constData(), stdout);
    std::fflush(stdout);
}

std::optional<int> ballastCount(const QString& text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    if (!ok || value > uint(PlayedController::MaxBallasts))
        return std::nullopt;
    return int(value);
}

// The fixture overrides of --fixture-override and the damage of
// --override-database; false, with the reason, for one it cannot read.
bool takeOverrideOptions(const QStringList& recorded, const QString& damage, PlayedController::Options& options,
                         QString& error)
{
    if (recorded.size() > qsizetype(PlayedOverrides::MaxFixtures)) {
        error = QStringLiteral("--fixture-override names %1 fixtures at most").arg(PlayedOverrides::MaxFixtures);
        return false;
    }
    for (const QString& text : recorded) {
        const auto override = PlayedOverrides::parse(text, error);
        if (!override) {
            error = QStringLiteral("--fixture-override: %1").arg(error);
            return false;
        }
        options.fixtureOverrides.push_back(*override);
    }
    if (damage.isEmpty())
        return true;
    const auto named = PlayedOverrides::damageNamed(damage);
    if (!named) {
        error = QStringLiteral("--override-database takes cut-short or not-an-archive");
        return false;
    }
    options.overrideDamage = *named;
    return true;
}

// "BUS:ADDRESSED[:NEW]", the bus named as the program names it: "own" the
// controller's own bus, "port1" to "port4" the DALI unit's ports; a unit
// port not named holds no ballast.
// A short address as the program shows it, 1 to 64, into 0 to 63.
std::optional<int> shownShortAddress(const QString& text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    if (!ok || value < 1 || value > uint(PlayedController::MaxBallasts))
        return std::nullopt;
    return int(value) - 1;
}

// removed=A, replaced=A and moved=A>B, comma-separated; false for one it
// cannot read.
bool takeDaliChanges(const QString& text, PlayedController::DaliBusChanges& changes)
{
    for (const QString& change : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString kind = change.section(QLatin1Char('='), 0, 0).trimmed();
        const QString value = change.section(QLatin1Char('='), 1);
        if (kind == QLatin1String("moved")) {
            const auto from = shownShortAddress(value.section(QLatin1Char('>'), 0, 0));
            const auto to = shownShortAddress(value.section(QLatin1Char('>'), 1));
            if (!from || !to || value.count(QLatin1Char('>')) != 1)
                return false;
            changes.moved.emplace_back(*from, *to);
            continue;
        }
        const auto address = shownShortAddress(value);
        if (!address)
            return false;
        if (kind == QLatin1String("removed"))
            changes.removed.push_back(*address);
        else if (kind == QLatin1String("replaced"))
            changes.replaced.push_back(*address);
        else
            return false;
    }
    return true;
}

bool takeDaliBus(const QString& text, PlayedController::Options& options)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 4)
        return false;
    const auto addressed = ballastCount(parts[1]);
    const auto fresh = parts.size() >= 3 ? ballastCount(parts[2]) : std::optional<int>(0);
    PlayedController::DaliBusChanges changes;
    if (!addressed || !fresh || (parts.size() == 4 && !takeDaliChanges(parts[3], changes)))
        return false;
    const QString bus = parts[0].trimmed().toLower();
    if (bus == QLatin1String("own")) {
        options.addressedBallasts = *addressed;
        options.newBallasts = *fresh;
        options.ownChanges = std::move(changes);
        return true;
    }
    bool ok = false;
    const int port = bus.startsWith(QLatin1String("port")) ? bus.mid(4).toInt(&ok) : 0;
    if (!ok || port < 1 || port > PlayedController::DaliUnitPorts)
        return false;
    if (options.unitBuses.size() < std::size_t(port))
        options.unitBuses.resize(std::size_t(port));
    options.unitBuses[std::size_t(port - 1)] = {*addressed, *fresh, std::move(changes)};
    return true;
}

// Identity records carry 15 bytes of it, and the discovery record's
// parentheses, commas and equals signs must not occur in it.
constexpr qsizetype MaxSerialLength = 15;
bool isSerialNumber(const QString& serial)
{
    if (serial.isEmpty() || serial.size() > MaxSerialLength)
        return false;
    for (const QChar c : serial) {
        if (c.unicode() > 0x7F || !(c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')))
            return false;
    }
    return true;
}

// Where the program's settings send discovery queries.
DiscoveryEndpoints settingsEndpoints()
{
    VersionedSettings::setDefaultStore(VeskoIdentity::organisationName, VeskoIdentity::settingsApplicationName);
    return DiscoveryEndpoints::fromSettings(VersionedSettings::instance());
}

// --discovery-interface ADDRESS/PREFIX: an IPv4 address an interface can
// hold (not loopback, a group or any) with a prefix length of 1 to 32; false,
// with the reason, otherwise.
bool takeDiscoveryInterface(const QCommandLineParser& parser, PlayedController::Options& options, QString& error)
{
    if (!parser.isSet(optionName(PlayedOption::DiscoveryInterface)))
        return true;
    const QString text = parser.value(optionName(PlayedOption::DiscoveryInterface));
    const QPair<QHostAddress, int> subnet = QHostAddress::parseSubnet(text);
    const QHostAddress address(text.section(QLatin1Char('/'), 0, 0));
    const bool wellFormed = text.contains(QLatin1Char('/')) && address.protocol() == QAbstractSocket::IPv4Protocol
                            && subnet.second >= 1 && subnet.second <= 32 && !address.isLoopback()
                            && !address.isMulticast() && address != QHostAddress(QHostAddress::AnyIPv4);
    if (!wellFormed) {
        error = QStringLiteral("--discovery-interface takes an interface's IPv4 address and prefix length, such as "
                               "10.99.1.1/24 (not a loopback, group or any address)");
        return false;
    }
    if (options.throughHostInterface) {
        error = QStringLiteral("--discovery-interface and --through-host-interface cannot be given together");
        return false;
    }
    options.discoveryInterface = address;
    options.discoveryPrefixLength = subnet.second;
    options.discoveryGroup = settingsEndpoints().recordGroup;
    return true;
}

struct CommandLine
{
    std::optional<PlayedController::Options> parse(QCoreApplication& application, QString& error)
    {
        QCommandLineParser parser;
        parser.setApplicationDescription(QStringLiteral("A controller played on this computer for walks and tests.\n\n")
                                         + typedCommandHelp() + QLatin1Char('\n') + playedDaliCommandHelp());
        parser.addHelpOption();
        addPlayedOptions(parser);
        parser.process(application);
        const PlayedArguments given(parser);
        if (!given.check(error))
            return std::nullopt;
        PlayedController::Options options;
        options.name = given.text(O::Name);
        options.serial = given.text(O::Serial);
        options.userName = given.text(O::User);
        options.password = given.text(O::Password);
        options.open = given.isSet(O::Open);
        options.throughHostInterface = given.isSet(O::ThroughHostInterface);
        options.keepIn = given.text(O::KeepIn);
        options.sessionPort = given.number<std::uint16_t>(O::SessionPort);
        options.discoveryPort = given.isSet(O::DiscoveryPort) ? given.number<std::uint16_t>(O::DiscoveryPort)
                                                              : settingsEndpoints().devicePort;
        options.addressedBallasts = given.number<int>(O::DaliBallasts);
        // A count of ballasts given is the whole bus: the one without a short
        // address comes only with the bus played when none is asked for.
        options.newBallasts = given.isSet(O::NewDaliBallasts) || !given.isSet(O::DaliBallasts)
                                  ? given.number<int>(O::NewDaliBallasts)
                                  : 0;
        if (!isSerialNumber(options.serial)) {
            error = QStringLiteral("--serial takes a serial number of 1 to %1 letters, digits, \"-\" or \"_\"")
                        .arg(MaxSerialLength);
            return std::nullopt;
        }
        if (!takeDropPoint(given, options, error) || !takeDaliFaults(given, options, error))
            return std::nullopt;
        if (given.isSet(O::StallUploadAt))
            options.stallUploadAt = given.number<std::uint64_t>(O::StallUploadAt);
        if (given.isSet(O::WirePort))
            options.wirePort = given.number<std::uint16_t>(O::WirePort);
        options.tellLevels = given.isSet(O::TellLevels);
        options.tellDaliReceiptTimes = given.isSet(O::TellDaliReceiptTimes);
        if (given.isSet(O::TellRecordGaps))
            options.tellRecordGapsMs = given.number<int>(O::TellRecordGaps);
        options.answerTwice = given.isSet(O::DaliAnswerTwice);
        options.logWithoutHistory = given.isSet(O::LogWithoutHistory);
        options.holdsOverrides = given.isSet(O::HoldsOverrides);
        options.settingsAnsweredAs = given.text(O::AnswerSettingsAs);
        if (!options.settingsAnsweredAs.isEmpty() && !isSerialNumber(options.settingsAnsweredAs)) {
            error = QStringLiteral("--answer-settings-as takes a serial number 1 to %1 letters, digits, \"-\" or \"_\"")
                        .arg(MaxSerialLength);
            return std::nullopt;
        }
        if (!takeInformationOptions(given, options, error) || !takeDiscoveryInterface(parser, options, error))
            return std::nullopt;
        if (!takeOverrideOptions(given.texts(O::FixtureOverride), given.text(O::OverrideDatabase), options, error))
            return std::nullopt;
        for (const QString& bus : given.texts(O::DaliBus)) {
            if (!takeDaliBus(bus, options)) {
                error = QStringLiteral("--dali-bus takes bus:addressed[:new[:changes]], the bus own or port1 to port%1, "
                                       "each count 0 to %2 and the changes removed=A, replaced=A or moved=A>B "
                                       "(short addresses 1 to 64, comma-separated)")
                            .arg(PlayedController::DaliUnitPorts)
                            .arg(PlayedController::MaxBallasts);
                return std::nullopt;
            }
        }
        portFilePath = given.text(O::PortFile);
        projectPath = given.text(O::RunsProject);
        return options;
    }

    QString portFilePath;
    QString projectPath;

private:
    using O = PlayedOption;

    // --drop-at POINT[:FRAME]; false, with the reason, for a point it does
    // not know or a frame where none is counted.
    static bool takeDropPoint(const PlayedArguments& given, PlayedController::Options& options, QString& error)
    {
        if (!given.isSet(O::DropAt))
            return true;
        const QString point = given.text(O::DropAt).section(QLatin1Char(':'), 0, 0);
        const QString frame = given.text(O::DropAt).section(QLatin1Char(':'), 1);
        options.dropAt = PlayedController::dropPointNamed(point);
        bool ok = true;
        if (options.dropAt == PlayedController::DropPoint::DaliReaddress)
            options.dropAtDaliFrame = PlayedController::DropAfterReaddressFrames;
        if (!frame.isEmpty())
            options.dropAtDaliFrame = frame.toInt(&ok);
        const bool counted = options.dropAt == PlayedController::DropPoint::DaliDiscovery
                             || options.dropAt == PlayedController::DropPoint::DaliReaddress;
        if (options.dropAt == PlayedController::DropPoint::Never || !ok || options.dropAtDaliFrame < 1
            || (!frame.isEmpty() && !counted)) {
            error = QStringLiteral("--drop-at takes dali-discovery (or dali-discovery:FRAME, FRAME 1 up), "
                                   "dali-readdress (or dali-readdress:FRAME), upload or live-output");
            return false;
        }
        return true;
    }

    // --dali-shared-address (a short address the commissioned ballasts hold)
    // and --dali-cut-short.
    static bool takeDaliFaults(const PlayedArguments& given, PlayedController::Options& options, QString& error)
    {
        if (given.isSet(O::DaliSharedAddress)) {
            bool ok = false;
            const int shared = given.text(O::DaliSharedAddress).toInt(&ok, 10);
            if (!ok || shared < 1 || shared > options.addressedBallasts) {
                error = QStringLiteral("--dali-shared-address takes a short address the commissioned ballasts hold, "
                                       "1 to %1")
                            .arg(options.addressedBallasts);
                return false;
            }
            options.sharedAddress = shared - 1;
        }
        if (given.isSet(O::DaliCutShort))
            options.cutShortAddress = given.number<int>(O::DaliCutShort) - 1;
        return true;
    }

    // --answer-info-after, --answer-info-twice, --patch-capacity,
    // --uninitialised and --firmware; false, with the reason, for a version
    // it cannot read.
    static bool takeInformationOptions(const PlayedArguments& given, PlayedController::Options& options,
                                       QString& error)
    {
        if (given.isSet(O::AnswerInfoAfter))
            options.answerInfoAfterMs = given.number<int>(O::AnswerInfoAfter);
        options.answerInfoTwice = given.isSet(O::AnswerInfoTwice);
        options.uninitialised = given.isSet(O::Uninitialised);
        options.patchCapacity = given.number<std::uint32_t>(O::PatchCapacity);
        if (!given.isSet(O::Firmware))
            return true;
        const QStringList parts = given.text(O::Firmware).split(QLatin1Char('.'));
        bool ok = true;
        for (int i = 0; i < 3; ++i) {
            const uint part = parts.size() == 3 ? parts[i].toUInt(&ok, 10) : 0;
            if (parts.size() != 3 || !ok || part > 63) {
                error = QStringLiteral("--firmware takes major.minor.patch, each 0 to 63");
                return false;
            }
            options.firmware[std::size_t(i)] = std::uint8_t(part);
        }
        options.firmware[3] = 0;
        return true;
    }
};

// The project file the controller runs from the start, read no further than
// an upload may be long; empty with the reason set when it cannot be.
std::optional<QByteArray> heldProject(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("the project file %1 could not be read").arg(path);
        return std::nullopt;
    }
    const QByteArray bytes = file.read(qint64(PlayedController::MaxHeldTransfer) + 1);
    if (std::uint64_t(bytes.size()) > PlayedController::MaxHeldTransfer) {
        error = QStringLiteral("the project file %1 is larger than an upload may be").arg(path);
        return std::nullopt;
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // The touch stations of a project it receives are read from its database.
    Tarnel::registerProjectModelTypes();
    CommandLine commandLine;
    QString error;
    const std::optional<PlayedController::Options> options = commandLine.parse(application, error);
    if (!options) {
        std::fprintf(stderr, "kivorra_fake_controller: %s\n", qPrintable(error));
        return 2;
    }
    TerminationSignalNotifier termination;
    QObject::connect(&termination, &TerminationSignalNotifier::terminationRequested, &application,
                     &QCoreApplication::quit);
    PlayedController controller(*options, printLine);
    if (!commandLine.projectPath.isEmpty()) {
        const std::optional<QByteArray> project = heldProject(commandLine.projectPath, error);
        if (!project || !controller.holdProject(*project)) {
            std::fprintf(stderr, "kivorra_fake_controller: %s\n",
                         qPrintable(project ? QStringLiteral("the project file's identity could not be read") : error));
            return 1;
        }
    }
    if (!controller.start(error)) {
        std::fprintf(stderr, "kivorra_fake_controller: %s\n", qPrintable(error));
        return 1;
    }
    printLine(QStringLiteral("%1 %2 answers discovery on port %3, sessions on port %4, touch panels on port %5")
                  .arg(QLatin1String(PlayedController::ModelCode), options->serial)
                  .arg(controller.discoveryPort())
                  .arg(controller.sessionPort())
                  .arg(controller.panelPort()));
    controller.restoreKept();
    if (!commandLine.portFilePath.isEmpty() && !writePortFile(commandLine.portFilePath, controller)) {
        std::fprintf(stderr, "kivorra_fake_controller: the port file could not be written\n");
        return 1;
    }
    const TypedCommandContext typedContext{controller, int(options->unitBuses.size()), printLine};
    StandardInputLines typed([&typedContext](const QString& line, bool tooLong) {
        if (tooLong)
            printLine(QStringLiteral("refused: a line is %1 characters at most").arg(StandardInputLines::MaxLine));
        else if (!line.trimmed().isEmpty())
            runTypedLine(typedContext, line);
    });
    const int result = application.exec();
    controller.shutDown();
    printLine(QStringLiteral("stopped"));
    return result;
}
