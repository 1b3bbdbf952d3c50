// Live output through the node controller to a controller on 127.0.0.1: 128
// universes of DMX output events every 25 ms frame (the per-universe gap
// between consecutive messages at the controller, p99), and a burst of 1,000
// DALI commands over 16 buses taken into the paced queues.
//
// Target: the p99 gap stays within a few milliseconds of the 25 ms frame; the
// burst costs well under one 25 ms frame.
//
// The engine side: the drivers of one controller with 64 Art-Net and 64 sACN
// universes of 512 channels reading live bytes, sending every 60 ms tick from
// a thread of their own to a receiver on the GUI thread (per-universe gap
// between frames, p99 jitter against the tick; target within 2 ms), and the
// drivers' cost of one tick.
//
// The same road from the program's own engine, on a machine that runs other
// work: the playback engine on its thread, scheduled as the program's, with a
// project of one controller
// and 40 Art-Net and 40 sACN universes (a project holds at most 80), ticks
// every 60 ms and posts each
// universe's frame to the controller-communications service on the GUI
// thread, which sends it to a controller on 127.0.0.1; meanwhile the benchmark
// keeps every processor it may run on busy (threads of plain arithmetic and
// one process that allocates and frees memory, each pinned to a processor of
// the process's affinity, as many as there are processors), so the output
// holds with every processor busy and the figures depend less on who else
// runs. Reported: the per-universe gap between frames as they
// reach the communications service (and, behind it, the controller), its
// p99 and max jitter against the tick; the engine loop's own lateness; the
// engine thread's processor time per tick as a share of the 60 ms period.
// Target: p99 jitter at the receiver under 2 ms under that load.
//
// Highlighting: 80 universes highlighted at once by one selection, every
// record kept alive; the per-universe gap between records at the controller
// against the 500 ms keep-alive (max and p99), well inside the 2 s the
// controller holds a highlight. And a selection change under Highlight to
// the controller's level: from the new selection handed to the highlighter
// to the arrival at the controller of the last record carrying it, for one
// fixture and for 500 fixtures over five outputs (DMX port, Art-Net, sACN,
// KiNET, a second Art-Net universe). Target: under 100 ms for each.

#include "appengine/simulation/selection_highlighter.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "controller_messages/controller_status.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "model/output/controller.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "model/register_project_model_types.h"
#include "node_network/discovery_info.h"
#include "node_network/frame_reader.h"
#include "node_network/node_controller.h"
#include "node_network/node_info.h"
#include "output/controller_output_drivers.h"
#include "output/dmx_output_event.h"
#include "output/live_output.h"
#include "output/output_live_mask.h"
#include "playback/engine_clock.h"
#include "playback/playback_engine.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

void applicationOnce()
{
    static int argc = 1;
    static char name[] = "live_output_bench";
    static char* argv[] = {name, nullptr};
    // The highlight benchmark's mode machine makes QActions: a GUI application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    static const bool registered = [] {
        Tarnel::registerProjectModelTypes();
        return true;
    }();
    (void)registered;
}

