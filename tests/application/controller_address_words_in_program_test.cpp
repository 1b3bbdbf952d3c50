// What the controller's card and its panel say of the project's controller
// at the address the project keeps, in the running application (offscreen)
// against the played controller: looked for there before it answers, then
// connected, then lost; something else than a controller answering there (a
// web server on the port, a listener that says nothing); another unit at
// the address after a restart, and the two units there in turn. Each is
// read from the card of the Network tab and the sentence of the panel, as a
// user reads them, and none of it changes the project.

#include "application/context_tabs.h"
#include "application/played_controller_program.h"
#include "archive/access.h"
#include "commands/add_direct_connect_address_command.h"
#include "model/output/controller.h"
#include "node_network/handed_over_answer_waits.h"
#include "node_network/patient_answer_timeouts.h"
#include "style/device_item_delegate.h"
#include "tools/fake_controller/played_options.h"
#include "widgets/controller_property_widget.h"
#include "widgets/network_context_widget.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ControllerAddressWordsInProgramTestFile {

using Wait = NodeAnswerTimeouts::Wait;

const QString Connected = QStringLiteral("\u25CF Connected");
const QString Lost = QStringLiteral("\u2715 Connection lost");

class ControllerAddressWords : public AppTest::PlayedControllerProgram
{
protected:
    ControllerAddressWords() : PlayedControllerProgram(QStringLiteral("K1234")) {}

    int undoSteps() { return engine->services().undoFramework().baseStack()->index(); }

    void expectProjectAsCommitted(int steps)
    {
        EXPECT_EQ(undoSteps(), steps);
        const auto controller = Archive::findCommittedObject<Controller>(0, Archive::getCurrentDatabase());
        ASSERT_TRUE(controller);
        EXPECT_EQ(controller->getSerialNumber(0), serial);
    }

    // The panel's connection sentence, as it shows once the card is clicked.
    QLabel* showPanel()
    {
        ControllerPropertyWidget& panel = AppTest::showControllerPanel(engine->gui());
        return panel.findChild<QLabel*>(QStringLiteral("controllerStatus.connection"));
    }

    // The status line of the controller's card.
    QString card() const
    {
        QAbstractItemView* strip = engine->gui().networkPanel()->view();
        return DeviceItemDelegate::statusText(strip->model()->index(0, 0));
    }

    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port); }

    // The played unit stopped, its port kept for what the test puts there.
    void stopPlayed()
    {
        port = played.sessionPort;
        played.process.terminate();
        ASSERT_TRUE(played.process.waitForFinished(StartedPlayedController::StartTimeoutMs));
    }

    // Another unit switched on at the port, with its own serial number.
    bool switchOnAs(StartedPlayedController& unit, const QString& serialNumber)
    {
        return unit.start(KIVORRA_FAKE_CONTROLLER,
                          {playedArgument(PlayedOption::Serial), serialNumber, playedArgument(PlayedOption::Name), QStringLiteral("Lobby"),
                           playedArgument(PlayedOption::DiscoveryPort), QStringLiteral("0"), playedArgument(PlayedOption::SessionPort),
                           QString::number(port)});
    }

    std::uint16_t port = 0;
};

// Switched on only after the address was given: the panel says, as the card
// does, that the program looks for it there, then that it is connected, then
// that the connection was lost.
TEST_F(ControllerAddressWords, ThePanelSaysWhereTheControllerIsLookedForAndFollowsItsState)
{
    setController(Controller::ModelKvq, serial);
    if (HasFatalFailure())
        return;
    AppTest::takeUpBuilderWork(*engine);
    stopPlayed();
    if (HasFatalFailure())
        return;
    QLabel* connection = showPanel();
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->text(), QStringLiteral("\u25CB Offline"));
    ASSERT_TRUE(engine->services().undoFramework().push(new AddDirectConnectAddressCommand(address())));
    const QString looking = QStringLiteral("\u25CB Offline, looking for it at %1\u2026").arg(address());
    EXPECT_TRUE(waitUntil([&] { return connection->text() == looking; }, AnswerTimeoutMs))
        << connection->text().toStdString();
    EXPECT_TRUE(connection->isVisible());
    EXPECT_EQ(card(), QStringLiteral("K1234, ") + looking);

    StartedPlayedController later;
    ASSERT_TRUE(switchOnAs(later, serial)) << later.error.toStdString();
    EXPECT_TRUE(waitUntil([&] { return connection->text() == Connected; }, AnswerTimeoutMs))
        << connection->text().toStdString() << "\n"
        << later.output.toStdString();
    EXPECT_EQ(card(), QStringLiteral("K1234, ") + Connected);

    later.process.terminate();
    ASSERT_TRUE(later.process.waitForFinished(StartedPlayedController::StartTimeoutMs));
    EXPECT_TRUE(waitUntil([&] { return connection->text() == Lost; }, AnswerTimeoutMs))
        << connection->text().toStdString();
    EXPECT_EQ(card(), QStringLiteral("K1234, ") + Lost);
}

