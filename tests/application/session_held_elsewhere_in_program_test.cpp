// The running application (offscreen) and the played controller as a
// process, when another computer connects to the same controller: the
// controller keeps one session, the newest, and closes the one before. The
// other computer here is a session of the test's own that connects again
// each time it is closed, as a desktop program does. The program must not
// take the session back and forth with it: it says in words that another
// computer is connected, leaves that session alone, and connects again only
// when the user searches for the controller.

#include "application/played_controller_program.h"
#include "models/network_model.h"

#include <QTcpSocket>

#include <gtest/gtest.h>

namespace SessionHeldElsewhereInProgramTestFile {

using Model = ControllerPropertyModel;

const QString HeldElsewhere = QStringLiteral("Another computer is connected to it");

// A desktop of another computer: it connects to the controller's session
// port and again whenever the controller closes its connection.
class OtherComputer : public QObject
{
public:
    explicit OtherComputer(std::uint16_t port)
        : m_port(port)
    {
        QObject::connect(&m_socket, &QTcpSocket::disconnected, this, [this] {
            ++closings;
            m_socket.connectToHost(QHostAddress::LocalHost, m_port);
        });
        m_socket.connectToHost(QHostAddress::LocalHost, m_port);
    }
    ~OtherComputer() override
    {
        m_socket.disconnect(this);
        m_socket.abort();
    }
    bool connected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

    int closings = 0;

private:
    std::uint16_t m_port = 0;
    QTcpSocket m_socket;
};

class SessionHeldElsewhere : public AppTest::PlayedControllerProgram
{
protected:
    SessionHeldElsewhere()
        : PlayedControllerProgram(QStringLiteral("K1311"))
    {
    }

    QString cardText() const
    {
        return engine->networkModel().index(0, 0).data(NetworkModel::ConnectionRole).toString();
    }
    QString panelText() const { return engine->controllerPropertyModel().value(Model::Connection).toString(); }
    int sessionsOpened() const { return int(played.output.count("session opened")); }

    // The upload start page's words on what the upload replaces, as the
    // helper opens; the helper is cancelled after, nothing sent.
    QString replacesAsTheHelperOpens()
    {
        QString said;
        QAction* action = engine->controllerPropertyModel().action(ControllerPropertyModel::UploadProjectAction);
        AppTest::runModalHelperFrom<UploadProjectHelper>([action] { action->trigger(); }, [&](UploadProjectHelper& helper) {
            ASSERT_TRUE(waitUntil(
                [&] { return helper.getCurrentPage() == static_cast<HelperPage*>(helper.startPage()); }, AnswerTimeoutMs));
            said = helper.startPage()->replacesLabel()->text();
            QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
        });
        return said;
    }
};

TEST_F(SessionHeldElsewhere, TheProgramSaysAnotherComputerHoldsTheSessionAndStopsTakingItBack)
{
    assignAtItsAddress();
    ASSERT_FALSE(HasFatalFailure());

    OtherComputer other(played.sessionPort);
    ASSERT_TRUE(waitUntil([&] { return cardText().contains(HeldElsewhere); }, AnswerTimeoutMs))
        << cardText().toStdString() << "\n"
        << played.output.toStdString();
    EXPECT_TRUE(panelText().contains(HeldElsewhere)) << panelText().toStdString();
    EXPECT_FALSE(engine->services().nodeController().isConnected(unit));
    ASSERT_TRUE(waitUntil([&] { return other.connected(); }, AnswerTimeoutMs));

    // Left alone: several of the program's search passes go by without the
    // other computer losing its session or the controller opening one more.
    const int closings = other.closings;
    const int opened = sessionsOpened();
    EXPECT_FALSE(waitUntil([&] { return other.closings > closings || sessionsOpened() > opened; }, 8000))
        << played.output.toStdString();
    EXPECT_TRUE(cardText().contains(HeldElsewhere)) << cardText().toStdString();
}

// This computer's upload, then another computer connected (which may have
// uploaded meanwhile): the upload page no longer says the controller runs
// this computer's upload.
TEST_F(SessionHeldElsewhere, TheUsersSearchTakesTheSessionAgainAndTheUploadPageNoLongerClaimsThisComputersUpload)
{
    assignUploadAndRun();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(replacesAsTheHelperOpens().contains(QStringLiteral("as uploaded from this computer on")));
    {
        OtherComputer other(played.sessionPort);
        ASSERT_TRUE(waitUntil([&] { return cardText().contains(HeldElsewhere); }, AnswerTimeoutMs))
            << played.output.toStdString();
    }
    // The other computer gone, the user looks for the controller again.
    engine->services().nodeController().searchAddressesNow();
    EXPECT_TRUE(waitUntil([&] { return engine->services().nodeController().isConnected(unit); }, AnswerTimeoutMs))
        << cardText().toStdString() << "\n"
        << played.output.toStdString();
    EXPECT_FALSE(cardText().contains(HeldElsewhere)) << cardText().toStdString();
    const QString replaces = replacesAsTheHelperOpens();
    EXPECT_FALSE(replaces.contains(QStringLiteral("as uploaded from this computer on"))) << replaces.toStdString();
    EXPECT_TRUE(replaces.contains(QStringLiteral("perhaps as uploaded from another computer"))) << replaces.toStdString();
}

// The controller restarted twice within seconds (ended, then switched on
// again at its port, twice), each time closing the session as it goes: no
// other computer holds it, and the card and panel say it is connected
// again, as it is.
TEST_F(SessionHeldElsewhere, TwoRestartsOfTheControllerAreNoOtherComputer)
{
    assignAtItsAddress();
    ASSERT_FALSE(HasFatalFailure());
    NodeController& nodes = engine->services().nodeController();
    const std::uint16_t port = played.sessionPort;
    StartedPlayedController first;
    StartedPlayedController second;
    StartedPlayedController* running = &played;
    for (StartedPlayedController* next : {&first, &second}) {
        running->process.terminate();
        ASSERT_TRUE(running->process.waitForFinished(StartedPlayedController::StartTimeoutMs));
        ASSERT_TRUE(waitUntil([&] { return !nodes.isConnected(unit); }, AnswerTimeoutMs));
        // Down: the program's next attempt finds nothing listening there.
        ASSERT_TRUE(
            waitUntil([&] { return !nodes.refusedAddresses(unit).isEmpty() || cardText().contains(HeldElsewhere); },
                      AnswerTimeoutMs))
            << cardText().toStdString();
        ASSERT_TRUE(switchOnAgain(*next, port)) << next->error.toStdString();
        running = next;
        ASSERT_TRUE(
            waitUntil([&] { return nodes.isConnected(unit) || cardText().contains(HeldElsewhere); }, AnswerTimeoutMs))
            << cardText().toStdString() << "\n"
            << next->output.toStdString();
    }
    EXPECT_TRUE(nodes.isConnected(unit)) << cardText().toStdString();
    EXPECT_FALSE(cardText().contains(HeldElsewhere)) << cardText().toStdString();
    EXPECT_FALSE(panelText().contains(HeldElsewhere)) << panelText().toStdString();
    EXPECT_TRUE(waitUntil([&] { return cardText().contains(QStringLiteral("\u25CF Connected")); }, AnswerTimeoutMs))
        << cardText().toStdString();
}

} // namespace SessionHeldElsewhereInProgramTestFile