// Runs the event loop until the condition holds, asleep while no event comes
// (a receiver waits on its loop, as the program's does; it never spins), or
// until the time is up: false then.
bool runEventsUntil(const std::function<bool()>& condition, qint64 timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QTimer wake;
    wake.setSingleShot(true);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        wake.start(int(std::max<qint64>(1, deadline.remainingTime())));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// The event loop for that long, asleep between events.
void runEventsFor(qint64 ms)
{
    runEventsUntil([] { return false; }, ms);
}

constexpr qint64 WaitTimeoutMs = 30000;

// Counts and time-stamps the frames it receives.
class Receiver : public QObject
{
public:
    std::vector<qint64> arrivals;
    // Live-output arrivals by the universe number in their record.
    std::map<std::uint16_t, std::vector<qint64>> byUniverse;
    // The same by output kind and universe number.
    std::map<std::pair<std::uint16_t, std::uint16_t>, std::vector<qint64>> byOutput;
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
                        if (type == 36) {
                            const qint64 now = clock.nsecsElapsed() / 1000;
                            arrivals.push_back(now);
                            if (const std::uint8_t* record = readLiveOutputRecord(NetMessageView(*frame))) {
                                byUniverse[std::uint16_t((record[66] << 8) | record[67])].push_back(now);
                                byOutput[{std::uint16_t((record[0] << 8) | record[1]),
                                          std::uint16_t((record[66] << 8) | record[67])}]
                                    .push_back(now);
                            }
                        }
                        else if (type == 42)
                            ++dali;
                    }
                }
            });
            NetMessage hello;
            buildAuthentication(hello, SecurityGroup::Administration, 1);
            m_peer->write(hello.toByteArray());
            // Live output goes only to a controller running the open project.
            ControllerStatus status;
            status.statusValue1 = NodeInfo::ProjectRunningBit;
            status.projectUuid = project;
            NetMessage running;
            buildStatus(running, status);
            m_peer->write(running.toByteArray());
        });
    }
    // The project the controller reports running.
    QUuid project;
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
    // The session reached the controller, which runs the project.
    bool connected = false;

    Site()
    {
        db = Archive::initialiseDatabase(Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
                                         Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(db);
        Archive::mutateDatabaseUniqueId(QUuid::createUuid(), db);
        receiver.project = Archive::getDatabaseUniqueId(db);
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
        connected = runEventsUntil(
            [this] {
                return controller->isConnected(key) && controller->nodeInfo(key).status.projectUuid == receiver.project;
            },
            WaitTimeoutMs);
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
    if (!site.connected) {
        state.SkipWithError("the controller was never connected");
        return;
    }
    OutputLive::setLiveOutputReceiver(site.controller.get());
    constexpr int Universes = 128;
    constexpr int Frames = 40;
    constexpr std::int32_t FrameMs = 25;
    const QByteArray payload(LiveOutputRecordSize, '\x40');
    qint64 longest = 0;
    std::ptrdiff_t lateFrames = 0;
    for (auto _ : state) {
        site.receiver.arrivals.clear();
        // Paced as the engine paces its output: from a thread of its own by
        // the engine's clock, each frame on the deadline a period after the
        // last, while this thread's event loop sends what arrives. A timer
        // of the loop would add its own coarseness to every gap.
        std::thread pacer([&] {
            EngineClock& clock = EngineClock::system();
            for (int frame = 0; frame < Frames; ++frame) {
                const std::uint32_t start = clock.milliseconds();
                for (int universe = 0; universe < Universes; ++universe)
                    OutputLive::postDmxOutput(1, payload);
                const auto elapsed = std::int32_t(clock.milliseconds() - start);
                if (elapsed < FrameMs)
                    clock.sleep(std::uint32_t(FrameMs - elapsed));
            }
        });
        const bool all = runEventsUntil(
            [&] { return site.receiver.arrivals.size() >= std::size_t(Universes * Frames); }, WaitTimeoutMs);
        pacer.join();
        if (!all) {
            state.SkipWithError("not every frame reached the controller");
            return;
        }
        std::vector<qint64> gaps;
        for (int frame = 1; frame < Frames; ++frame) {
            for (int universe = 0; universe < Universes; ++universe)
                gaps.push_back(site.receiver.arrivals[std::size_t(frame * Universes + universe)]
                               - site.receiver.arrivals[std::size_t((frame - 1) * Universes + universe)]);
        }
        std::sort(gaps.begin(), gaps.end());
        state.counters["p99_gap_us"] = double(gaps[gaps.size() * 99 / 100]);
        state.counters["median_gap_us"] = double(gaps[gaps.size() / 2]);
        // Over every iteration: the longest gap, and the frames late. A
        // universe's frame that came half a frame or more after its time is
        // late: the receiver met it a whole frame after the one before.
        const qint64 late = FrameMs * 1500;
        longest = std::max(longest, gaps.back());
        lateFrames += gaps.end() - std::upper_bound(gaps.begin(), gaps.end(), late);
        state.counters["max_gap_us"] = double(longest);
        state.counters["late_frames"] = double(lateFrames);
    }
}
BENCHMARK(BM_LiveDmx128UniversesPerFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Queue1000DaliCommandsOver16Buses(benchmark::State& state)
{
    applicationOnce();
    Site site;
    if (!site.connected) {
        state.SkipWithError("the controller was never connected");
        return;
    }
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

// 64 Art-Net and 64 sACN universes whose every channel reads a live byte.
struct EngineOutputs
{
    OutputLiveMask liveMask;
    ControllerOutputDrivers drivers{1, nullptr, liveMask};
    std::vector<std::unique_ptr<Universe>> universes;
    std::array<std::uint8_t, 512> live{};

    EngineOutputs()
    {
        for (std::uint32_t i = 0; i < 128; ++i) {
            auto universe = std::make_unique<Universe>(
                1, Universe::Address(i < 64 ? OutputProtocol::ArtNet : OutputProtocol::Sacn, i % 64));
            universe->setObjectId(i + 1);
            drivers.addUniverse(*universe, 0);
            std::vector<OutputChannel> channels(512);
            for (std::size_t c = 0; c < 512; ++c)
                channels[c].setPointer(&live[c]);
            drivers.swapChannels(*universe, channels);
            universes.push_back(std::move(universe));
        }
        for (std::size_t c = 0; c < 512; ++c)
            live[c] = std::uint8_t(c);
    }
};

// Keeps the arrival time of every frame by universe.
class FrameClock : public QObject
{
public:
    QElapsedTimer clock;
    std::map<std::pair<std::uint16_t, std::uint16_t>, std::vector<qint64>> arrivals;
    std::size_t count = 0;

    FrameClock() { clock.start(); }
    bool event(QEvent* event) override
    {
        if (event->type() != OutputLive::DmxOutputEvent::type())
            return QObject::event(event);
        const QByteArray& frame = static_cast<OutputLive::DmxOutputEvent*>(event)->getPayload();
        const auto word = [&](int at) { return std::uint16_t((std::uint8_t(frame[at]) << 8) | std::uint8_t(frame[at + 1])); };
        arrivals[{word(0), word(66)}].push_back(clock.nsecsElapsed() / 1000);
        ++count;
        return true;
    }
};

void BM_DriversSend128UniversesPerTick(benchmark::State& state)
{
    applicationOnce();
    EngineOutputs outputs;
    FrameClock receiver;
    OutputLive::setLiveOutputReceiver(&receiver);
    for (auto _ : state) {
        outputs.drivers.sendAll();
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(&receiver);
        state.ResumeTiming();
    }
    OutputLive::setLiveOutputReceiver(nullptr);
    QCoreApplication::sendPostedEvents(&receiver);
}
BENCHMARK(BM_DriversSend128UniversesPerTick)->Unit(benchmark::kMicrosecond);

void BM_EngineThreadFramesToGuiReceiver(benchmark::State& state)
{
    applicationOnce();
    constexpr int Ticks = 30;
    constexpr auto Period = std::chrono::milliseconds(60);
    for (auto _ : state) {
        EngineOutputs outputs;
        FrameClock receiver;
        OutputLive::setLiveOutputReceiver(&receiver);
        std::thread engine([&] {
            auto next = std::chrono::steady_clock::now();
            for (int tick = 0; tick < Ticks; ++tick) {
                std::this_thread::sleep_until(next);
                outputs.drivers.sendAll();
                next += Period;
            }
        });
        // Each frame's event wakes the receiver's loop.
        const bool all = runEventsUntil([&] { return receiver.count >= std::size_t(Ticks) * 128; }, WaitTimeoutMs);
        engine.join();
        if (!all) {
            OutputLive::setLiveOutputReceiver(nullptr);
            state.SkipWithError("not every frame reached the receiver");
            return;
        }
        OutputLive::setLiveOutputReceiver(nullptr);
        std::vector<qint64> jitter;
        for (const auto& [key, times] : receiver.arrivals)
            for (std::size_t i = 1; i < times.size(); ++i)
                jitter.push_back(std::abs(times[i] - times[i - 1] - 60000));
        std::sort(jitter.begin(), jitter.end());
        state.counters["universes"] = double(receiver.arrivals.size());
        state.counters["p99_jitter_us"] = double(jitter[jitter.size() * 99 / 100]);
        state.counters["median_jitter_us"] = double(jitter[jitter.size() / 2]);
    }
}
BENCHMARK(BM_EngineThreadFramesToGuiReceiver)->Unit(benchmark::kMillisecond)->Iterations(1);

// Keeps every processor this process may run on busy while it lives, the
// ones the output's own threads (the engine's loop and the GUI thread that
// sends its frames) run on too, as a machine with every core loaded does: one
// thread of plain arithmetic pinned to each processor but the last, and on
// that last one a process of its own that allocates, touches and frees
// memory; as many loads as processors. The processors are the ones the
// command gave the process (its affinity), not every one the machine has.
// The allocating load runs apart, as a machine's other work does: inside
// this process it would hold the process's own address-space lock while
// preempted, and every page fault of the output's threads would wait for it
// (stalls of over 10 ms that no outside load causes).
class MachineLoad
{
public:
    MachineLoad()
    {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
            return;
        std::vector<int> processors;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &allowed))
                processors.push_back(cpu);
        m_allowed = int(processors.size());
        if (processors.empty())
            return;
        const auto only = [](int cpu) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            return one;
        };
        for (std::size_t i = 0; i + 1 < processors.size(); ++i) {
            m_threads.emplace_back([this] { arithmetic(); });
            const cpu_set_t one = only(processors[i]);
            pthread_setaffinity_np(m_threads.back().native_handle(), sizeof one, &one);
        }
        const cpu_set_t last = only(processors.back());
        m_allocator = fork();
        if (m_allocator == 0) {
            // The child only allocates until it is killed, also when this
            // process dies first.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            sched_setaffinity(0, sizeof last, &last);
            allocations();
        }
    }
    ~MachineLoad()
    {
        m_stop = true;
        for (std::thread& thread : m_threads)
            thread.join();
        if (m_allocator > 0) {
            kill(m_allocator, SIGKILL);
            waitpid(m_allocator, nullptr, 0);
        }
    }
    int allowedProcessors() const { return m_allowed; }
    // The arithmetic threads and the allocating process's one.
    int threads() const { return int(m_threads.size()) + (m_allocator > 0 ? 1 : 0); }

private:
    void arithmetic()
    {
        std::uint64_t x = 88172645463325252ull;
        while (!m_stop.load(std::memory_order_relaxed))
            for (int i = 0; i < 10000; ++i) {
                x ^= x << 13;
                x ^= x >> 7;
                x ^= x << 17;
            }
        benchmark::DoNotOptimize(x);
    }
    [[noreturn]] static void allocations()
    {
        std::uint64_t size = 1;
        for (;;) {
            std::vector<std::unique_ptr<char[]>> blocks;
            for (int i = 0; i < 64; ++i) {
                size = (size * 6364136223846793005ull + 1442695040888963407ull);
                const std::size_t bytes = 64 + (size >> 40) % 65536;
                blocks.emplace_back(new char[bytes]);
                std::memset(blocks.back().get(), int(i), bytes);
            }
            benchmark::DoNotOptimize(blocks.data());
        }
    }

    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
    pid_t m_allocator = -1;
    int m_allowed = 0;
};

