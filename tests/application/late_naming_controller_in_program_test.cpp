// The project's controller, uploaded to and running the project, restarts
// (the played controller ended and started again at its port, keeping its
// project) and names itself late on its new session, as a busy unit does:
// its identity seconds after it was asked for, its status as long after
// that. Until it has named itself nothing claims it is the project's
// controller or says what it runs: its card in the Network tab says that it
// is connected and waits for the unit to say which controller it is, the
// live-output line says nothing of the project, and Live Output, pressed
// meanwhile, says in its helper that it waits for the unit; once the unit
// has named itself (and logged in again with the log-in given before), the
// helper goes on by itself and its Finish starts live output.

#include "appengine/simulation/live_output_manager.h"
#include "application/context_tabs.h"
#include "application/modal_helper_run.h"
#include "application/played_controller_program.h"
#include "commands/add_direct_connect_address_command.h"
#include "helpers/assign_controller/assign_controller_helper.h"
#include "helpers/assign_controller/assign_controller_helper_page.h"
#include "helpers/checked_device_item_delegate.h"
#include "helpers/enable_live_output/enable_live_output_finish_page.h"
#include "helpers/enable_live_output/enable_live_output_helper.h"
#include "helpers/enable_live_output/enable_live_output_start_page.h"
#include "models/network_model.h"
#include "node_network/node_entry.h"
#include "pellin_widgets/elided_label.h"
#include "property_models/controller_property_model.h"
#include "style/device_item_delegate.h"
#include "style/vesko_header_label.h"
#include "support/temp_dir.h"
#include "tools/fake_controller/played_options.h"
#include "widgets/network_context_widget.h"
#include "widgets/network_item_view.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>

namespace LateNamingControllerInProgramTestFile {

class LateNamingController : public AppTest::PlayedControllerProgram, public ::testing::WithParamInterface<int>
{
protected:
    LateNamingController() : PlayedControllerProgram(QStringLiteral("K2750"))
    {
        arguments = {playedArgument(PlayedOption::KeepIn), kept.path()};
    }

    QAction* live() const { return engine->liveOutputManager().liveOutputAction(); }

    // The controller's card in the Network tab, as it reads.
    QString card() const
    {
        NetworkItemView* cards = engine->gui().networkPanel()->view();
        return DeviceItemDelegate::statusText(cards->model()->index(0, 0));
    }

    // The status line beside the live-output buttons.
    QString statusLine() const
    {
        const auto* line = engine->gui().findChild<ElidedLabel*>(QStringLiteral("liveOutputStatus"));
        return line ? line->text() : QStringLiteral("(no status line)");
    }

    // The played controller ended, then started again at its port with the
    // project it kept, naming itself late on its new session: back once its
    // session is open.
    void restartNamingLate(StartedPlayedController& restarted)
    {
        // A keep-alive answered first: the unit named itself again on the
        // session that logged in, which took the log-in for one to forget.
        NodeController& nodes = engine->services().nodeController();
        const std::int64_t seen = nodes.nodeInfo(unit).lastSeen;
        ASSERT_TRUE(waitUntil([&] { return nodes.nodeInfo(unit).lastSeen > seen; }, AnswerTimeoutMs));
        const std::uint16_t port = played.sessionPort;
        played.process.terminate();
        ASSERT_TRUE(played.process.waitForFinished(StartedPlayedController::StartTimeoutMs));
        ASSERT_TRUE(waitUntil([&] { return !engine->services().nodeController().isConnected(unit); }, AnswerTimeoutMs));
        ASSERT_TRUE(restarted.start(KIVORRA_FAKE_CONTROLLER,
                                    playedArguments() + arguments
                                        + QStringList{playedArgument(PlayedOption::AnswerInfoAfter), QString::number(GetParam()),
                                                      playedArgument(PlayedOption::SessionPort), QString::number(port)}))
            << restarted.error.toStdString();
        ASSERT_TRUE(waitUntil([&] { return (engine->services().nodeController().nodeInfo(unit).flags & SessionUp) != 0; },
                              AnswerTimeoutMs))
            << restarted.output.toStdString();
    }

    // The unit has not named itself on its new session yet, as the program
    // stands now (what the played controller printed may be read later).
    bool unnamedOnItsSession() const
    {
        const NodeEntry* session = engine->services().nodeController().entry(unit);
        return session && (session->info().flags & SessionUp) && !session->identifiedInSession();
    }

