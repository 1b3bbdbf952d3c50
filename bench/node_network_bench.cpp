// Node network: framing a controller's byte stream, taking in a burst of
// discovery answers, and one loss-check pass over a large node table.
//
// Target: framing and discovery stay far below the GUI thread's frame budget:
// a 1,000-byte frame read one byte at a time in well under 1 ms, 500 answers
// parsed and merged in under 20 ms, one loss check over 500 nodes in under
// 1 ms.

#include "node_network/discovery_datagram.h"
#include "node_network/discovery_info.h"
#include "node_network/frame_reader.h"
#include "node_network/node_controller.h"

#include <QCoreApplication>
#include <QIODevice>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

class FeedDevice : public QIODevice
{
public:
    FeedDevice() { open(QIODevice::ReadOnly); }
    void feed(const QByteArray& bytes) { m_pending.append(bytes); }
    bool isSequential() const override { return true; }
    // QIODevice may read ahead into its own buffer. Those bytes have left m_pending but not
    // reached the reader, so without the base class's count the bulk loop could stop with frames
    // still undelivered.
    qint64 bytesAvailable() const override { return m_pending.size() - m_read + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 size) override
    {
        // With nothing pending this gives 0, which for a sequential device means no data for now,
        // not an error.
        const qint64 n = std::min<qint64>(size, m_pending.size() - m_read);
        std::memcpy(data, m_pending.constData() + m_read, static_cast<std::size_t>(n));
        m_read += n;
        // Keeps the array from growing over many rounds. Both must be reset together: an old
        // m_read against an emptied array would make the available count negative.
        if (m_read == m_pending.size()) {
            m_pending.clear();
            m_read = 0;
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_pending;
    qint64 m_read = 0;
};

// length counts the whole frame, its 12 leading bytes included, so it must be at least 12 and fit
// in two bytes. For 1000 the length bytes are 03 E8 and 988 filler bytes follow.
QByteArray frameOf(int length)
{
    QByteArray bytes = QByteArray::fromHex("93817F5D0000");
    bytes.append(char(length >> 8));
    bytes.append(char(length & 0xFF));
    bytes.append(QByteArray::fromHex("00210000"));
    bytes.append(QByteArray(length - 12, 'x'));
    return bytes;
}

// BENCHMARK_MAIN creates no application object, so the benchmarks that need one call this first.
// The arguments are static because QCoreApplication keeps referring to them.
void QCoreApplicationOnce()
{
    static int argc = 1;
    static char name[] = "node_network_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

void BM_ReadFrameOneByteAtATime(benchmark::State& state)
{
    const QByteArray frame = frameOf(1000);
    FeedDevice device;
    // Outlives the single calls, so that one frame can be put together over 1000 calls that each
    // find one new byte.
    FrameState frames;
    for (auto _ : state) {
        int delivered = 0;
        for (const char byte : frame) {
            device.feed(QByteArray(1, byte));
            delivered += readFrame(device, frames) != nullptr;
        }
        benchmark::DoNotOptimize(delivered);
    }
}
BENCHMARK(BM_ReadFrameOneByteAtATime);

void BM_ReadFramesInBulk(benchmark::State& state)
{
    QByteArray stream;
    // Gives 100 different lengths from 12 to at most 1011: 12 for i = 0 (no filler at all), 109
    // for i = 1, 79 for i = 11.
    for (int i = 0; i < 100; ++i)
        stream.append(frameOf(12 + (i * 97) % 1000));
    FeedDevice device;
    FrameState frames;
    for (auto _ : state) {
        device.feed(stream);
        int delivered = 0;
        while (device.bytesAvailable() > 0)
            delivered += readFrame(device, frames) != nullptr;
        benchmark::DoNotOptimize(delivered);
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
}
BENCHMARK(BM_ReadFramesInBulk);

// The clock reads the caller's variable by reference, so now must outlive the controller; both
// callers declare it first. Time moves only when a benchmark changes it.
NodeControllerContext quietContext(std::int64_t& now)
{
    NodeControllerContext context;
    context.uptime = [&now] { return now; };
    context.interfaces = [] {
        HostInterface host;
        host.index = 1;
        host.usable = true;
        QNetworkAddressEntry entry;
        entry.setIp(QHostAddress(QStringLiteral("10.0.0.1")));
        entry.setPrefixLength(8);
        host.entries.append(entry);
        return QList<HostInterface>{host};
    };
    return context;
}

// The serials are all different while the wheel repeats after 16: i = 17 gives SN-17 with wheel 1.
std::vector<QByteArray> answers(int count)
{
    std::vector<QByteArray> datagrams;
    for (int i = 0; i < count; ++i) {
        datagrams.push_back(Discovery::answerDatagram(
            QStringLiteral("(type=KVJ5),(serial=SN-%1),(version=2.1.1),(port=38008),(subnet=8),(wheel=%2),"
                           "(watchdog=yes),(gwv4=10.0.0.254),(dhcp=yes)")
                .arg(i)
                .arg(i % 16)
                .toUtf8()));
    }
    return datagrams;
}

void BM_DiscoveryBurstOf500(benchmark::State& state)
{
    QCoreApplicationOnce();
    const std::vector<QByteArray> datagrams = answers(500);
    std::int64_t now = 1000;
    // Lives across the rounds: the first one brings 500 new serials, later ones repeat them and
    // measure merging into a full table.
    NodeController controller(quietContext(now));
    for (auto _ : state) {
        for (std::size_t i = 0; i < datagrams.size(); ++i) {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(datagrams[i].constData());
            const std::size_t size = static_cast<std::size_t>(datagrams[i].size());
            if (!Discovery::isValidDatagram(bytes, size))
                continue;
            controller.onDiscoveryRecord(Discovery::parseRecords(Discovery::recordText(bytes, size)),
                                         QHostAddress(0x0A000000u + 2 + static_cast<std::uint32_t>(i)), 38008, 1);
        }
        ++now;
    }
    state.counters["nodes"] = static_cast<double>(controller.nodeKeys().size());
}
BENCHMARK(BM_DiscoveryBurstOf500)->Unit(benchmark::kMillisecond);

void BM_LossCheckOver500Nodes(benchmark::State& state)
{
    QCoreApplicationOnce();
    std::int64_t now = 1000;
    NodeController controller(quietContext(now));
    const std::vector<QByteArray> datagrams = answers(500);
    for (std::size_t i = 0; i < datagrams.size(); ++i) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(datagrams[i].constData());
        controller.onDiscoveryRecord(Discovery::parseRecords(Discovery::recordText(bytes, datagrams[i].size())),
                                     QHostAddress(0x0A000000u + 2 + static_cast<std::uint32_t>(i)), 38008, 1);
    }
    // now stays at 1000, so each pass checks at 6000 against answers taken in at 1000, and the
    // passes do equal work.
    for (auto _ : state)
        controller.checkNodes(now + 5000); // everyone still present
}
BENCHMARK(BM_LossCheckOver500Nodes)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
