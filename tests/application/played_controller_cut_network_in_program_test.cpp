// The running application (offscreen) against the played controller when
// the network between them is cut without the session closing (the played
// controller's "cut": nothing arrives or leaves) and then comes back: the
// keep-alive finds the silence, and the controller's card, its panel and the
// live-output line say the connection was lost; once it is back, all say so,
// and one click on Live Output switches live output on again. A cut during
// a log-in is said in words on the log-in page. The keep-alive's waits are
// handed over, so that the test ends the silence once the controller is cut;
// every other wait runs on its clock.

#include "appengine/simulation/live_output_manager.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "application/played_controller_program.h"
#include "models/network_model.h"
#include "node_network/handed_over_answer_waits.h"
#include "node_network/patient_answer_timeouts.h"
#include "pellin_widgets/elided_label.h"
#include "tools/fake_controller/played_options.h"

#include <gtest/gtest.h>

namespace PlayedControllerCutNetworkInProgramTestFile {

using Model = ControllerPropertyModel;
using Wait = NodeAnswerTimeouts::Wait;

const QString Connected = QStringLiteral("\u25CF Connected");
const QString Lost = QStringLiteral("\u2715 Connection lost");

class CutNetwork : public AppTest::PlayedControllerProgram
{
protected:
    CutNetwork()
        : PlayedControllerProgram(QStringLiteral("K1266"))
    {
        fixture.options.nodeAnswerTimeouts =
            fixture.answerWaits.handingOver(TestSupport::patientAnswerTimeouts(), {Wait::KeepAlive, Wait::Silence});
    }

    // The controller's card on the network page, and its panel's line.
    QString cardText() const
    {
        return engine->networkModel().index(0, 0).data(NetworkModel::ConnectionRole).toString();
    }
    QString panelText() const { return engine->controllerPropertyModel().value(Model::Connection).toString(); }
    QString barText() const
    {
        const auto* status = engine->gui().findChild<ElidedLabel*>(QStringLiteral("liveOutputStatus"));
        return status ? status->text() : QStringLiteral("(no live output line)");
    }

    // "cut" typed to the played controller.
    void cut()
    {
        played.process.write("cut\n");
        ASSERT_TRUE(waitUntil([&] { return played.output.contains("network cut: "); }, AnswerTimeoutMs))
            << played.output.toStdString();
    }

    // Cut, and the keep-alive's time passed until its request went out
    // unanswered: then its silence ends.
    void cutAndEndTheSilence()
    {
        cut();
        if (!HasFatalFailure())
            endTheSilence();
    }

    // The project uploaded and run, and Live Output clicked on as soon as
    // it is offered: its button (null, with a failure, when it is not).
    QAbstractButton* clickLiveOutputOn()
    {
        assignUploadAndRun();
        if (HasFatalFailure())
            return nullptr;
        QAbstractButton* button = buttonOf(engine->liveOutputManager().liveOutputAction());
        EXPECT_NE(button, nullptr);
        if (!button || !waitUntil([&] { return button->isEnabled(); }, AnswerTimeoutMs)) {
            ADD_FAILURE() << "Live Output was not offered";
            return nullptr;
        }
        QTest::mouseClick(button, Qt::LeftButton);
        return button;
    }