    const QString waitingWords = QStringLiteral("waiting for it to say which controller it is");
    TestSupport::TempDir kept;
};

TEST_P(LateNamingController, ClaimsNothingUntilItNamesItselfAndLiveOutputStartsOnceItHas)
{
    assignUploadAndRun();
    if (HasFatalFailure())
        return;
    AppTest::showContextTab(engine->gui(), AppTest::NetworkTab);
    ASSERT_TRUE(waitUntil([&] { return card().contains(QStringLiteral("\u25CF Connected")); }, AnswerTimeoutMs))
        << card().toStdString();
    QAbstractButton* button = buttonOf(live());
    ASSERT_NE(button, nullptr);
    StartedPlayedController restarted;
    restartNamingLate(restarted);
    if (HasFatalFailure())
        return;
    // On a machine so slow that the unit named itself before the card was
    // read, there was nothing to see in between.
    const bool unnamed = unnamedOnItsSession();
    if (unnamed) {
        EXPECT_FALSE(card().contains(QStringLiteral("\u25CF Connected"))) << card().toStdString();
        EXPECT_TRUE(card().contains(waitingWords)) << card().toStdString();
        EXPECT_FALSE(statusLine().contains(QStringLiteral("no longer runs this project")))
            << statusLine().toStdString();
        EXPECT_FALSE(engine->services().nodeController().isAuthenticated(unit));
    } else {
        std::fprintf(stderr, "the unit named itself before its card was read\n");
    }

    ASSERT_TRUE(button->isEnabled());
    AppTest::runModalHelperFrom<EnableLiveOutputHelper>(
        [&] { QTest::mouseClick(button, Qt::LeftButton); },
        [&](EnableLiveOutputHelper& helper) {
            if (unnamed && unnamedOnItsSession()) {
                EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.startPage()));
                EXPECT_TRUE(helper.startPage()->header()->subtitleLabel()->text().contains(
                    QStringLiteral("has not said yet which controller it is")))
                    << helper.startPage()->header()->subtitleLabel()->text().toStdString();
                EXPECT_FALSE(helper.finishButton()->isVisible() && helper.finishButton()->isEnabled());
            }
            // Named, its status in, logged in again by itself: the helper
            // goes on to its end without a click.
            ASSERT_TRUE(waitUntil(
                [&] { return helper.getCurrentPage() == static_cast<HelperPage*>(helper.finishPage()); },
                AnswerTimeoutMs))
                << helper.getCurrentPage()->metaObject()->className() << "\n"
                << restarted.output.toStdString();
            ASSERT_TRUE(helper.finishButton()->isEnabled());
            QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        });
    EXPECT_TRUE(live()->isChecked());
    EXPECT_EQ(engine->liveOutputManager().mode(), LiveOutputManager::LiveOutput);
    EXPECT_TRUE(restarted.saw(QStringLiteral("identity answered %1 ms late").arg(GetParam()).toUtf8()))
        << restarted.output.toStdString();
    EXPECT_TRUE(card().contains(QStringLiteral("\u25CF Connected"))) << card().toStdString();
    EXPECT_FALSE(card().contains(waitingWords)) << card().toStdString();
}

// Live output on before the restart: the loss ends it, and while the unit
// is back and still to name itself the line beside the button says that,
// not that it no longer runs the project; once it has named itself, one
// click switches live output on again.
TEST_P(LateNamingController, LiveOutputEndedByTheRestartIsOfferedAgainOnceTheUnitHasNamedItself)
{
    assignUploadAndRun();
    if (HasFatalFailure())
        return;
    QAbstractButton* button = buttonOf(live());
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(waitUntil([&] { return button->isEnabled(); }, AnswerTimeoutMs));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(live()->isChecked()) << "live output goes on at once for the controller running the project";
    StartedPlayedController restarted;
    restartNamingLate(restarted);
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(live()->isChecked()) << "the loss ended live output";
    if (unnamedOnItsSession()) {
        EXPECT_FALSE(statusLine().contains(QStringLiteral("no longer runs this project"))) << statusLine().toStdString();
        EXPECT_TRUE(statusLine().contains(QStringLiteral("has not said yet which controller it is")))
            << statusLine().toStdString();
    } else {
        std::fprintf(stderr, "the unit named itself before the line was read\n");
    }
    const QString offered = QStringLiteral(" is back: click Live Output to switch it on again.");
    ASSERT_TRUE(waitUntil([&] { return statusLine().endsWith(offered); }, AnswerTimeoutMs))
        << statusLine().toStdString() << "\n"
        << restarted.output.toStdString();
    EXPECT_TRUE(waitUntil([&] { return restarted.output.contains("identity answered"); }, AnswerTimeoutMs))
        << restarted.output.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(live()->isChecked());
    EXPECT_EQ(engine->liveOutputManager().mode(), LiveOutputManager::LiveOutput);
}