// The system clock, as the engine's loop uses it, that also keeps the start
// of every pass and the loop thread's processor time.
class TimedSystemClock : public EngineClock
{
public:
    std::uint32_t milliseconds() override
    {
        if (!m_known.load()) {
            pthread_getcpuclockid(pthread_self(), &m_threadClock);
            m_known = true;
        }
        if (m_passStart) {
            m_starts.push_back(nowMicroseconds());
        }
        m_passStart = !m_passStart; // the loop reads the clock at a pass's start and end
        return EngineClock::system().milliseconds();
    }
    void sleep(std::uint32_t milliseconds) override { EngineClock::system().sleep(milliseconds); }
    void yield() override { EngineClock::system().yield(); }
    void wake() override { EngineClock::system().wake(); }

    // Processor time of the loop's thread so far, in microseconds.
    double threadMicroseconds() const
    {
        timespec used{};
        if (!m_known.load() || clock_gettime(m_threadClock, &used) != 0)
            return 0;
        return double(used.tv_sec) * 1e6 + double(used.tv_nsec) / 1e3;
    }
    // Read only after the loop stopped.
    const std::vector<qint64>& passStarts() const { return m_starts; }

    static qint64 nowMicroseconds()
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

private:
    std::atomic<bool> m_known{false};
    clockid_t m_threadClock{};
    bool m_passStart = true;
    std::vector<qint64> m_starts;
};