// A listener at the controller's address that is no controller: it takes
// the connection and either sends what it sends to anyone (a web server's
// reply, then more and more) or nothing at all. The card and the panel say
// so with the address, at once for the one that sends other bytes (the wait
// for a session is the test's and never ends for it), the program cuts the
// stream it does not understand, the address is tried again at the next
// pass, and nothing of the project changes.
class NoControllerAtTheAddress : public ControllerAddressWords, public ::testing::WithParamInterface<bool>
{
protected:
    NoControllerAtTheAddress()
    {
        fixture.options.nodeAnswerTimeouts =
            fixture.answerWaits.handingOver(TestSupport::patientAnswerTimeouts(), {Wait::SessionInfo});
    }

    // Listens where the controller was; a sending one answers every
    // connection with an endless reply, each part written once the last has
    // gone out.
    bool listen(bool sends)
    {
        if (!server.listen(QHostAddress::LocalHost, port))
            return false;
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, sends] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                ++connections;
                QObject::connect(socket, &QTcpSocket::disconnected, &server, [this] { ++cut; });
                if (!sends)
                    continue;
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n");
                QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [socket] {
                    if (socket->bytesToWrite() == 0)
                        socket->write(QByteArray(65536, 'x'));
                });
            }
        });
        return true;
    }

    QTcpServer server;
    int connections = 0;
    int cut = 0;
};

TEST_P(NoControllerAtTheAddress, IsSaidOnTheCardAndPanelAndTheAddressIsTriedAgain)
{
    const bool sends = GetParam();
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    QLabel* connection = showPanel();
    ASSERT_NE(connection, nullptr);
    const int steps = undoSteps();
    stopPlayed();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(listen(sends)) << server.errorString().toStdString();
    ASSERT_TRUE(waitUntil([&] { return connections > 0; }, AnswerTimeoutMs)) << "the address is not tried again";
    if (!sends) {
        ASSERT_TRUE(waitUntil([&] { return fixture.answerWaits.started(Wait::SessionInfo) > 0; }, AnswerTimeoutMs));
        fixture.answerWaits.expire(Wait::SessionInfo);
    }
    const QString said = sends ? QStringLiteral("what answers at %1 is not a Kivorra Control").arg(address())
                               : QStringLiteral("%1 takes the connection but opens no session").arg(address());
    EXPECT_TRUE(waitUntil([&] { return connection->text().contains(said); }, AnswerTimeoutMs))
        << connection->text().toStdString();
    EXPECT_TRUE(card().contains(said)) << card().toStdString();
    std::printf("%s: card \"%s\"\npanel \"%s\"\n", sends ? "sends" : "silent", qPrintable(card()),
                qPrintable(connection->text()));
    // Its stream is not read on and on: the program closes the connection.
    EXPECT_TRUE(waitUntil([&] { return cut > 0; }, AnswerTimeoutMs)) << "the connection is kept open";
    // Tried again at the next pass, and said again.
    const int before = connections;
    EXPECT_TRUE(waitUntil([&] { return connections > before; }, AnswerTimeoutMs)) << "not tried again";
    EXPECT_FALSE(engine->services().nodeController().isConnected(unit));
    expectProjectAsCommitted(steps);

    // The controller back at its address: connected, the words gone. The
    // listener's connections end with it, as when its program quits.
    for (QTcpSocket* socket : server.findChildren<QTcpSocket*>())
        socket->abort();
    server.close();
    StartedPlayedController back;
    ASSERT_TRUE(switchOnAs(back, serial)) << back.error.toStdString();
    EXPECT_TRUE(waitUntil([&] { return connection->text() == Connected; }, AnswerTimeoutMs))
        << connection->text().toStdString();
    EXPECT_EQ(card(), QStringLiteral("K1234, ") + Connected);
    expectProjectAsCommitted(steps);
}