// Reached at its address after the restart and still to name itself: the
// "Change controller" list says of the unit what its card says, not that
// it is offline.
TEST_P(LateNamingController, TheChangeControllerListSaysWhatTheCardSays)
{
    assignUploadAndRun();
    if (HasFatalFailure())
        return;
    AppTest::showContextTab(engine->gui(), AppTest::NetworkTab);
    StartedPlayedController restarted;
    restartNamingLate(restarted);
    if (HasFatalFailure())
        return;
    QAction* change = engine->controllerPropertyModel().action(ControllerPropertyModel::ChangeControllerAction);
    ASSERT_NE(change, nullptr);
    ASSERT_TRUE(change->isEnabled());
    AppTest::runModalHelper<AssignControllerHelper>(*change, [&](AssignControllerHelper& helper) {
        const QAbstractItemModel* listed = helper.choosePage()->view()->model();
        ASSERT_NE(listed, nullptr);
        const auto row = [&]() -> QModelIndex {
            for (int at = 0; at < listed->rowCount(); ++at)
                if (listed->index(at, 0).data(Qt::EditRole).value<NodeKey>() == unit)
                    return listed->index(at, 0);
            return {};
        };
        ASSERT_TRUE(waitUntil([&] { return row().isValid(); }, AnswerTimeoutMs));
        const auto* delegate = qobject_cast<CheckedDeviceItemDelegate*>(helper.choosePage()->view()->itemDelegate());
        ASSERT_NE(delegate, nullptr);
        const QString words = delegate->description(row());
        if (unnamedOnItsSession()) {
            std::printf("listed while the unit is still to name itself: %s\n", qPrintable(words));
            EXPECT_TRUE(words.contains(waitingWords)) << words.toStdString();
            EXPECT_FALSE(words.contains(QStringLiteral("Offline"))) << words.toStdString();
            EXPECT_TRUE(card().contains(waitingWords)) << card().toStdString();
        } else {
            std::fprintf(stderr, "the unit named itself before the list was read\n");
        }
        ASSERT_TRUE(waitUntil([&] { return restarted.output.contains("identity answered"); }, AnswerTimeoutMs))
            << restarted.output.toStdString();
        // Named, the row says what it runs, as a reachable unit's does.
        ASSERT_TRUE(waitUntil(
            [&] {
                const QString now = delegate->description(row());
                return !now.contains(waitingWords) && !now.contains(QStringLiteral("Offline"));
            },
            AnswerTimeoutMs))
            << delegate->description(row()).toStdString();
    });
}

INSTANTIATE_TEST_SUITE_P(NamingLate, LateNamingController, ::testing::Values(3000, 10000));

// Met for the first time at the address typed, the unit answering late:
// while its session is open and it has not named itself, its card says it
// is connected and waits for it, never that it is offline and sought.
class LateAnsweringAtFirst : public AppTest::PlayedControllerProgram, public ::testing::WithParamInterface<int>
{
protected:
    LateAnsweringAtFirst()
        : PlayedControllerProgram(QStringLiteral("K2751"))
    {
        arguments = {playedArgument(PlayedOption::AnswerInfoAfter), QString::number(GetParam())};
    }

    QString card() const
    {
        NetworkItemView* cards = engine->gui().networkPanel()->view();
        return DeviceItemDelegate::statusText(cards->model()->index(0, 0));
    }
};

TEST_P(LateAnsweringAtFirst, TheCardSaysItIsConnectedAndWaitsForTheUnitToNameItself)
{
    setController(Controller::ModelKvq, serial);
    if (HasFatalFailure())
        return;
    AppTest::takeUpBuilderWork(*engine);
    AppTest::showContextTab(engine->gui(), AppTest::NetworkTab);
    const QString address = QStringLiteral("127.0.0.1:%1").arg(played.sessionPort);
    ASSERT_TRUE(engine->services().undoFramework().push(new AddDirectConnectAddressCommand(address)));
    ASSERT_TRUE(waitUntil([&] { return played.output.contains("session opened"); }, AnswerTimeoutMs))
        << played.output.toStdString();
    const QString waiting = QStringLiteral("waiting for it to say which controller it is");
    ASSERT_TRUE(waitUntil([&] { return card().contains(waiting) || played.output.contains("identity answered"); },
                          AnswerTimeoutMs))
        << card().toStdString();
    if (!played.output.contains("identity answered")) {
        std::printf("card while the unit is still to name itself: %s\n", qPrintable(card()));
        EXPECT_FALSE(card().contains(QStringLiteral("Offline"))) << card().toStdString();
        EXPECT_FALSE(card().contains(QStringLiteral("looking for it"))) << card().toStdString();
    } else {
        std::fprintf(stderr, "the unit named itself before its card was read\n");
    }
    ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().isConnected(unit); }, AnswerTimeoutMs))
        << played.output.toStdString();
    ASSERT_TRUE(waitUntil([&] { return card().contains(QStringLiteral("\u25CF Connected")); }, AnswerTimeoutMs))
        << card().toStdString();
    EXPECT_FALSE(card().contains(waiting)) << card().toStdString();
}

INSTANTIATE_TEST_SUITE_P(AnsweringLate, LateAnsweringAtFirst, ::testing::Values(3000, 10000));

} // namespace LateNamingControllerInProgramTestFile
