// File transfers over a controller session on 127.0.0.1: an 8 MiB upload to a
// controller that acknowledges each window 5 ms late, and an 8 MiB download.
//
// Target: the upload is bound by the acknowledgement delay (256 windows of
// 32 KiB, about 1.3 s of waiting), not by the desktop; the download runs at
// well over 50 MiB/s.

#include "controller_messages/login_messages.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "node_network/discovery_info.h"
#include "node_network/frame_reader.h"
#include "node_network/node_controller.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

// 8388608 bytes, or 8192 blocks of 1024 as the download sends them.
constexpr int Size = 8 * 1024 * 1024;

void applicationOnce()
{
    static int argc = 1;
    static char name[] = "node_transfer_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// A controller that opens the session, acknowledges uploads after a delay and
// streams a download on request.
class BenchController : public QObject
{
public:
    BenchController()
    {
        // Port 0 lets the system choose a free one; port() reports it, and Session passes it on in
        // the discovery info.
        m_server.listen(QHostAddress::LocalHost, 0);
        // This side speaks first: the authentication message goes out as soon as the connection is
        // accepted, without waiting for a request.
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
        // One readyRead can stand for several frames or for part of one, so the loop runs until
        // the socket is drained. A null result only means that no frame is complete yet; m_frames
        // carries the state to the next call.
        while (m_peer->bytesAvailable() > 0) {
            const QByteArray* frame = readFrame(*m_peer, m_frames);
            if (!frame)
                continue;
            const NetMessageView view(*frame);
            if (view.type() == 7 || view.type() == 8) {
                if (view.type() == 7)
                    m_received = 0; // a new upload
                // 24 bytes of each frame are not counted as data: a frame of 1048 bytes adds 1024.
                m_received += static_cast<std::uint64_t>(frame->size() - 24);
                // Copied, because m_received may grow during the 5 ms delay. Each acknowledgement
                // must carry the running total as it stood when its own frame arrived.
                const std::uint64_t acknowledged = m_received;
                QTimer::singleShot(5, this, [this, acknowledged] {
                    NetMessage ack;
                    buildTransferAck(ack, 2, acknowledged);
                    m_peer->write(ack.toByteArray());
                });
            } else if (view.type() == 49) {
                m_received = 0;
                const QByteArray block(1024, 'd');
                NetMessage message;
                buildTransferFirstChunk(message, 2, Size, block.constData(), block.size());
                m_peer->write(message.toByteArray());
                // The first chunk covered offsets 0 to 1023, so 8191 blocks remain, the last at
                // 8387584. All are written in one go; the socket queues what it cannot send yet.
                for (std::uint64_t at = 1024; at < Size; at += 1024) {
                    buildTransferChunk(message, 2, at, block.constData(), block.size());
                    m_peer->write(message.toByteArray());
                }
                // The stream closes with a chunk that has no data, at the offset equal to the full
                // size.
                buildTransferChunk(message, 2, Size, nullptr, 0);
                m_peer->write(message.toByteArray());
            }
        }
    }

    QTcpServer m_server;
    // Owned by the server, its parent, so it is not deleted here. It is set before read() is
    // connected, so read() does not meet it as null.
    QTcpSocket* m_peer = nullptr;
    FrameState m_frames;
    std::uint64_t m_received = 0;
};

// Both ends of the connection in one thread. Member order matters: the controller is destroyed
// before the clock variable its context reads and before the peer it talks to.
struct Session
{
    BenchController fake;
    std::int64_t now = 0;
    std::unique_ptr<NodeController> controller;
    NodeKey key{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("BENCH")};

    Session()
    {
        NodeControllerContext context;
        context.uptime = [this] { return now; };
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
        // Hands the node over directly, with no discovery datagram. The event loop then drives
        // both ends until the login is through, so that transfers start on an open session.
        controller->nodeDiscovered(key, info);
        while (!controller->isConnected(key))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    // Polls without sleeping, so time spent waiting for a late acknowledgement is largely counted
    // as CPU time too. results must be raised by a slot that runs inside processEvents.
    void runUntil(const int& results)
    {
        while (results == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
};

void BM_Upload8MiBWithDelayedAcks(benchmark::State& state)
{
    applicationOnce();
    Session session;
    const QByteArray data(Size, 'u');
    for (auto _ : state) {
        int results = 0;
        // Starts at a value other than 0, so only a reported success passes the check below.
        int code = -1;
        auto connection = QObject::connect(session.controller.get(), &NodeController::nodeUploadResult,
                                           [&](const NodeKey&, int result) {
                                               ++results;
                                               code = result;
                                           });
        // Shared, since the transfer goes on after uploadProject returns. The data has to be set
        // before opening: QBuffer ignores setData while open.
        auto buffer = std::make_shared<QBuffer>();
        buffer->setData(data);
        buffer->open(QIODevice::ReadOnly);
        session.controller->uploadProject(session.key, buffer, 1);
        session.runUntil(results);
        // The slot refers to this round's local variables, so it must be gone before they are.
        QObject::disconnect(connection);
        if (code != 0)
            state.SkipWithError("upload failed");
    }
    state.SetBytesProcessed(state.iterations() * Size);
}
BENCHMARK(BM_Upload8MiBWithDelayedAcks)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Download8MiB(benchmark::State& state)
{
    applicationOnce();
    // Made outside the loop: connecting and logging in are not timed, and all rounds use the same
    // connection.
    Session session;
    for (auto _ : state) {
        int results = 0;
        int code = -1;
        auto connection = QObject::connect(session.controller.get(), &NodeController::nodeDownloadResult,
                                           [&](const NodeKey&, int result) {
                                               ++results;
                                               code = result;
                                           });
        auto buffer = std::make_shared<QBuffer>();
        buffer->open(QIODevice::WriteOnly);
        session.controller->downloadProject(session.key, 0x3, buffer);
        session.runUntil(results);
        QObject::disconnect(connection);
        // The size is checked as well, so that a download reported as successful but cut short
        // still counts as failed.
        if (code != 0 || buffer->size() != Size)
            state.SkipWithError("download failed");
    }
    state.SetBytesProcessed(state.iterations() * Size);
}
BENCHMARK(BM_Download8MiB)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
