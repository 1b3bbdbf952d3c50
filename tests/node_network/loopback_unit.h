#pragma once

// A project's unit played inside the test's process on 127.0.0.1, for tests
// that drive the desktop's side of a session against it: its login, status,
// override archive and project transfers.

#include "controller_messages/controller_status.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "node_network/discovery_info.h"
#include "node_network/fake_controller.h"
#include "node_network/loopback_controller_info.h"
#include "node_network/node_controller.h"
#include "node_network/node_info.h"
#include "support/wait_until.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QUuid>

#include <gtest/gtest.h>

#include <cstdint>

namespace NodeNetworkTest {

// The unit K1234: it grants every login, answers a
// status request with the status it last reported, serves its override
// archive and its project file (or, while `failNext`, a transfer that ends
// short of what it announced; while `silent`, nothing).
struct LoopbackUnit
{
    static constexpr std::uint32_t SessionKey = 0x55;

    LoopbackUnit()
    {
        fake.onFrame = [this](FakeController& peer, const QByteArray& frame) { answer(peer, frame); };
    }

    void answer(FakeController& peer, const QByteArray& frame)
    {
        const NetMessageView view(frame);
        NetMessage reply;
        if (view.type() == 10) {
            buildAuthLoginResult(reply, SecurityGroups::fromInt(0x7));
            peer.send(reply);
            loggedIn = true;
        } else if (view.type() == std::uint16_t(MessageType::STATUS_REQUEST) && !lastStatus.isEmpty()) {
            peer.sendBytes(lastStatus);
        } else if ((view.type() == 50 || view.type() == 49) && !silent) {
            sendFile(peer, view.type() == 50 ? overrideArchive : projectFile, failNext);
            failNext = false;
        }
    }

    // The file in transfer chunks; a failing transfer announces a byte more
    // than it sends, so that its end is refused.
    static void sendFile(FakeController& peer, const QByteArray& file, bool fail)
    {
        const std::uint64_t announced = std::uint64_t(file.size()) + (fail ? 1 : 0);
        qsizetype at = 0;
        bool first = true;
        do {
            const QByteArray part = file.mid(at, qsizetype(MaxTransferChunkData));
            NetMessage chunk;
            if (first)
                buildTransferFirstChunk(chunk, 2, announced, part.constData(), std::size_t(part.size()));
            else
                buildTransferChunk(chunk, 2, std::uint64_t(at), part.constData(), std::size_t(part.size()));
            peer.send(chunk);
            at += part.size();
            first = false;
        } while (at < file.size());
        NetMessage end;
        buildTransferChunk(end, 2, std::uint64_t(file.size()), nullptr, 0);
        peer.send(end);
    }

    // The unit answers discovery of `nodes` and opens its session, logged
    // in as Admin at once or with every login still to make.
    void discover(NodeController& nodes, bool loggedInAtOnce)
    {
        NetMessage greeting;
        buildAuthentication(greeting, SecurityGroups::fromInt(loggedInAtOnce ? 0x7 : 0), LoopbackUnit::SessionKey);
        fake.greeting = greeting.toByteArray();
        DiscoveryInfo info = NodeNetworkTest::loopbackControllerInfo(fake.port());
        info.initialised = 1;
        nodes.nodeDiscovered(key, info);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return fake.connected() && nodes.isConnected(key); },
                                           TestSupport::PeerAnswerTimeoutMs));
        if (loggedInAtOnce) {
            ASSERT_TRUE(
                TestSupport::waitUntil([&] { return nodes.isAuthenticated(key); }, TestSupport::PeerAnswerTimeoutMs));
        }
    }

    // The unit runs the project, and says it holds overrides for it while it
    // has an override archive to send.
    void sendStatus(NodeController& nodes, const QUuid& project, const QString& name = QStringLiteral("Site"))
    {
        ControllerStatus status;
        status.users = {{"operator", 7}};
        status.statusValue1 = NodeInfo::ProjectRunningBit | (overrideArchive.isEmpty() ? 0u : NodeInfo::OverridesHeldBit);
        status.projectUuid = project;
        status.projectText = name;
        NetMessage message;
        buildStatus(message, status);
        lastStatus = message.toByteArray();
        fake.send(message);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return nodes.nodeInfo(key).status.projectUuid == project; },
                                           TestSupport::PeerAnswerTimeoutMs));
    }

    FakeController fake;
    QByteArray overrideArchive;
    QByteArray projectFile;
    QByteArray lastStatus;
    bool failNext = false;
    bool silent = false;
    bool loggedIn = false;
    const NodeKey key{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("K1234")};
};


} // namespace NodeNetworkTest
