// A unit's late information to Commit in "Change controller": the running
// program with its default new project, the played controller of the tests
// (kivorra_fake_controller) as a process of its own at a direct address of
// the project, answering its identity and then its status (with its patch
// capacity) 100 ms late each (--answer-info-after 100), and the controller
// assignment helper shown on its list, the unit checked by the program as it
// arrived.
//
// LateStatusToCommitEnabled: in each round the controller is restarted, so
// that the unit is listed again without its status; the time runs from the
// node table receiving the status (its nodeConfigChanged, heard before the
// helper hears it) to the helper's Commit enabled with the capacity read.
// Target: under 100 ms.
//
// LateIdentityToListedRow: in each round another unit (a serial number of
// its own) is switched on at an address of its own, typed into the project
// while the helper shows its list; the time runs from the node table taking
// the unit's late identity (its nodeFound, as the application's list of
// units, its first listener, announces the row) to the unit's row in the
// page's list and the list painted with it. Target: under 100 ms.

#include "bench_median.h"
#include "bench_paint_counter.h"
#include "bench_running_program.h"

#include "commands/add_direct_connect_address_command.h"
#include "appengine/services/undo_framework.h"
#include "helpers/assign_controller/assign_controller_helper.h"
#include "helpers/assign_controller/assign_controller_helper_model.h"
#include "helpers/assign_controller/assign_controller_helper_page.h"
#include "models/direct_connect_addresses_model.h"
#include "models/discovered_devices_model.h"
#include "models/vesko_universe_proxy_model.h"
#include "node_network/node_controller.h"
#include "pellin_core/settings/versioned_settings.h"
#include "tools/fake_controller/played_options.h"

#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr qint64 StepLimitNs = 30'000'000'000;
const QString Serial = QStringLiteral("BENCH-LATE");
const NodeKey Key(NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), Serial);

VeskoApp* program = nullptr;

std::uint16_t freeTcpPort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// The played controller on a session port it keeps across its restarts.
class LateUnit
{
public:
    explicit LateUnit(std::uint16_t port, QString serial = Serial) : m_port(port), m_serial(std::move(serial)) {}
    ~LateUnit() { stop(); }

    bool start()
    {
        const QString ports = m_home.filePath(QStringLiteral("ports"));
        QFile::remove(ports);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral(KIVORRA_FAKE_CONTROLLER),
                        {playedArgument(PlayedOption::Serial), m_serial, playedArgument(PlayedOption::DiscoveryPort), QStringLiteral("0"),
                         playedArgument(PlayedOption::SessionPort), QString::number(m_port), playedArgument(PlayedOption::PortFile),
                         ports, playedArgument(PlayedOption::AnswerInfoAfter), QStringLiteral("100")});
        if (!m_process.waitForStarted(30000))
            return false;
        return BenchRunningProgram::processUntil(
            [&] {
                m_process.readAll();
                return QFile::exists(ports);
            },
            StepLimitNs);
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(10000);
    }

private:
    std::uint16_t m_port;
    QString m_serial;
    QTemporaryDir m_home;
    QProcess m_process;
};

// The controller assignment helper of the program, shown on its list.
std::unique_ptr<AssignControllerHelper> shownHelper(VeskoAppEngine& engine)
{
    auto helper = std::make_unique<AssignControllerHelper>(AssignControllerHelperServices{
        engine.services().nodeController(), engine.nodeBeacon(), engine.discoveredDevicesModel(),
        engine.directConnectAddressesModel(), engine.services().undoFramework(), engine.services().commandServices(),
        engine.universeProxyModel(), VersionedSettings::instance(), nullptr, nullptr});
    helper->start();
    helper->show();
    return helper;
}

