// A 200 MB project upload to a controller on 127.0.0.1 that acknowledges at
// once: over the node table with no one listening to its progress, with the
// upload page's progress handling on every report (handler position and the
// "%1% complete" text), and the raw socket copy of the same bytes as the floor.
//
// Target: the page's progress handling adds under 5% to the upload's time,
// and the upload stays within three times the raw socket copy.

#include "controller_messages/login_messages.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "helpers/upload_project/upload_project_progress_page.h"
#include "node_network/discovery_info.h"
#include "node_network/frame_reader.h"
#include "node_network/node_controller.h"
#include "pellin_core/progress_handler.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QNetworkInterface>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr qint64 Size = 200LL * 1024 * 1024;

// Creates the QCoreApplication that sockets and processEvents need, since BENCHMARK_MAIN supplies
// none. The first call builds it and later calls do nothing, so each benchmark can start with this
// whichever of them a filter leaves to run. QCoreApplication keeps using argc and argv for its
// whole life, which is why they are static as well.
void applicationOnce()
{
    static int argc = 1;
    static char name[] = "upload_progress_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// Built on first use and then shared. QBuffer::setData takes a QByteArray by implicit sharing, so
// an upload does not begin by copying the 200 MB.
const QByteArray& payload()
{
    static const QByteArray data(Size, 'u');
    return data;
}

// A controller that opens the session and acknowledges every chunk at once.
class AckingController : public QObject
{
public:
    AckingController()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            m_peer = m_server.nextPendingConnection();
            connect(m_peer, &QTcpSocket::readyRead, this, [this] { read(); });
            NetMessage hello;
            buildAuthentication(hello, SecurityGroup::Administration, 1);
            m_peer->write(hello.toByteArray());
        });
    }
    std::uint16_t port() const { return m_server.serverPort(); }

private:
    void read()
    {
        // One readyRead may announce several frames or part of one, so the loop runs until the
        // socket is empty, and m_frames carries the reading state over to the next call.
        while (m_peer->bytesAvailable() > 0) {
            const QByteArray* frame = readFrame(*m_peer, m_frames);
            if (!frame)
                continue;
            const NetMessageView view(*frame);
            if (view.type() != 7 && view.type() != 8)
                continue;
            // The acknowledgement carries a running total, not the size of one chunk. A type 7
            // frame restarts it and still counts its own bytes: frames of 1,024 and 524 bytes,
            // types 7 and 8, are answered with 1,000 and then 1,500. Without the restart, a second
            // upload in the session would begin at the first one's total.
            if (view.type() == 7)
                m_received = 0;
            m_received += static_cast<std::uint64_t>(frame->size() - 24);
            NetMessage ack;
            buildTransferAck(ack, 2, m_received);
            m_peer->write(ack.toByteArray());
        }
    }

    QTcpServer m_server;
    QTcpSocket* m_peer = nullptr;
    FrameState m_frames;
    std::uint64_t m_received = 0;
};

// Member order matters: fake is built before the constructor body asks for its port, and
// controller, declared after it, is destroyed first, while its peer still exists.
struct Session
{
    AckingController fake;
    std::unique_ptr<NodeController> controller;
    NodeKey key{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("BENCH")};

    Session()
    {
        NodeControllerContext context;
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
        info.port = fake.port();
        info.subnet = 8;
        info.interfaceIndex = 1;
        info.firmwareVersion = {2, 1, 1, 0};
        controller->nodeDiscovered(key, info);
        // Client and fake share this thread, so nothing moves unless events are processed here; a
        // blocking wait would never see the connection.
        while (!controller->isConnected(key))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    // One whole upload; false when it did not succeed.
    bool upload()
    {
        // -1 stands for no result yet. The wait below ends at the first result of 0 or more, and 0
        // alone counts as success.
        int code = -1;
        auto connection = QObject::connect(controller.get(), &NodeController::nodeUploadResult,
                                           [&](const NodeKey&, int result) { code = result; });
        // Ownership is shared because the upload goes on reading the buffer across event loop
        // passes after uploadProject has returned.
        auto buffer = std::make_shared<QBuffer>();
        buffer->setData(payload());
        buffer->open(QIODevice::ReadOnly);
        bool started = controller->uploadProject(key, buffer, 1);
        while (started && code < 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The slot writes to the local code by reference, so it must be gone before this function
        // returns; otherwise a later upload's result would write to a dead variable.
        QObject::disconnect(connection);
        return code == 0;
    }
};

void reportNothing(unsigned long long, unsigned long long, void*) {}
void showNothing(const QString&, const QString&, void*) {}

void BM_Upload200MBWithoutListeners(benchmark::State& state)
{
    applicationOnce();
    Session session;
    for (auto _ : state) {
        if (!session.upload())
            state.SkipWithError("upload failed");
    }
    state.SetBytesProcessed(state.iterations() * Size);
}
BENCHMARK(BM_Upload200MBWithoutListeners)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Upload200MBWithPageProgress(benchmark::State& state)
{
    applicationOnce();
    Session session;
    ProgressHandler progress(&reportNothing, &showNothing, nullptr);
    progress.beginStage(static_cast<unsigned long long>(Size >> 10));
    std::int64_t reports = 0;
    std::int64_t shownReports = 0;
    int shown = -1;
    // What the upload page does with every report.
    auto connection = QObject::connect(session.controller.get(), &NodeController::nodeUploadProgress,
                                       [&](const NodeKey&, int done, int total) {
                                           if (UploadProjectProgressPage::reportProgress(progress, done, total, shown))
                                               ++shownReports;
                                           ++reports;
                                       });
    for (auto _ : state) {
        shown = -1;
        if (!session.upload())
            state.SkipWithError("upload failed");
    }
    // The slot refers to progress, shown and the two counts, which are destroyed before session
    // is. Disconnecting first keeps a late report from reaching them.
    QObject::disconnect(connection);
    // kAvgIterations divides by the iteration count: 600 reports over 3 uploads are printed as
    // 200.
    state.counters["reports"] = benchmark::Counter(double(reports), benchmark::Counter::kAvgIterations);
    state.counters["shown"] = benchmark::Counter(double(shownReports), benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(state.iterations() * Size);
}
BENCHMARK(BM_Upload200MBWithPageProgress)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RawSocketCopy200MB(benchmark::State& state)
{
    applicationOnce();
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    QTcpSocket sender;
    sender.connectToHost(QHostAddress::LocalHost, server.serverPort());
    while (!server.hasPendingConnections())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The server is this socket's parent, but receiver is destroyed before it and takes the socket
    // off the parent's list, so the socket is not deleted twice.
    std::unique_ptr<QTcpSocket> receiver(server.nextPendingConnection());
    qint64 received = 0;
    QObject::connect(receiver.get(), &QTcpSocket::readyRead, [&] { received += receiver->readAll().size(); });
    constexpr qint64 Block = 64 * 1024;
    for (auto _ : state) {
        received = 0;
        for (qint64 at = 0; at < Size; at += Block) {
            sender.write(payload().constData() + at, std::min(Block, Size - at));
            // Keep the send buffer bounded, as the transfer's window does.
            while (sender.bytesToWrite() > 4 * Block)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        // Written is not yet received: up to 256 KiB can still be queued in sender, besides what
        // the system holds, so the iteration ends on the receiver's count.
        while (received < Size)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    state.SetBytesProcessed(state.iterations() * Size);
}
BENCHMARK(BM_RawSocketCopy200MB)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
