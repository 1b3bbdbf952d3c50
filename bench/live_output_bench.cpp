// Live output through the node controller to a controller on 127.0.0.1: 128
// universes of DMX output events every 25 ms frame (the per-universe gap
// between consecutive messages at the controller, p99), and a burst of 1,000
// DALI commands over 16 buses taken into the paced queues.
//
// Target: the p99 gap stays within a few milliseconds of the 25 ms frame; the
// burst costs well under one 25 ms frame.

#include "archive/access.h"
#include "archive/project_database.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "model/output/controller.h"
#include "model/register_project_model_types.h"
#include "node_network/discovery_info.h"
#include "node_network/frame_reader.h"
#include "node_network/node_controller.h"
#include "output/dmx_output_event.h"
#include "output/live_output.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

void applicationOnce()
{
    static int argc = 1;
    static char name[] = "live_output_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static const bool registered = [] {
        Tarnel::registerProjectModelTypes();
        return true;
    }();
    (void)registered;
}

// Counts and time-stamps the frames it receives.
class Receiver : public QObject
{
public:
    std::vector<qint64> arrivals;
    int dali = 0;
    QElapsedTimer clock;

    Receiver()
    {
        clock.start();
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            m_peer = m_server.nextPendingConnection();
            connect(m_peer, &QTcpSocket::readyRead, this, [this] {
                while (m_peer->bytesAvailable() > 0) {
                    if (const QByteArray* frame = readFrame(*m_peer, m_frames)) {
                        const std::uint16_t type = NetMessageView(*frame).type();
                        if (type == 36)
                            arrivals.push_back(clock.nsecsElapsed() / 1000);
                        else if (type == 42)
                            ++dali;
                    }
                }
            });
            NetMessage hello;
            buildAuthentication(hello, SecurityGroup::Administration, 1);
            m_peer->write(hello.toByteArray());
        });
    }
    std::uint16_t port() const { return m_server.serverPort(); }

private:
    QTcpServer m_server;
    QTcpSocket* m_peer = nullptr;
    FrameState m_frames;
};

struct Site
{
    Archive::DatabaseId db;
    Receiver receiver;
    std::unique_ptr<NodeController> controller;
    NodeKey key{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("LIVE")};

    Site()
    {
        db = Archive::initialiseDatabase(Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
                                         Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(db);
        auto object = std::make_shared<Controller>();
        object->setModelType(7);
        object->setSerialNumber(0, QStringLiteral("LIVE"));
        {
            Archive::EditContext edit;
            Archive::ObjectId id = 1;
            Archive::addObject(19, id, Archive::PointerBase(object));
            edit.commit();
        }
        NodeControllerContext context;
        context.uptime = [] { return std::int64_t(0); };
        context.interfaces = [] {
            HostInterface host;
            host.index = 1;
            host.usable = true;
            QNetworkAddressEntry entry;
            entry.setIp(QHostAddress::LocalHost);
            entry.setPrefixLength(8);
            host.entries.append(entry);
            return QList<HostInterface>{host};
        };
        controller = std::make_unique<NodeController>(context);
        DiscoveryInfo info;
        info.type = 7;
        info.sender = QHostAddress::LocalHost;
        info.port = receiver.port();
        info.subnet = 8;
        info.interfaceIndex = 1;
        info.firmwareVersion = {2, 1, 1, 0};
        controller->nodeDiscovered(key, info);
        while (!controller->isConnected(key))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    ~Site()
    {
        OutputLive::setLiveOutputReceiver(nullptr);
        controller.reset();
        Archive::cleanupDatabase(db);
    }
};

void BM_LiveDmx128UniversesPerFrame(benchmark::State& state)
{
    applicationOnce();
    Site site;
    OutputLive::setLiveOutputReceiver(site.controller.get());
    constexpr int Universes = 128;
    constexpr int Frames = 40;
    const QByteArray payload(LiveOutputRecordSize, '\x40');
    for (auto _ : state) {
        site.receiver.arrivals.clear();
        QElapsedTimer frameClock;
        frameClock.start();
        for (int frame = 0; frame < Frames; ++frame) {
            for (int universe = 0; universe < Universes; ++universe)
                OutputLive::postDmxOutput(1, payload);
            while (frameClock.elapsed() < 25 * (frame + 1))
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        while (site.receiver.arrivals.size() < std::size_t(Universes * Frames))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        std::vector<qint64> gaps;
        for (int frame = 1; frame < Frames; ++frame) {
            for (int universe = 0; universe < Universes; ++universe)
                gaps.push_back(site.receiver.arrivals[std::size_t(frame * Universes + universe)]
                               - site.receiver.arrivals[std::size_t((frame - 1) * Universes + universe)]);
        }
        std::sort(gaps.begin(), gaps.end());
        state.counters["p99_gap_us"] = double(gaps[gaps.size() * 99 / 100]);
        state.counters["median_gap_us"] = double(gaps[gaps.size() / 2]);
    }
}
BENCHMARK(BM_LiveDmx128UniversesPerFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Queue1000DaliCommandsOver16Buses(benchmark::State& state)
{
    applicationOnce();
    Site site;
    for (auto _ : state) {
        // Each bus sends its first command at once and keeps the rest, in
        // arrival order, for its timer: the cost of taking in a burst.
        for (int i = 0; i < 1000; ++i) {
            const std::uint32_t bus = std::uint32_t(i % 16);
            site.controller->queueDaliOutput({site.key, {100, 1}, bus}, 1, std::uint8_t(i / 16), 0, 16, {});
        }
        state.PauseTiming();
        for (std::uint32_t bus = 0; bus < 16; ++bus)
            site.controller->removeDaliQueue(site.key, {100, 1}, bus);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Queue1000DaliCommandsOver16Buses)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