void LateStatusToCommitEnabled(benchmark::State& state)
{
    VeskoAppEngine& engine = *program->engine();
    NodeController& nodes = engine.services().nodeController();
    const std::uint16_t port = freeTcpPort();
    LateUnit unit(port);
    if (port == 0 || !unit.start()) {
        state.SkipWithError("the played controller did not start");
        return;
    }
    const QString address = QStringLiteral("127.0.0.1:%1").arg(port);
    if (!engine.services().undoFramework().push(new AddDirectConnectAddressCommand(address))) {
        state.SkipWithError("the address was not taken");
        return;
    }
    QElapsedTimer sinceStatus;
    bool statusCame = false;
    const QMetaObject::Connection heard =
        QObject::connect(&nodes, &NodeController::nodeConfigChanged, [&](const NodeKey& key) {
            if (key == Key && !statusCame && nodes.nodeInfo(Key).clockReceivedAt != 0) {
                statusCame = true;
                sinceStatus.start();
            }
        });
    // Connected before the helper's own watchers, so heard first: the wait
    // below is what the helper does with the status in the same emission,
    // plus the turn of the event loop that shows it.
    const std::unique_ptr<AssignControllerHelper> shown = shownHelper(engine);
    AssignControllerHelper& helper = *shown;
    const auto commitEnabled = [&] {
        return helper.model().nodeKey() == Key && helper.model().canAssign() && helper.finishButton()->isEnabled();
    };
    bool first = true;
    for (auto _ : state) {
        if (!first) {
            state.PauseTiming();
            unit.stop();
            if (!BenchRunningProgram::processUntil([&] { return nodes.nodeInfo(Key).clockReceivedAt == 0; },
                                                   StepLimitNs)
                || !unit.start()) {
                state.SkipWithError("the played controller did not restart");
                break;
            }
            state.ResumeTiming();
        }
        first = false;
        statusCame = false;
        if (!BenchRunningProgram::processUntil([&] { return statusCame; }, StepLimitNs)
            || !BenchRunningProgram::processUntil(commitEnabled, StepLimitNs)) {
            state.SkipWithError("Commit was not enabled after the status");
            break;
        }
        state.SetIterationTime(double(sinceStatus.nsecsElapsed()) / 1e9);
    }
    QObject::disconnect(heard);
    helper.hide();
    unit.stop();
}
BENCHMARK(LateStatusToCommitEnabled)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void LateIdentityToListedRow(benchmark::State& state)
{
    VeskoAppEngine& engine = *program->engine();
    NodeKey awaited;
    QElapsedTimer sinceIdentity;
    bool identified = false;
    // The application's list of units is the first to hear the identity
    // (it was connected to the table when the program started): its row is
    // announced in the table's emission, which is where the time starts.
    const QMetaObject::Connection heard =
        QObject::connect(&engine.discoveredDevicesModel(), &QAbstractItemModel::rowsAboutToBeInserted, [&] {
            if (!identified) {
                identified = true;
                sinceIdentity.start();
            }
        });
    const std::unique_ptr<AssignControllerHelper> shown = shownHelper(engine);
    AssignControllerHelper& helper = *shown;
    QListView& list = *helper.choosePage()->view();
    const auto listed = [&] {
        for (int row = 0; row < list.model()->rowCount(); ++row)
            if (list.model()->index(row, 0).data(Qt::EditRole).value<NodeKey>() == awaited)
                return true;
        return false;
    };
    // The list's paints with the round's row in it.
    const BenchPaintCounter painted(list.viewport(), listed);
    std::vector<double> toListed;
    std::vector<std::unique_ptr<LateUnit>> units;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString serial = QStringLiteral("BENCH-ROW-%1").arg(++round);
        awaited = AssignControllerHelperModel::controllerKey(serial);
        identified = false;
        const std::uint16_t port = freeTcpPort();
        units.push_back(std::make_unique<LateUnit>(port, serial));
        if (port == 0 || !units.back()->start()) {
            state.SkipWithError("the played controller did not start");
            break;
        }
        state.ResumeTiming();
        if (!engine.services().undoFramework().push(
                new AddDirectConnectAddressCommand(QStringLiteral("127.0.0.1:%1").arg(port)))) {
            state.SkipWithError("the address was not taken");
            break;
        }
        if (!BenchRunningProgram::processUntil([&] { return identified; }, StepLimitNs)) {
            state.SkipWithError("the unit did not name itself");
            break;
        }
        const int paintsBefore = painted.count();
        if (!BenchRunningProgram::processUntil(listed, StepLimitNs)) {
            state.SkipWithError("the row was not listed");
            break;
        }
        toListed.push_back(double(sinceIdentity.nsecsElapsed()) / 1e6);
        if (!BenchRunningProgram::processUntil([&] { return painted.count() > paintsBefore; }, StepLimitNs)) {
            state.SkipWithError("the list was not painted with the row");
            break;
        }
        state.SetIterationTime(double(sinceIdentity.nsecsElapsed()) / 1e9);
    }
    QObject::disconnect(heard);
    helper.hide();
    units.clear();
    if (!toListed.empty())
        state.counters["listed_median_ms"] = BenchSupport::median(toListed);
    state.counters["target_ms"] = 100;
}
BENCHMARK(LateIdentityToListedRow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    BenchRunningProgram running;
    program = &running.application();
    if (!running.openDefaultNewProject())
        return 1;
    return BenchRunningProgram::runBenchmarks(argc, argv);
}