// Another unit answered at the address, then went, and a listener that is
// no controller took the port: the words follow what answers there now,
// never the unit that answered before.
TEST_P(NoControllerAtTheAddress, IsSaidOnceAnotherUnitThatAnsweredThereHasGone)
{
    const bool sends = GetParam();
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    QLabel* connection = showPanel();
    ASSERT_NE(connection, nullptr);
    stopPlayed();
    if (HasFatalFailure())
        return;
    {
        StartedPlayedController replaced;
        ASSERT_TRUE(switchOnAs(replaced, QStringLiteral("K5678"))) << replaced.error.toStdString();
        ASSERT_TRUE(waitUntil([&] { return connection->text().contains(QStringLiteral("K5678")); }, AnswerTimeoutMs))
            << connection->text().toStdString();
        replaced.process.terminate();
        ASSERT_TRUE(replaced.process.waitForFinished(StartedPlayedController::StartTimeoutMs));
    }
    ASSERT_TRUE(listen(sends)) << server.errorString().toStdString();
    ASSERT_TRUE(waitUntil([&] { return connections > 0; }, AnswerTimeoutMs)) << "the address is not tried again";
    if (!sends) {
        ASSERT_TRUE(waitUntil([&] { return fixture.answerWaits.started(Wait::SessionInfo) > 0; }, AnswerTimeoutMs));
        fixture.answerWaits.expire(Wait::SessionInfo);
    }
    const QString said = sends ? QStringLiteral("what answers at %1 is not a Kivorra Control").arg(address())
                               : QStringLiteral("%1 takes the connection but opens no session").arg(address());
    EXPECT_TRUE(waitUntil([&] { return connection->text().contains(said); }, AnswerTimeoutMs))
        << connection->text().toStdString();
    EXPECT_FALSE(connection->text().contains(QStringLiteral("K5678"))) << connection->text().toStdString();
    EXPECT_TRUE(card().contains(said)) << card().toStdString();
}

INSTANTIATE_TEST_SUITE_P(SendsOrSilent, NoControllerAtTheAddress, ::testing::Bool());

// The project's controller stops and another unit takes its address; then
// the two answer there in turn. Each time another unit answers, the card and
// the panel say which one it is, by both serial numbers, and what the user
// can do; the project keeps its controller.
TEST_F(ControllerAddressWords, AnotherUnitAtTheAddressIsSaidByBothSerialsEachTimeItAnswersThere)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    QLabel* connection = showPanel();
    ASSERT_NE(connection, nullptr);
    const int steps = undoSteps();
    stopPlayed();
    if (HasFatalFailure())
        return;
    const QString other = QStringLiteral("the controller at %1 answers with the serial number K5678, not K1234.")
                              .arg(address());
    for (int turn = 0; turn < 2; ++turn) {
        StartedPlayedController replaced;
        ASSERT_TRUE(switchOnAs(replaced, QStringLiteral("K5678"))) << replaced.error.toStdString();
        EXPECT_TRUE(waitUntil([&] { return connection->text().contains(other); }, AnswerTimeoutMs))
            << "turn " << turn << ": " << connection->text().toStdString() << "\n"
            << replaced.output.toStdString();
        EXPECT_TRUE(connection->text().contains(QStringLiteral("Change Controller"))) << connection->text().toStdString();
        EXPECT_TRUE(card().contains(QStringLiteral("the unit at %1 is K5678").arg(address()))) << card().toStdString();
        std::printf("turn %d: card \"%s\"\npanel \"%s\"\n", turn, qPrintable(card()), qPrintable(connection->text()));
        expectProjectAsCommitted(steps);
        replaced.process.terminate();
        ASSERT_TRUE(replaced.process.waitForFinished(StartedPlayedController::StartTimeoutMs));

        StartedPlayedController back;
        ASSERT_TRUE(switchOnAs(back, serial)) << back.error.toStdString();
        EXPECT_TRUE(waitUntil([&] { return connection->text() == Connected; }, AnswerTimeoutMs))
            << "turn " << turn << ": " << connection->text().toStdString();
        EXPECT_EQ(card(), QStringLiteral("K1234, ") + Connected);
        expectProjectAsCommitted(steps);
        back.process.terminate();
        ASSERT_TRUE(back.process.waitForFinished(StartedPlayedController::StartTimeoutMs));
    }
}

} // namespace ControllerAddressWordsInProgramTestFile