    void endTheSilence()
    {
        TestSupport::HandedOverAnswerWaits& waits = fixture.answerWaits;
        // Heard from just before the cut, the session waits once more first.
        ASSERT_TRUE(waits.passKeepAlive(AnswerTimeoutMs)) << "no keep-alive went out";
        QCoreApplication::processEvents();
        EXPECT_EQ(cardText(), Connected) << "lost before the silence ended";
        waits.expire(Wait::Silence);
    }
};

// Cut with live output on: the card, the panel and the line beside the
// button say the connection was lost, and the button goes off. Back, the
// card and panel say connected, the line offers live output again, and one
// click on the button switches it on at the controller.
TEST_F(CutNetwork, IsToldOnTheCardThePanelAndTheLiveOutputLineAndLiveOutputIsOfferedAgainOnceBack)
{
    QAbstractButton* button = clickLiveOutputOn();
    if (!button)
        return;
    QAction* live = engine->liveOutputManager().liveOutputAction();
    QAbstractButton* play = buttonOf(engine->simulationController().actions().action(SimulatorActions::Play));
    ASSERT_NE(play, nullptr);
    QTest::mouseClick(play, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return played.saw("live output on"); }, AnswerTimeoutMs))
        << played.output.toStdString();
    ASSERT_TRUE(waitUntil([&] { return barText() == QStringLiteral("Live output is on."); }, AnswerTimeoutMs))
        << barText().toStdString();

    cutAndEndTheSilence();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(waitUntil([&] { return cardText() == Lost; }, AnswerTimeoutMs)) << cardText().toStdString();
    EXPECT_TRUE(waitUntil([&] { return panelText() == Lost; }, AnswerTimeoutMs)) << panelText().toStdString();
    // The panel's headline agrees: offline, not online beside "lost".
    EXPECT_FALSE(engine->controllerPropertyModel().value(Model::Online).toBool());
    EXPECT_TRUE(waitUntil([&] { return !live->isChecked(); }, AnswerTimeoutMs));
    const QString name = unit.displayName(0);
    EXPECT_EQ(barText(), QStringLiteral("Live output ended: the connection to %1 was lost.").arg(name))
        << barText().toStdString();
    std::printf("cut: card %s, panel %s, line \"%s\"\n", qPrintable(cardText()), qPrintable(panelText()),
                qPrintable(barText()));

    // The program closed the silent session, and the controller's lights
    // went back to its own playback.
    ASSERT_TRUE(waitUntil([&] { return played.output.contains("live output off: "); }, AnswerTimeoutMs))
        << played.output.toStdString();
    played.process.write("restore\n");
    ASSERT_TRUE(waitUntil([&] { return played.saw("network back"); }, AnswerTimeoutMs)) << played.output.toStdString();
    EXPECT_TRUE(waitUntil([&] { return cardText() == Connected; }, AnswerTimeoutMs)) << cardText().toStdString();
    EXPECT_TRUE(waitUntil([&] { return panelText() == Connected; }, AnswerTimeoutMs)) << panelText().toStdString();
    EXPECT_TRUE(engine->controllerPropertyModel().value(Model::Online).toBool());
    const QString offered = QStringLiteral("%1 is back: click Live Output to switch it on again.").arg(name);
    ASSERT_TRUE(waitUntil([&] { return barText() == offered; }, AnswerTimeoutMs)) << barText().toStdString() << "\n"
                                                                                  << played.output.toStdString();
    EXPECT_TRUE(live->toolTip().contains(offered)) << live->toolTip().toStdString();
    std::printf("back: card %s, line \"%s\"\n", qPrintable(cardText()), qPrintable(barText()));

    // One click, no helper in between: the controller's lights follow again.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(live->isChecked());
    EXPECT_TRUE(waitUntil([&] { return played.output.count("live output on\n") == 2; }, AnswerTimeoutMs))
        << barText().toStdString() << "\n"
        << played.output.toStdString();
    EXPECT_EQ(barText(), QStringLiteral("Live output is on.")) << barText().toStdString();
}