// Time-stamps the live-output frames as the communications service gets
// them, and lets the service handle them as ever.
class ArrivalFilter : public QObject
{
public:
    std::map<std::pair<std::uint16_t, std::uint16_t>, std::vector<qint64>> arrivals;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == OutputLive::DmxOutputEvent::type()) {
            const QByteArray& frame = static_cast<OutputLive::DmxOutputEvent*>(event)->getPayload();
            const auto word = [&](int at) {
                return std::uint16_t((std::uint8_t(frame[at]) << 8) | std::uint8_t(frame[at + 1]));
            };
            arrivals[{word(0), word(66)}].push_back(TimedSystemClock::nowMicroseconds());
        }
        return false;
    }
};

// |gap - period| of every pair of consecutive times in each list, sorted.
template <class Lists>
std::vector<qint64> jitterOf(const Lists& lists, qint64 periodUs)
{
    std::vector<qint64> jitter;
    for (const auto& [key, times] : lists)
        for (std::size_t i = 1; i < times.size(); ++i)
            jitter.push_back(std::abs(times[i] - times[i - 1] - periodUs));
    std::sort(jitter.begin(), jitter.end());
    return jitter;
}

void BM_EngineFramesToControllerUnderLoad(benchmark::State& state)
{
    applicationOnce();
    constexpr std::uint32_t Universes = 80;
    constexpr int WarmUpMs = 1000;
    constexpr int Ticks = 150;
    constexpr qint64 PeriodUs = qint64(PlaybackEngine::Period) * 1000;
    Site site;
    if (!site.connected) {
        state.SkipWithError("the controller was never connected");
        return;
    }
    {
        Archive::EditContext edit;
        for (std::uint32_t i = 0; i < Universes; ++i) {
            auto universe = std::make_shared<Universe>(
                1, Universe::Address(i < Universes / 2 ? OutputProtocol::ArtNet : OutputProtocol::Sacn,
                                     i % (Universes / 2)));
            Archive::ObjectId id = Archive::ObjectId(i);
            universe->setObjectId(id);
            Archive::addObject(Universe::_getArrayId(), id, Archive::PointerBase(universe));
        }
        edit.commit();
    }
    QTemporaryDir folder;
    for (auto _ : state) {
        TimedSystemClock clock;
        PlaybackEngine::Context context;
        context.clock = &clock;
        context.realTimeLoop = true; // as the program's engine
        PlaybackEngine engine(context);
        engine.activateProject(site.db, folder.path(), false);
        // Started first, the load's threads take this thread's scheduling as
        // it was, not what installing the receiver asks for it.
        MachineLoad load;
        ArrivalFilter filter;
        site.controller->installEventFilter(&filter);
        // As the program installs its receiver.
        OutputLive::setLiveOutputReceiver(site.controller.get(), OutputLive::ReceiverScheduling::RealTime);
        engine.setPaused(false);
        engine.startThread();
        // The GUI thread waits for its events as the program's does, rather
        // than spinning, which would make it one more load of its own.
        const auto runFor = [](int ms) {
            QEventLoop loop;
            QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
            loop.exec();
        };
        runFor(WarmUpMs);
        filter.arrivals.clear();
        site.receiver.byOutput.clear();
        const double cpuBefore = clock.threadMicroseconds();
        const qint64 wallBefore = TimedSystemClock::nowMicroseconds();
        runFor(Ticks * int(PlaybackEngine::Period));
        const double cpuUsed = clock.threadMicroseconds() - cpuBefore;
        const double ticks = double(TimedSystemClock::nowMicroseconds() - wallBefore) / double(PeriodUs);
        engine.stop();
        OutputLive::setLiveOutputReceiver(nullptr);
        QCoreApplication::processEvents();
        site.controller->removeEventFilter(&filter);
        engine.unload();

        const std::vector<qint64> atService = jitterOf(filter.arrivals, PeriodUs);
        const std::vector<qint64> atController = jitterOf(site.receiver.byOutput, PeriodUs);
        std::vector<qint64> starts = clock.passStarts();
        std::vector<qint64> loop;
        for (std::size_t i = 1; i < starts.size(); ++i)
            loop.push_back(std::abs(starts[i] - starts[i - 1] - PeriodUs));
        std::sort(loop.begin(), loop.end());
        if (atService.empty() || atController.empty() || loop.empty()) {
            state.SkipWithError("no frames reached the controller");
            return;
        }
        const auto p99 = [](const std::vector<qint64>& v) { return double(v[v.size() * 99 / 100]); };
        state.counters["allowed_processors"] = double(load.allowedProcessors());
        state.counters["load_threads"] = double(load.threads());
        state.counters["universes"] = double(filter.arrivals.size());
        state.counters["p99_jitter_us"] = p99(atService); // target: under 2000
        state.counters["max_jitter_us"] = double(atService.back());
        state.counters["median_jitter_us"] = double(atService[atService.size() / 2]);
        state.counters["controller_p99_jitter_us"] = p99(atController);
        state.counters["controller_max_jitter_us"] = double(atController.back());
        state.counters["loop_p99_lateness_us"] = p99(loop);
        state.counters["loop_max_lateness_us"] = double(loop.back());
        state.counters["engine_cpu_per_tick_us"] = cpuUsed / ticks;
        state.counters["engine_cpu_share_pct"] = cpuUsed / ticks / double(PeriodUs) * 100.0;
    }
}
BENCHMARK(BM_EngineFramesToControllerUnderLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

// Fixtures 1 to `count` of a one-channel model lit at 255, each patched to
// `universes[i % size]` at channel `first + i / size`, in the benchmark's own
// patch cache (as the program's holds them).
void addHighlightFixtures(PatchCache& cache, const std::vector<std::int32_t>& universes, std::uint32_t firstId,
                          int count, std::uint16_t first)
{
    {
        Archive::EditContext edit;
        if (!Archive::findObject<FixtureModel>(1)) {
            FixtureModelElement element;
            element.patchPoints = {{0, 1}};
            element.constantChannels = {{0, 255}};
            auto model = std::make_shared<FixtureModel>();
            model->addElement(element);
            Archive::ObjectId modelId = 1;
            Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(model));
        }
        for (int i = 0; i < count; ++i) {
            auto fixture = std::make_shared<Fixture>();
            Archive::ObjectId id = firstId + std::uint32_t(i);
            fixture->setObjectId(id);
            fixture->initialiseFromModel(1);
            Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture));
        }
        edit.commit();
    }
    std::map<std::int32_t, std::vector<PatchRecordContainer::Entry>> byUniverse;
    for (const std::int32_t universe : universes)
        for (const PatchRecordContainer::Entry& entry : cache.entries().entriesOfUniverse(universe))
            byUniverse[universe].push_back(entry);
    for (int i = 0; i < count; ++i) {
        PatchRecordContainer::Entry entry;
        entry.objectId = std::int32_t(firstId) + i;
        entry.elementId = 100000 + entry.objectId;
        entry.universeId = universes[std::size_t(i) % universes.size()];
        entry.address = std::uint16_t(first + i / int(universes.size()));
        entry.width = 1;
        byUniverse[entry.universeId].push_back(entry);
    }
    for (const auto& [universe, entries] : byUniverse)
        cache.setUniverseEntries(universe, entries);
}

void addUniverse(Archive::ObjectId id, const Universe::Address& address)
{
    auto universe = std::make_shared<Universe>(1, address);
    universe->setObjectId(id);
    Archive::addObject(Universe::_getArrayId(), id, Archive::PointerBase(universe));
}

// Eighty Art-Net universes lit by one selection of a fixture on each; only
// keep-alives go out once the highlight stands.
void BM_HighlightKeepAlive80Universes(benchmark::State& state)
{
    applicationOnce();
    constexpr int Universes = 80;
    constexpr int RunMs = 5200;
    Site site;
    if (!site.connected) {
        state.SkipWithError("the controller was never connected");
        return;
    }
    std::vector<std::int32_t> ids;
    {
        Archive::EditContext edit;
        for (int i = 0; i < Universes; ++i) {
            // The universe array's ids run from 0 to 79.
            addUniverse(Archive::ObjectId(i), Universe::Address(OutputProtocol::ArtNet, std::uint16_t(i)));
            ids.push_back(i);
        }
        edit.commit();
    }
    PatchCache cache;
    addHighlightFixtures(cache, ids, 1, Universes, 0);
    std::vector<std::uint32_t> fixtures;
    for (int i = 1; i <= Universes; ++i)
        fixtures.push_back(std::uint32_t(i));
    for (auto _ : state) {
        SelectionHighlighter highlighter(*site.controller, cache);
        highlighter.setNodeKey(site.key);
        highlighter.setFixtures(fixtures);
        site.receiver.byUniverse.clear();
        highlighter.setActive(true);
        QElapsedTimer run;
        run.start();
        runEventsFor(RunMs - run.elapsed());
        highlighter.setActive(false);
        std::vector<qint64> gaps;
        for (const auto& [universe, times] : site.receiver.byUniverse)
            for (std::size_t i = 1; i < times.size(); ++i)
                gaps.push_back(times[i] - times[i - 1]);
        std::sort(gaps.begin(), gaps.end());
        state.counters["universes"] = double(site.receiver.byUniverse.size());
        state.counters["keep_alives"] = double(gaps.size());
        if (gaps.empty())
            continue;
        state.counters["median_gap_ms"] = double(gaps[gaps.size() / 2]) / 1000.0;
        state.counters["p99_gap_ms"] = double(gaps[gaps.size() * 99 / 100]) / 1000.0;
        state.counters["max_gap_ms"] = double(gaps.back()) / 1000.0;
        state.counters["max_over_keep_alive_ms"] = double(gaps.back()) / 1000.0 - SelectionHighlighter::KeepAliveMs;
    }
}
BENCHMARK(BM_HighlightKeepAlive80Universes)->Unit(benchmark::kMillisecond)->Iterations(1);