// Live output ended by a cut, the controller back and live output offered
// again; then the user stops the simulation: the offer, which answered the
// end, no longer stands on the line.
TEST_F(CutNetwork, TheOfferAgainGoesOnceTheSimulationIsStopped)
{
    QAbstractButton* button = clickLiveOutputOn();
    if (!button)
        return;
    QAbstractButton* play = buttonOf(engine->simulationController().actions().action(SimulatorActions::Play));
    QAbstractButton* stop = buttonOf(engine->simulationController().actions().action(SimulatorActions::Stop));
    ASSERT_NE(play, nullptr);
    ASSERT_NE(stop, nullptr);
    QTest::mouseClick(play, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return played.saw("live output on"); }, AnswerTimeoutMs))
        << played.output.toStdString();
    cutAndEndTheSilence();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] { return played.output.contains("live output off: "); }, AnswerTimeoutMs))
        << played.output.toStdString();
    played.process.write("restore\n");
    const QString offer = QStringLiteral(" is back: click Live Output to switch it on again.");
    ASSERT_TRUE(waitUntil([&] { return barText().contains(offer); }, AnswerTimeoutMs)) << barText().toStdString();
    ASSERT_TRUE(stop->isEnabled());
    QTest::mouseClick(stop, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !barText().contains(offer); }, AnswerTimeoutMs)) << barText().toStdString();
    std::printf("after Stop: line \"%s\"\n", qPrintable(barText()));
    EXPECT_FALSE(barText().contains(QStringLiteral("Live output ended"))) << barText().toStdString();
    // Live Output is still one click away, and waits for Play.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(engine->liveOutputManager().liveOutputAction()->isChecked());
}

// In the smallest window the program is made for, the reason live output
// ended is read whole beside the button, not cut to an ellipsis with the
// rest in a tool tip.
TEST_F(CutNetwork, TheReasonLiveOutputEndedIsReadWholeAt1024By768)
{
    engine->gui().resize(1024, 768);
    assignUploadAndRun();
    if (HasFatalFailure())
        return;
    QAction* live = engine->liveOutputManager().liveOutputAction();
    QAbstractButton* button = buttonOf(live);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(waitUntil([&] { return button->isEnabled(); }, AnswerTimeoutMs));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(live->isChecked());
    // Playing, the simulation's clock takes its room in the same row.
    QAbstractButton* play = buttonOf(engine->simulationController().actions().action(SimulatorActions::Play));
    ASSERT_NE(play, nullptr);
    QTest::mouseClick(play, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return played.saw("live output on"); }, AnswerTimeoutMs))
        << played.output.toStdString();
    cutAndEndTheSilence();
    if (HasFatalFailure())
        return;
    const auto* status = engine->gui().findChild<ElidedLabel*>(QStringLiteral("liveOutputStatus"));
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(
        waitUntil([&] { return status->text().startsWith(QStringLiteral("Live output ended: ")); }, AnswerTimeoutMs))
        << status->text().toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(engine->gui().width(), 1024);
    EXPECT_TRUE(status->isVisible());
    EXPECT_FALSE(status->isElided()) << "shown: " << status->elidedText().toStdString() << " in " << status->width()
                                     << " x " << status->height();
    std::printf("at 1024 x 768 the line reads \"%s\" (%d x %d)\n", qPrintable(status->elidedText()), status->width(),
                status->height());
    // And so does its offer once the controller is back.
    played.process.write("restore\n");
    ASSERT_TRUE(waitUntil([&] { return status->text().contains(QStringLiteral(" is back: ")); }, AnswerTimeoutMs))
        << status->text().toStdString() << "\n"
        << played.output.toStdString();
    QCoreApplication::processEvents();
    EXPECT_FALSE(status->isElided()) << "shown: " << status->elidedText().toStdString();
    std::printf("at 1024 x 768, back, the line reads \"%s\"\n", qPrintable(status->elidedText()));
}