// A selection change under Highlight to the controller's level: two
// selections of `range(0)` fixtures each, spread over the five outputs,
// taken in turn; each change is timed from the new selection handed to the
// highlighter to the arrival of the last of its records at the controller.
void BM_HighlightSelectionChangeToController(benchmark::State& state)
{
    applicationOnce();
    const int perSelection = int(state.range(0));
    Site site;
    if (!site.connected) {
        state.SkipWithError("the controller was never connected");
        return;
    }
    constexpr Archive::ObjectId SupplyId = 3;
    std::vector<std::int32_t> outputs = {0, 1, 2, 3, 4};
    {
        Archive::EditContext edit;
        auto supply = std::make_shared<KinetPowerSupply>();
        supply->setIpAddress(0x7F000001);
        Archive::ObjectId supplyId = SupplyId;
        Archive::addObject(KinetPowerSupply::_getArrayId(), supplyId, Archive::PointerBase(supply));
        addUniverse(0, Universe::Address(OutputProtocol::Dmx, 0));
        addUniverse(1, Universe::Address(OutputProtocol::ArtNet, 35));
        addUniverse(2, Universe::Address(OutputProtocol::Sacn, 6));
        addUniverse(3, Universe::Address(OutputProtocol::Kinet, SupplyId, 0));
        addUniverse(4, Universe::Address(OutputProtocol::ArtNet, 36));
        edit.commit();
    }
    // One fixture: both selections on the Art-Net universe.
    if (perSelection == 1)
        outputs = {1};
    PatchCache cache;
    addHighlightFixtures(cache, outputs, 1, perSelection, 0);
    addHighlightFixtures(cache, outputs, 1 + std::uint32_t(perSelection), perSelection, 200);
    std::vector<std::uint32_t> selections[2];
    for (int i = 0; i < perSelection; ++i) {
        selections[0].push_back(1 + std::uint32_t(i));
        selections[1].push_back(1 + std::uint32_t(perSelection + i));
    }
    SelectionHighlighter highlighter(*site.controller, cache);
    highlighter.setNodeKey(site.key);
    highlighter.setFixtures(selections[1]);
    highlighter.setActive(true);
    const std::size_t records = outputs.size();
    if (!runEventsUntil([&] { return site.receiver.arrivals.size() >= records; }, WaitTimeoutMs)) {
        state.SkipWithError("the first highlight never arrived");
        return;
    }
    std::vector<double> changes;
    int turn = 0;
    for (auto _ : state) {
        runEventsFor(20);
        const std::size_t before = site.receiver.arrivals.size();
        QElapsedTimer change;
        change.start();
        highlighter.setFixtures(selections[turn]);
        const bool arrived =
            runEventsUntil([&] { return site.receiver.arrivals.size() >= before + records; }, WaitTimeoutMs);
        const double ms = double(change.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000.0);
        if (!arrived) {
            state.SkipWithError("a selection's records never arrived");
            return;
        }
        changes.push_back(ms);
        turn = 1 - turn;
    }
    highlighter.setActive(false);
    std::sort(changes.begin(), changes.end());
    state.counters["fixtures"] = perSelection;
    state.counters["outputs"] = double(records);
    if (!changes.empty()) {
        state.counters["median_ms"] = changes[changes.size() / 2];
        state.counters["max_ms"] = changes.back();
    }
}
BENCHMARK(BM_HighlightSelectionChangeToController)
    ->Arg(1)
    ->Arg(500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

} // namespace

BENCHMARK_MAIN();