// Live output on, and the controller switched off and on again without the
// project (a unit replaced, its memory lost): the line said the connection
// was lost for as long as the project was open, beside a card saying
// Connected. Once it is back the line says what holds now, and the way on.
TEST_F(CutNetwork, TheLostConnectionLineGivesWayToTheStateOnceTheControllerIsBack)
{
    if (!clickLiveOutputOn())
        return;
    QAction* live = engine->liveOutputManager().liveOutputAction();
    ASSERT_TRUE(waitUntil([&] { return barText().startsWith(QStringLiteral("Live output")); }, AnswerTimeoutMs))
        << barText().toStdString();
    const std::uint16_t port = played.sessionPort;
    played.process.terminate();
    ASSERT_TRUE(played.process.waitForFinished(StartedPlayedController::StartTimeoutMs));
    const QString name = unit.displayName(0);
    const QString lost = QStringLiteral("Live output ended: the connection to %1 was lost.").arg(name);
    ASSERT_TRUE(waitUntil([&] { return barText() == lost; }, AnswerTimeoutMs)) << barText().toStdString();
    EXPECT_FALSE(live->isChecked());

    StartedPlayedController again;
    ASSERT_TRUE(switchOnAgain(again, port)) << again.error.toStdString();
    ASSERT_TRUE(waitUntil([&] { return cardText() == Connected; }, AnswerTimeoutMs)) << cardText().toStdString();
    const QString state =
        QStringLiteral("%1 is back but no longer runs this project: upload it to use live output again.").arg(name);
    EXPECT_TRUE(waitUntil([&] { return barText() == state; }, AnswerTimeoutMs))
        << "beside a card saying " << cardText().toStdString() << " the line says " << barText().toStdString();
    EXPECT_TRUE(live->toolTip().contains(state)) << live->toolTip().toStdString();

    // Gone again: the line says so again.
    again.process.terminate();
    ASSERT_TRUE(again.process.waitForFinished(StartedPlayedController::StartTimeoutMs));
    EXPECT_TRUE(waitUntil([&] { return barText() == lost; }, AnswerTimeoutMs)) << barText().toStdString();
}

// The played controller wants a password, so that "Upload project..." asks
// for the log-in.
class CutLogIn : public CutNetwork
{
protected:
    CutLogIn() { arguments = {playedArgument(PlayedOption::Password), QStringLiteral("right")}; }
};

// The network cut as the user logs in: the log-in page says the connection
// was lost during the log-in, not that the credentials were wrong, and
// nothing is uploaded.
TEST_F(CutLogIn, TheLogInPageSaysTheConnectionWasLostDuringTheLogIn)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    QAction* action = engine->controllerPropertyModel().action(ControllerPropertyModel::UploadProjectAction);
    ASSERT_TRUE(action->isEnabled());
    QString said;
    AppTest::runModalHelperFrom<UploadProjectHelper>(
        [action] { action->trigger(); },
        [&](UploadProjectHelper& helper) {
            ASSERT_TRUE(
                waitUntil([&] { return helper.getCurrentPage() == static_cast<HelperPage*>(helper.startPage()); },
                          AnswerTimeoutMs));
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.loginPage()));
            HelperLoginWidget& login = *helper.loginPage()->loginWidget();
            QTest::keyClicks(login.usernameField(), QStringLiteral("admin"));
            QTest::keyClicks(login.passwordField()->lineEdit(), QStringLiteral("right"));
            cut();
            ASSERT_FALSE(HasFatalFailure());
            // Sent into the cut: the silence that follows the keep-alive takes
            // the session, and the log-in with it.
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            ASSERT_TRUE(engine->services().nodeController().isLoginPending(unit));
            endTheSilence();
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_TRUE(waitUntil([&] { return !engine->services().nodeController().isConnected(unit); }, AnswerTimeoutMs));
            EXPECT_TRUE(waitUntil([&] { return !login.messageLabel()->text().isEmpty(); }, AnswerTimeoutMs));
            said = login.messageLabel()->text();
            QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
        });
    EXPECT_TRUE(said.startsWith(QStringLiteral("The connection to the controller was lost during the log-in")))
        << said.toStdString();
    std::printf("log-in cut: %s\n", qPrintable(said));
    EXPECT_FALSE(played.output.contains("logged in as admin")) << played.output.toStdString();
    EXPECT_FALSE(played.output.contains("upload started")) << played.output.toStdString();
}

} // namespace PlayedControllerCutNetworkInProgramTestFile
