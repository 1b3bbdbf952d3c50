// "Change controller" in the running application (offscreen) against the
// played controller started as a process of its own, found as a user finds
// it: "Find ... using IP address or hostname", its address 127.0.0.1:<port>
// typed, Finish, and the unit that then arrives in the list checked by the
// program. The unit is judged on what it reports once it has answered: one
// whose status (its capacity) comes late, or twice, is committed as the
// program checked it; one that cannot be taken is refused at Commit with the
// check that failed and its way out, whose button leads there, and nothing
// of the project changes. An address discarded on the find page leaves
// nothing to commit, and a controller no address of the project reaches
// says so on its card in the Network tab.

#include "application/context_tabs.h"
#include "application/firmware_folder.h"
#include "application/played_controller_program.h"
#include "helpers/assign_controller/assign_controller_helper.h"
#include "helpers/assign_controller/assign_controller_helper_model.h"
#include "helpers/assign_controller/assign_controller_helper_page.h"
#include "helpers/checked_device_item_delegate.h"
#include "helpers/configure_node_checklist_page.h"
#include "helpers/find_device_button.h"
#include "helpers/find_device_page.h"
#include "helpers/node_login_page.h"
#include "helpers/prepare_controller_helper_module.h"
#include "helpers/security_initialisation_page.h"
#include "models/direct_connect_addresses_model.h"
#include "models/network_model.h"
#include "node_network/handed_over_answer_waits.h"
#include "node_network/loopback_controller_info.h"
#include "node_network/node_configuration_checklist.h"
#include "node_network/node_entry.h"
#include "node_network/patient_answer_timeouts.h"
#include "style/card_button.h"
#include "style/device_item_delegate.h"
#include "style/object_view_widget.h"
#include "style/vesko_message_overlay_dialog.h"
#include "tools/fake_controller/played_options.h"
#include "widgets/network_context_widget.h"
#include "widgets/network_item_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

namespace AssignPlayedControllerInProgramTestFile {

class AssignPlayedController : public AppTest::PlayedControllerProgram
{
protected:
    explicit AssignPlayedController(const QStringList& options)
        : PlayedControllerProgram(QStringLiteral("K5150"))
    {
        arguments = options;
    }

    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(played.sessionPort); }

    // "Change controller" from the controller's actions, the steps run while
    // the modal helper is open; the helper is cancelled when they leave it
    // open.
    void runAssign(const std::function<void(AssignControllerHelper&)>& steps)
    {
        QAction* change = engine->controllerPropertyModel().action(ControllerPropertyModel::ChangeControllerAction);
        ASSERT_NE(change, nullptr);
        ASSERT_TRUE(change->isEnabled());
        AppTest::runModalHelper<AssignControllerHelper>(*change, steps);
    }

    // From the list, the find page: "+", the text typed into the field as
    // it opens, Return.
    static void typeOnFindPage(AssignControllerHelper& helper, const QString& text)
    {
        QTest::mouseClick(helper.choosePage()->findButton(), Qt::LeftButton);
        FindDevicePage* find = helper.findPage();
        ASSERT_EQ(helper.getCurrentPage(), find);
        find->list()->action(ObjectViewWidget::AddAction)->trigger();
        ASSERT_TRUE(find->dialog()->isVisible());
        QTest::keyClicks(find->dialog()->edit(), text);
        QTest::keyClick(find->dialog()->edit(), Qt::Key_Return);
    }

    // The played unit's address typed on the find page.
    void typeAddress(AssignControllerHelper& helper)
    {
        typeOnFindPage(helper, address());
        if (HasFatalFailure())
            return;
        ASSERT_EQ(engine->directConnectAddressesModel().addresses(), QStringList{address()});
    }

    // The address typed, Finish, and back on the list the unit arrives and
    // is checked by the program.
    void findByAddress(AssignControllerHelper& helper)
    {
        typeAddress(helper);
        if (HasFatalFailure())
            return;
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), helper.choosePage());
        ASSERT_TRUE(waitUntil([&] { return helper.choosePage()->checkedDevice() == unit; }, AnswerTimeoutMs))
            << played.output.toStdString();
    }

    static bool enabled(QPushButton* button) { return button->isVisible() && button->isEnabled(); }

    // The question or notice shown over the helper, or null.
    static VeskoMessageOverlayDialog* shownOverlay()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* overlay = qobject_cast<VeskoMessageOverlayDialog*>(widget); overlay && overlay->isVisible())
                return overlay;
        return nullptr;
    }

    struct Notice
    {
        QString title;
        QString text;
        QStringList buttons;
    };

    // Presses the button; a notice it shows is read and answered with the
    // button of that text (or left by its first button when there is none).
    static Notice pressAnswering(QPushButton* button, const QString& answer)
    {
        Notice shown;
        QObject context;
        QTimer::singleShot(0, &context, [&] {
            VeskoMessageOverlayDialog* overlay = shownOverlay();
            if (!overlay)
                return;
            for (QLabel* label : overlay->findChildren<QLabel*>()) {
                if (label->text().contains(QStringLiteral("can't be assigned")))
                    shown.title = label->text();
                else if (label->text().size() > shown.text.size())
                    shown.text = label->text();
            }
            QAbstractButton* chosen = nullptr;
            for (QAbstractButton* candidate : overlay->buttonBox()->buttons()) {
                shown.buttons << candidate->text();
                shown.buttons.sort();
                if (candidate->text() == answer || !chosen)
                    chosen = candidate;
            }
            if (chosen)
                chosen->click();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        return shown;
    }

    // Cancel, and Discard in the question that follows; whether it was asked.
    static bool cancelAndDiscard(AssignControllerHelper& helper)
    {
        bool asked = false;
        QObject context;
        QTimer::singleShot(0, &context, [&] {
            if (VeskoMessageOverlayDialog* overlay = shownOverlay())
                for (QAbstractButton* candidate : overlay->buttonBox()->buttons())
                    if (candidate->text() == QStringLiteral("Discard")) {
                        asked = true;
                        candidate->click();
                        return;
                    }
        });
        QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
        return asked;
    }

    // The way out leads to the prepare pages' checklist with the task open
    // that the refusal named; pressed, it starts.
    static void pressTask(AssignControllerHelper& helper, std::uint32_t task)
    {
        PrepareControllerHelperModule& prepare = *helper.prepareModule();
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(prepare.checklistPage()))
            << helper.getCurrentPage()->metaObject()->className();
        ASSERT_EQ(prepare.checklist().currentItem(), task);
        QTest::mouseClick(prepare.checklistPage()->taskButton(task), Qt::LeftButton);
    }

    // The helper left as a user leaves it after a refusal: Cancel (on a
    // prepare page, back to the list first), then Discard.
    static void closeDiscarding(AssignControllerHelper& helper)
    {
        for (int step = 0; step < 4 && helper.getCurrentPage() != helper.choosePage(); ++step) {
            const bool onChecklist =
                helper.getCurrentPage() == static_cast<HelperPage*>(helper.prepareModule()->checklistPage());
            QTest::mouseClick(onChecklist ? helper.backButton() : helper.cancelButton(), Qt::LeftButton);
        }
        ASSERT_EQ(helper.getCurrentPage(), helper.choosePage());
        cancelAndDiscard(helper);
        EXPECT_FALSE(helper.isVisible());
    }

    Archive::ConstObjectPtr<Controller> controller() const { return Archive::findObject<Controller>(0); }
};

// Its identity comes 400 ms after the session opened and its status, with
// its capacity, 400 ms after that: the row is checked on arrival, before the
// capacity is known, and Commit as the program checked it assigns it.
class LatePlayedController : public AssignPlayedController
{
protected:
    LatePlayedController()
        : AssignPlayedController({playedArgument(PlayedOption::AnswerInfoAfter), QStringLiteral("400")})
    {
    }
};

TEST_F(LatePlayedController, TheRowCheckedOnArrivalIsCommittedOnceItsCapacityCame)
{
    bool waited = false;
    runAssign([&](AssignControllerHelper& helper) {
        findByAddress(helper);
        if (HasFatalFailure())
            return;
        // Checked before its status came: nothing can be judged yet, and the
        // button says what it waits for.
        if (engine->services().nodeController().nodeInfo(unit).clockReceivedAt == 0) {
            waited = true;
            EXPECT_FALSE(helper.finishButton()->isEnabled());
            EXPECT_FALSE(enabled(helper.nextButton()));
            EXPECT_EQ(helper.incompleteReasonLabel()->text(),
                      QStringLiteral("Waiting for %1 to report its patch capacity\u2026")
                          .arg(helper.model().nodeEditor().displayName()));
        }
        ASSERT_TRUE(waitUntil([&] { return enabled(helper.finishButton()); }, AnswerTimeoutMs))
            << played.output.toStdString();
        EXPECT_EQ(helper.model().capacity(), 512);
        EXPECT_TRUE(helper.model().canAssign());
        EXPECT_FALSE(helper.incompleteReasonLabel()->isVisible());
        const Notice notice = pressAnswering(helper.finishButton(), QStringLiteral("Ok"));
        EXPECT_TRUE(notice.title.isEmpty()) << notice.text.toStdString();
        EXPECT_FALSE(helper.isVisible());
    });
    EXPECT_EQ(controller()->getSerialNumber(0), serial);
    EXPECT_EQ(controller()->getPatchCapacity(), 512u);
    EXPECT_TRUE(waitUntil([&] { return played.saw("status answered 400 ms after the identity"); }, AnswerTimeoutMs))
        << played.output.toStdString();
    // On a machine so slow that its status came before the row was read,
    // the wait was not seen; the commit as checked is the test either way.
    if (!waited)
        std::fprintf(stderr, "the status came before the row was checked\n");
}

// Every identity and status answered twice: one row, committed at once.
class TwicePlayedController : public AssignPlayedController
{
protected:
    TwicePlayedController()
        : AssignPlayedController({playedArgument(PlayedOption::AnswerInfoTwice)})
    {
    }
};

TEST_F(TwicePlayedController, AUnitAnsweringTwiceIsListedOnceAndCommittedAsChecked)
{
    runAssign([&](AssignControllerHelper& helper) {
        findByAddress(helper);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitUntil([&] { return enabled(helper.finishButton()); }, AnswerTimeoutMs))
            << played.output.toStdString();
        EXPECT_EQ(helper.choosePage()->deviceCount(), 1);
        EXPECT_EQ(helper.model().capacity(), 512);
        const Notice notice = pressAnswering(helper.finishButton(), QStringLiteral("Ok"));
        EXPECT_TRUE(notice.title.isEmpty()) << notice.text.toStdString();
        EXPECT_FALSE(helper.isVisible());
    });
    EXPECT_EQ(controller()->getSerialNumber(0), serial);
    EXPECT_EQ(controller()->getPatchCapacity(), 512u);
}

// A capacity of 0 reported: refused in words, nothing assigned.
class EmptyPlayedController : public AssignPlayedController
{
protected:
    EmptyPlayedController()
        : AssignPlayedController({playedArgument(PlayedOption::PatchCapacity), QStringLiteral("0")})
    {
    }
};

TEST_F(EmptyPlayedController, ACapacityOfZeroIsRefusedInWords)
{
    runAssign([&](AssignControllerHelper& helper) {
        findByAddress(helper);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(
            waitUntil([&] { return engine->services().nodeController().nodeInfo(unit).clockReceivedAt != 0; }, AnswerTimeoutMs));
        ASSERT_TRUE(waitUntil([&] { return enabled(helper.finishButton()); }, AnswerTimeoutMs));
        const Notice notice = pressAnswering(helper.finishButton(), QStringLiteral("Ok"));
        EXPECT_EQ(notice.title, QStringLiteral("The selected Kivorra Control can't be assigned."));
        EXPECT_TRUE(notice.text.contains(QStringLiteral("reports a patch capacity of 0 channels")))
            << notice.text.toStdString();
        EXPECT_EQ(notice.buttons, QStringList{QStringLiteral("Ok")});
        EXPECT_TRUE(helper.isVisible());
        EXPECT_EQ(helper.getCurrentPage(), helper.choosePage());
        closeDiscarding(helper);
    });
    EXPECT_TRUE(controller()->getSerialNumber(0).isEmpty()) << "a refused assignment changes nothing";
}

// Security never set up: "Prepare controller" starts the prepare pages on
// its security initialisation.
class NewPlayedController : public AssignPlayedController
{
protected:
    NewPlayedController()
        : AssignPlayedController({playedArgument(PlayedOption::Uninitialised)})
    {
    }
};

TEST_F(NewPlayedController, NoProjectIsRefusedAndPrepareControllerLeadsToItsSecurity)
{
    runAssign([&](AssignControllerHelper& helper) {
        findByAddress(helper);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(enabled(helper.finishButton()));
        const Notice notice = pressAnswering(helper.finishButton(), QStringLiteral("Prepare controller"));
        EXPECT_EQ(notice.title, QStringLiteral("The selected Kivorra Control can't be assigned."));
        EXPECT_TRUE(notice.text.contains(QStringLiteral("its security settings were never initialised")))
            << notice.text.toStdString();
        EXPECT_EQ(notice.buttons, (QStringList{QStringLiteral("Ok"), QStringLiteral("Prepare controller")}));
        pressTask(helper, NodeConfigurationChecklist::SecurityInitialisation);
        EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.prepareModule()->securityPage()))
            << helper.getCurrentPage()->metaObject()->className();
        closeDiscarding(helper);
    });
    EXPECT_TRUE(controller()->getSerialNumber(0).isEmpty());
}

// Another firmware: "Reload firmware" starts the prepare pages, which ask
// for the log-in the reload needs.
class OldFirmwarePlayedController : public AssignPlayedController
{
protected:
    OldFirmwarePlayedController()
        : AssignPlayedController({playedArgument(PlayedOption::Firmware), QStringLiteral("2.0.0")})
    {
    }
};

TEST_F(OldFirmwarePlayedController, OtherFirmwareIsRefusedAndReloadFirmwareLeadsToIt)
{
    runAssign([&](AssignControllerHelper& helper) {
        findByAddress(helper);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(enabled(helper.finishButton()));
        const Notice notice = pressAnswering(helper.finishButton(), QStringLiteral("Reload firmware"));
        EXPECT_EQ(notice.title, QStringLiteral("The selected Kivorra Control can't be assigned."));
        EXPECT_TRUE(notice.text.contains(QStringLiteral("runs firmware 2.0.0; this program drives firmware 2.1.1")))
            << notice.text.toStdString();
        EXPECT_EQ(notice.buttons, (QStringList{QStringLiteral("Ok"), QStringLiteral("Reload firmware")}));
        pressTask(helper, NodeConfigurationChecklist::Firmware);
        EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.prepareModule()->loginPage()))
            << helper.getCurrentPage()->metaObject()->className();
        closeDiscarding(helper);
    });
    EXPECT_TRUE(controller()->getSerialNumber(0).isEmpty());
}

// The way out of the other-firmware refusal reaches its end: the log-in
// typed on its page goes over the session the unit holds, and the firmware
// bundle the program ships is sent to the unit (the log-in failed as "a
// communication error", and nothing reached the unit).
TEST_F(OldFirmwarePlayedController, ReloadFirmwareLogsInOverTheSessionAndSendsTheBundle)
{
    const AppTest::FirmwareFolder firmware;
    const QByteArray bundle(40000, 'f');
    firmware.ship(QStringLiteral("kvq.app"), bundle);
    runAssign([&](AssignControllerHelper& helper) {
        findByAddress(helper);
        if (HasFatalFailure())
            return;
        pressAnswering(helper.finishButton(), QStringLiteral("Reload firmware"));
        pressTask(helper, NodeConfigurationChecklist::Firmware);
        NodeLoginPage* login = helper.prepareModule()->loginPage();
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(login));
        QTest::keyClicks(login->loginWidget()->usernameField(), QStringLiteral("admin"));
        QTest::keyClicks(login->loginWidget()->passwordField()->lineEdit(), QStringLiteral("any"));
        QTest::keyClick(login->loginWidget()->passwordField()->lineEdit(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return played.output.contains("firmware received: "); },
                              AnswerTimeoutMs))
            << "no firmware reached the unit; the log-in page says: " << login->loginWidget()->messageLabel()->text().toStdString() << "\n"
            << "on " << helper.getCurrentPage()->metaObject()->className() << "\n"
            << played.output.toStdString();
        EXPECT_FALSE(login->loginWidget()->messageLabel()->text().contains(QStringLiteral("communication error")));
        closeDiscarding(helper);
    });
    EXPECT_TRUE(controller()->getSerialNumber(0).isEmpty());
}

// This computer's only network is 10.99.0.0/24; the played controller's
// discovery record comes from 127.0.0.1, outside it.
class FarPlayedController : public AssignPlayedController
{
protected:
    static constexpr std::int32_t InterfaceIndex = 7;

    FarPlayedController()
        : AssignPlayedController({})
    {
        fixture.options.hostInterfaces = [] {
            HostInterface host;
            host.index = InterfaceIndex;
            host.usable = true;
            QNetworkAddressEntry entry;
            entry.setIp(QHostAddress(QStringLiteral("10.99.0.2")));
            entry.setPrefixLength(24);
            host.entries.append(entry);
            return QList<HostInterface>{host};
        };
    }
};

TEST_F(FarPlayedController, OutsideThisComputersNetworksIsRefusedWithBothAddresses)
{
    runAssign([&](AssignControllerHelper& helper) {
        DiscoveryInfo record = NodeNetworkTest::loopbackControllerInfo(played.sessionPort);
        record.interfaceIndex = InterfaceIndex;
        record.patchCapacity = 512;
        record.initialised = 1;
        engine->services().nodeController().nodeDiscovered(unit, record);
        ASSERT_TRUE(waitUntil([&] { return helper.choosePage()->checkedDevice() == unit; }, AnswerTimeoutMs));
        ASSERT_TRUE(enabled(helper.finishButton()));
        const Notice notice = pressAnswering(helper.finishButton(), QStringLiteral("Change network settings"));
        EXPECT_EQ(notice.title, QStringLiteral("The selected Kivorra Control can't be assigned."));
        EXPECT_TRUE(notice.text.contains(
            QStringLiteral("is at 127.0.0.1/8, outside the networks of this computer (10.99.0.2/24)")))
            << notice.text.toStdString();
        EXPECT_EQ(notice.buttons, (QStringList{QStringLiteral("Change network settings"), QStringLiteral("Ok")}));
        pressTask(helper, NodeConfigurationChecklist::NetworkSettings);
        EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.prepareModule()->loginPage()))
            << helper.getCurrentPage()->metaObject()->className();
        closeDiscarding(helper);
    });
    EXPECT_TRUE(controller()->getSerialNumber(0).isEmpty());
}

// The address typed, the unit arriving and checked while the find page is
// still open, then Cancel and Discard: nothing is left to commit, and the
// button says why.
class DiscardedAddressPlayedController : public AssignPlayedController
{
protected:
    DiscardedAddressPlayedController()
        : AssignPlayedController({})
    {
    }
};

TEST_F(DiscardedAddressPlayedController, DiscardOfTheTypedAddressLeavesNothingToCommit)
{
    runAssign([&](AssignControllerHelper& helper) {
        typeAddress(helper);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitUntil([&] { return helper.choosePage()->checkedDevice() == unit; }, AnswerTimeoutMs))
            << played.output.toStdString();
        EXPECT_TRUE(cancelAndDiscard(helper)) << "Cancel on the find page asks before it discards the address";
        ASSERT_EQ(helper.getCurrentPage(), helper.choosePage());
        EXPECT_TRUE(engine->directConnectAddressesModel().addresses().isEmpty());
        EXPECT_FALSE(helper.model().canAssign());
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        EXPECT_TRUE(helper.incompleteReasonLabel()->isVisible());
        EXPECT_TRUE(helper.incompleteReasonLabel()->text().contains(
            QStringLiteral("was found at %1, which the project no longer holds").arg(address())))
            << helper.incompleteReasonLabel()->text().toStdString();
        closeDiscarding(helper);
    });
    EXPECT_TRUE(controller()->getSerialNumber(0).isEmpty());
}

// The project's controller reached at its address, which is then taken out
// of the project (Undo): its card says that no address reaches it.
TEST_F(DiscardedAddressPlayedController, AControllerNoAddressReachesSaysSoOnItsCard)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    AppTest::showContextTab(engine->gui(), AppTest::NetworkTab);
    NetworkItemView* cards = engine->gui().networkPanel()->view();
    ASSERT_EQ(cards->model()->rowCount(), 1);
    const auto card = [&] { return DeviceItemDelegate::statusText(cards->model()->index(0, 0)); };
    EXPECT_FALSE(card().contains(QStringLiteral("no address"))) << card().toStdString();
    engine->services().undoFramework().undoAction()->trigger();
    ASSERT_TRUE(engine->directConnectAddressesModel().addresses().isEmpty());
    EXPECT_TRUE(
        waitUntil([&] { return card().contains(QStringLiteral("Connected, no address reaches it")); }, AnswerTimeoutMs))
        << card().toStdString();
    // The controller's properties say it whole, with the way back.
    const QString connection = engine->controllerPropertyModel().value(ControllerPropertyModel::Connection).toString();
    EXPECT_TRUE(connection.contains(
        QStringLiteral("No address of the project reaches Kivorra Control (K5150): it was found at %1, which was "
                       "removed. Add its address again in Change controller")
            .arg(address())))
        << connection.toStdString();
}

// Within this, the unit is listed by the attempt under way or by a pass
// after it, not by a retry a minute after the first attempt.
constexpr int BeforeARetryMs = int(NodeController::ProbeRetryStepMs) - 10000;

using Wait = NodeAnswerTimeouts::Wait;

// Its identity comes seconds after its session opened, as a busy unit's
// does, and its status as long after that; until then it answers nothing.
// The keep-alive's waits are the test's: their time passes while the unit
// is still silent, as it would in the seconds it takes.
class SlowPlayedController : public AssignPlayedController, public ::testing::WithParamInterface<int>
{
protected:
    SlowPlayedController()
        : AssignPlayedController({playedArgument(PlayedOption::AnswerInfoAfter), QString::number(GetParam())})
    {
        fixture.options.nodeAnswerTimeouts =
            fixture.answerWaits.handingOver(TestSupport::patientAnswerTimeouts(), {Wait::KeepAlive, Wait::Silence});
    }

    // The session is up and silent: the keep-alive's time passes, its
    // request goes out unanswered, and its silence ends.
    void passTheKeepAlive()
    {
        ASSERT_TRUE(fixture.answerWaits.passKeepAlive(AnswerTimeoutMs)) << "no keep-alive went out";
        fixture.answerWaits.expire(Wait::Silence);
    }
};

TEST_P(SlowPlayedController, IsListedOnceItNamesItselfAndCommittedOnceItsCapacityCame)
{
    runAssign([&](AssignControllerHelper& helper) {
        typeAddress(helper);
        if (HasFatalFailure())
            return;
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), helper.choosePage());
        passTheKeepAlive();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitUntil([&] { return helper.choosePage()->checkedDevice() == unit; }, BeforeARetryMs))
            << played.output.toStdString();
        EXPECT_EQ(helper.choosePage()->deviceCount(), 1);
        ASSERT_TRUE(waitUntil([&] { return enabled(helper.finishButton()); }, AnswerTimeoutMs))
            << played.output.toStdString();
        EXPECT_EQ(helper.model().capacity(), 512);
        const Notice notice = pressAnswering(helper.finishButton(), QStringLiteral("Ok"));
        EXPECT_TRUE(notice.text.isEmpty()) << notice.text.toStdString();
        EXPECT_FALSE(helper.isVisible());
    });
    EXPECT_EQ(controller()->getSerialNumber(0), serial);
    EXPECT_TRUE(played.saw(QStringLiteral("identity answered %1 ms late").arg(GetParam()).toUtf8()))
        << played.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(AnsweringLate, SlowPlayedController, ::testing::Values(3000, 10000));

// A unit that opens its session and does not name itself in time: the page
// says so with the address, Commit stays back, and nothing is assigned.
class UnnamedPlayedController : public AssignPlayedController
{
protected:
    UnnamedPlayedController() : AssignPlayedController({playedArgument(PlayedOption::AnswerInfoAfter), QStringLiteral("60000")})
    {
        fixture.options.nodeAnswerTimeouts =
            fixture.answerWaits.handingOver(TestSupport::patientAnswerTimeouts(), {Wait::Identity});
    }
};

TEST_F(UnnamedPlayedController, IsSaidByItsAddressAndNothingIsOfferedForCommit)
{
    runAssign([&](AssignControllerHelper& helper) {
        typeAddress(helper);
        if (HasFatalFailure())
            return;
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        TestSupport::HandedOverAnswerWaits& waits = fixture.answerWaits;
        ASSERT_TRUE(waitUntil([&] { return waits.started(Wait::Identity) > 0; }, AnswerTimeoutMs))
            << played.output.toStdString();
        waits.expire(Wait::Identity);
        const QString said =
            QStringLiteral("A unit at %1 has not said which Kivorra Control it is yet: Commit assigns it once it does.")
                .arg(address());
        EXPECT_TRUE(waitUntil([&] { return helper.incompleteReasonLabel()->text() == said; }, AnswerTimeoutMs))
            << helper.incompleteReasonLabel()->text().toStdString();
        EXPECT_TRUE(helper.incompleteReasonLabel()->isVisible());
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        EXPECT_EQ(helper.choosePage()->deviceCount(), 0);
        closeDiscarding(helper);
    });
    EXPECT_TRUE(controller()->getSerialNumber(0).isEmpty());
}

// The unit is switched on after its address was typed and Finish pressed:
// until then Commit stays back and the page says what it looks for; then
// the unit is listed within a pass of the page, and committed.
class LaterPlayedController : public AssignPlayedController
{
protected:
    LaterPlayedController() : AssignPlayedController({}) {}
};

TEST_F(LaterPlayedController, IsListedWithinAPassOfBeingSwitchedOnAndNothingIsCommittedBefore)
{
    played.process.terminate();
    ASSERT_TRUE(played.process.waitForFinished(StartedPlayedController::StartTimeoutMs));
    const int steps = engine->services().undoFramework().baseStack()->count();
    StartedPlayedController later;
    runAssign([&](AssignControllerHelper& helper) {
        ASSERT_EQ(helper.getCurrentPage(), helper.choosePage());
        EXPECT_FALSE(helper.finishButton()->isEnabled()) << "nothing listed: nothing to commit";
        EXPECT_TRUE(helper.incompleteReasonLabel()->text().startsWith(QStringLiteral("No Kivorra Control is listed")))
            << helper.incompleteReasonLabel()->text().toStdString();
        typeAddress(helper);
        if (HasFatalFailure())
            return;
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), helper.choosePage());
        // Its first attempt is refused: nothing listens there yet.
        ASSERT_TRUE(waitUntil(
            [&] {
                const NodeController::DirectProbe* probe =
                    engine->services().nodeController().directProbe(QStringLiteral("127.0.0.1"), played.sessionPort);
                return probe && probe->entry && !(probe->entry->info().flags & Connecting);
            },
            AnswerTimeoutMs));
        EXPECT_EQ(helper.choosePage()->deviceCount(), 0);
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        // Refused, not merely unanswered yet: said with the port to check.
        EXPECT_EQ(helper.incompleteReasonLabel()->text(),
                  QStringLiteral("Nothing takes connections at %1: check the address and its port (38008 unless set "
                                 "otherwise).")
                      .arg(address()));
        ASSERT_TRUE(switchOnAgain(later, played.sessionPort)) << later.error.toStdString();
        ASSERT_TRUE(waitUntil([&] { return helper.choosePage()->checkedDevice() == unit; }, BeforeARetryMs))
            << later.output.toStdString();
        ASSERT_TRUE(waitUntil([&] { return enabled(helper.finishButton()); }, AnswerTimeoutMs))
            << later.output.toStdString();
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_FALSE(helper.isVisible());
    });
    EXPECT_EQ(controller()->getSerialNumber(0), serial);
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), steps + 1);
}

// A unit discovered on the network stops while the pointer rests on the row
// below it: its row stays, greyed and offline, until the pointer leaves the
// list, so the press checks the row it was aimed at (the row below moved up
// under the pointer, and the press checked nothing).
class StoppingNeighbourPlayedController : public AssignPlayedController
{
protected:
    StoppingNeighbourPlayedController() : AssignPlayedController({}) {}

    const NodeKey neighbour = AssignControllerHelperModel::controllerKey(QStringLiteral("K1000"));
};

TEST_F(StoppingNeighbourPlayedController, ARowLeavingUnderThePointerMovesNoRowUnderThePress)
{
    // The played unit at its typed address, reached before the helper opens.
    const QString typed = address();
    ASSERT_TRUE(engine->services().undoFramework().push(new AddDirectConnectAddressCommand(typed)));
    ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().nodeInfo(unit).clockReceivedAt != 0; },
                          AnswerTimeoutMs))
        << played.output.toStdString();
    // Its neighbour answers discovery at an address that takes sessions and
    // says nothing.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    NodeController& nodes = engine->services().nodeController();
    nodes.nodeDiscovered(neighbour, NodeNetworkTest::loopbackControllerInfo(silent.serverPort()));
    runAssign([&](AssignControllerHelper& helper) {
        AssignControllerHelperPage& page = *helper.choosePage();
        ASSERT_EQ(page.deviceCount(), 2);
        QListView& list = *page.view();
        const auto rowOf = [&](const NodeKey& key) {
            for (int row = 0; row < list.model()->rowCount(); ++row)
                if (list.model()->index(row, 0).data(Qt::EditRole).value<NodeKey>() == key)
                    return row;
            return -1;
        };
        ASSERT_EQ(rowOf(neighbour), 0);
        ASSERT_EQ(rowOf(unit), 1);
        const QPoint aimed = list.visualRect(list.model()->index(1, 0)).center();
        QTest::mouseMove(list.viewport(), aimed);
        // Ten seconds without an answer to discovery: the neighbour is lost
        // (and the played unit with it, heard no more in the clock's jump,
        // until its address is tried again and it answers: it keeps its row).
        nodes.checkNodes(nodes.uptime() + NodeController::LostAfterMs + 1000);
        ASSERT_FALSE(nodes.hasNode(neighbour)) << "the neighbour is still known";
        ASSERT_EQ(rowOf(neighbour), 0) << "the leaving row moved the row under the pointer";
        ASSERT_TRUE(waitUntil([&] { return list.model()->index(1, 0).flags() & Qt::ItemIsEnabled; }, AnswerTimeoutMs))
            << played.output.toStdString();
        ASSERT_EQ(rowOf(unit), 1);
        const QModelIndex left = list.model()->index(0, 0);
        EXPECT_FALSE(left.flags() & Qt::ItemIsEnabled);
        EXPECT_TRUE(page.delegate()->description(left).startsWith(QStringLiteral("Offline")))
            << page.delegate()->description(left).toStdString();
        QTest::mousePress(list.viewport(), Qt::LeftButton, {}, aimed);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, aimed);
        EXPECT_EQ(page.checkedDevice(), unit) << "the press checked " << page.checkedDevice().getSerialNumber().toStdString();
        // A press on the greyed row checks nothing.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(left).center());
        EXPECT_EQ(page.checkedDevice(), unit);
        // The pointer leaves the list: the row goes.
        QTest::mouseMove(helper.cancelButton());
        EXPECT_EQ(page.deviceCount(), 1);
        EXPECT_EQ(rowOf(neighbour), -1);
        ASSERT_TRUE(waitUntil([&] { return enabled(helper.finishButton()); }, AnswerTimeoutMs))
            << helper.incompleteReasonLabel()->text().toStdString();
        const Notice notice = pressAnswering(helper.finishButton(), QStringLiteral("Ok"));
        EXPECT_TRUE(notice.title.isEmpty()) << notice.text.toStdString();
        EXPECT_FALSE(helper.isVisible());
    });
    EXPECT_EQ(controller()->getSerialNumber(0), serial);
}

// Two units listed as the page opens, and the pointer resting on the second;
// the played unit, reached at the address the project holds, names itself
// seconds later, its name sorting before both: its row comes below them, so
// the press checks the row it was aimed at (the arriving row was put above,
// and the press checked the row that moved under the pointer).
class ArrivingPlayedController : public AssignPlayedController
{
protected:
    ArrivingPlayedController()
        : AssignPlayedController({playedArgument(PlayedOption::AnswerInfoAfter), QStringLiteral("3000")})
    {
    }

    const NodeKey first = AssignControllerHelperModel::controllerKey(QStringLiteral("K6000"));
    const NodeKey second = AssignControllerHelperModel::controllerKey(QStringLiteral("K7000"));
};

TEST_F(ArrivingPlayedController, ARowArrivingUnderThePointerMovesNoRowUnderThePress)
{
    // Both answer discovery at an address that takes sessions and says nothing.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    NodeController& nodes = engine->services().nodeController();
    nodes.nodeDiscovered(first, NodeNetworkTest::loopbackControllerInfo(silent.serverPort()));
    nodes.nodeDiscovered(second, NodeNetworkTest::loopbackControllerInfo(silent.serverPort()));
    ASSERT_TRUE(engine->services().undoFramework().push(new AddDirectConnectAddressCommand(address())));
    runAssign([&](AssignControllerHelper& helper) {
        AssignControllerHelperPage& page = *helper.choosePage();
        QListView& list = *page.view();
        const auto rowOf = [&](const NodeKey& key) {
            for (int row = 0; row < list.model()->rowCount(); ++row)
                if (list.model()->index(row, 0).data(Qt::EditRole).value<NodeKey>() == key)
                    return row;
            return -1;
        };
        if (rowOf(unit) != -1) {
            std::fprintf(stderr, "the unit named itself before the page showed\n");
            GTEST_SKIP() << "the unit arrived before the page showed";
        }
        ASSERT_EQ(rowOf(first), 0);
        ASSERT_EQ(rowOf(second), 1);
        const QPoint aimed = list.visualRect(list.model()->index(1, 0)).center();
        QTest::mouseMove(list.viewport(), aimed);
        ASSERT_TRUE(waitUntil([&] { return rowOf(unit) != -1; }, AnswerTimeoutMs)) << played.output.toStdString();
        EXPECT_TRUE(played.saw("identity answered 3000 ms late")) << played.output.toStdString();
        EXPECT_EQ(rowOf(first), 0);
        EXPECT_EQ(rowOf(second), 1) << "the arriving row moved the row under the pointer";
        EXPECT_EQ(rowOf(unit), 2);
        QTest::mousePress(list.viewport(), Qt::LeftButton, {}, aimed);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, aimed);
        EXPECT_EQ(page.checkedDevice(), second)
            << "the press checked " << page.checkedDevice().getSerialNumber().toStdString();
        // Its status in, the unit's row stays where it came.
        ASSERT_TRUE(waitUntil([&] { return nodes.nodeInfo(unit).clockReceivedAt != 0; }, AnswerTimeoutMs));
        EXPECT_EQ(rowOf(second), 1);
        EXPECT_EQ(rowOf(unit), 2);
        closeDiscarding(helper);
    });
    EXPECT_TRUE(controller()->getSerialNumber(0).isEmpty());
}

// The checked unit stops (its process ended, its session closed): its row
// says Offline at once, while the table still keeps it, and Commit, which
// would assign nothing reachable, is held back with the reason beside it
// (the row said "No project loaded" for seconds, and Commit stayed offered).
// Switched on again, it is offered again and committed.
class StoppingPlayedController : public AssignPlayedController
{
protected:
    StoppingPlayedController() : AssignPlayedController({}) {}
};

TEST_F(StoppingPlayedController, AStoppedUnitIsOfflineAtOnceAndCommitSaysWhy)
{
    NodeController& nodes = engine->services().nodeController();
    runAssign([&](AssignControllerHelper& helper) {
        findByAddress(helper);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitUntil([&] { return enabled(helper.finishButton()); }, AnswerTimeoutMs))
            << helper.incompleteReasonLabel()->text().toStdString();
        AssignControllerHelperPage& page = *helper.choosePage();
        const auto description = [&] { return page.delegate()->description(page.deviceIndex(0)); };
        EXPECT_TRUE(description().startsWith(QStringLiteral("No project loaded"))) << description().toStdString();
        const std::uint16_t port = played.sessionPort;
        played.process.terminate();
        ASSERT_TRUE(played.process.waitForFinished(StartedPlayedController::StartTimeoutMs));
        ASSERT_TRUE(waitUntil([&] { return !(nodes.nodeInfo(unit).flags & SessionUp); }, AnswerTimeoutMs));
        ASSERT_TRUE(nodes.hasNode(unit)) << "the table lets it go only later";
        ASSERT_EQ(page.deviceCount(), 1);
        EXPECT_TRUE(description().startsWith(QStringLiteral("Offline"))) << description().toStdString();
        EXPECT_EQ(page.checkedDevice(), unit);
        EXPECT_FALSE(helper.finishButton()->isEnabled()) << "Commit would assign a unit nothing reaches";
        EXPECT_TRUE(helper.incompleteReasonLabel()->isVisible());
        EXPECT_EQ(helper.incompleteReasonLabel()->text(),
                  QStringLiteral("%1 is not online. Check that it is switched on and connected to the network.")
                      .arg(helper.model().nodeEditor().displayName()));

        StartedPlayedController again;
        ASSERT_TRUE(switchOnAgain(again, port)) << again.error.toStdString();
        ASSERT_TRUE(waitUntil([&] { return enabled(helper.finishButton()); }, AnswerTimeoutMs))
            << helper.incompleteReasonLabel()->text().toStdString() << "\n"
            << again.output.toStdString();
        EXPECT_TRUE(description().startsWith(QStringLiteral("No project loaded"))) << description().toStdString();
        const Notice notice = pressAnswering(helper.finishButton(), QStringLiteral("Ok"));
        EXPECT_TRUE(notice.title.isEmpty()) << notice.text.toStdString();
        EXPECT_FALSE(helper.isVisible());
    });
    EXPECT_EQ(controller()->getSerialNumber(0), serial);
}

// Another address typed while the played unit is listed already: the list
// says under it that the address typed is still looked for (nothing did, and
// the listed unit read as the one typed), and the line goes once nothing
// typed is left unanswered.
class SecondAddressPlayedController : public AssignPlayedController
{
protected:
    SecondAddressPlayedController() : AssignPlayedController({}) {}

    // The labels of the page showing this text.
    static bool showsText(QWidget& page, const QString& text)
    {
        for (QLabel* label : page.findChildren<QLabel*>())
            if (label->isVisible() && label->text() == text)
                return true;
        return false;
    }
};

// An address typed at which a web server answers every connection with its
// reply and closes it: beside Commit the page says that what answers there
// is no controller, by its address, and nothing is listed or assigned.
TEST_F(SecondAddressPlayedController, AnAddressAnsweringWithAnotherProtocolIsSaidBesideCommit)
{
    QTcpServer web;
    ASSERT_TRUE(web.listen(QHostAddress::LocalHost));
    QObject::connect(&web, &QTcpServer::newConnection, &web, [&] {
        while (QTcpSocket* socket = web.nextPendingConnection()) {
            socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
        }
    });
    const QString other = QStringLiteral("127.0.0.1:%1").arg(web.serverPort());
    runAssign([&](AssignControllerHelper& helper) {
        typeOnFindPage(helper, other);
        if (HasFatalFailure())
            return;
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), helper.choosePage());
        const QString said =
            QStringLiteral("What answers at %1 is not a Kivorra Control: check the address and its port.").arg(other);
        EXPECT_TRUE(waitUntil([&] { return helper.incompleteReasonLabel()->text() == said; }, AnswerTimeoutMs))
            << helper.incompleteReasonLabel()->text().toStdString();
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        EXPECT_EQ(helper.choosePage()->deviceCount(), 0);
        closeDiscarding(helper);
    });
    EXPECT_TRUE(controller()->getSerialNumber(0).isEmpty());
}

// An address typed at a port where nothing listens (the port held bound,
// so no other test can take it): every attempt is refused, and beside
// Commit the page says so with the port a controller takes by default,
// rather than "Looking for ..." for as long as it is open.
TEST_F(SecondAddressPlayedController, AnAddressWhereNothingListensIsSaidBesideCommit)
{
    const int held = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(held, 0);
    sockaddr_in bound{};
    bound.sin_family = AF_INET;
    bound.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof bound;
    ASSERT_EQ(::bind(held, reinterpret_cast<sockaddr*>(&bound), sizeof bound), 0);
    ASSERT_EQ(::getsockname(held, reinterpret_cast<sockaddr*>(&bound), &length), 0);
    const QString nobody = QStringLiteral("127.0.0.1:%1").arg(ntohs(bound.sin_port));
    runAssign([&](AssignControllerHelper& helper) {
        typeOnFindPage(helper, nobody);
        if (HasFatalFailure())
            return;
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), helper.choosePage());
        const QString said =
            QStringLiteral("Nothing takes connections at %1: check the address and its port (38008 unless set "
                           "otherwise).")
                .arg(nobody);
        EXPECT_TRUE(waitUntil([&] { return helper.incompleteReasonLabel()->text() == said; }, AnswerTimeoutMs))
            << helper.incompleteReasonLabel()->text().toStdString();
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        closeDiscarding(helper);
    });
    ::close(held);
    EXPECT_TRUE(controller()->getSerialNumber(0).isEmpty());
}

// The connection waits end when the test ends them.
class SilentPortAssign : public SecondAddressPlayedController
{
protected:
    SilentPortAssign()
    {
        fixture.options.nodeAnswerTimeouts =
            fixture.answerWaits.handingOver(TestSupport::patientAnswerTimeouts(), {Wait::Connect});
    }
};

// An address typed at a port that drops every attempt (its listening queue
// full, so that nothing takes or refuses a connection): once the attempt's
// wait ends, beside Commit the page says that nothing answered there and
// which port to check, rather than "Looking for ..." for as long as it is
// open.
TEST_F(SilentPortAssign, AnAddressWhereNothingAnswersIsSaidBesideCommit)
{
    const int listening = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listening, 0);
    sockaddr_in bound{};
    bound.sin_family = AF_INET;
    bound.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof bound;
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&bound), sizeof bound), 0);
    ASSERT_EQ(::getsockname(listening, reinterpret_cast<sockaddr*>(&bound), &length), 0);
    ASSERT_EQ(::listen(listening, 0), 0);
    // The one connection its queue takes, never accepted.
    const int filler = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(::connect(filler, reinterpret_cast<sockaddr*>(&bound), sizeof bound), 0);
    const QString nobody = QStringLiteral("127.0.0.1:%1").arg(ntohs(bound.sin_port));
    runAssign([&](AssignControllerHelper& helper) {
        typeOnFindPage(helper, nobody);
        if (HasFatalFailure())
            return;
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), helper.choosePage());
        EXPECT_EQ(helper.incompleteReasonLabel()->text(),
                  QStringLiteral("Looking for Kivorra Control at %1...").arg(nobody))
            << "nothing is known before an attempt's wait ends";
        const QString said =
            QStringLiteral("Nothing answered at %1: check the address and that the port is the session port (38008 "
                           "unless set otherwise), not the discovery port.")
                .arg(nobody);
        // The attempts' waits end as their time would pass (an answered
        // one's end does nothing).
        EXPECT_TRUE(waitUntil(
            [&] {
                fixture.answerWaits.expire(Wait::Connect);
                return helper.incompleteReasonLabel()->text() == said;
            },
            AnswerTimeoutMs))
            << helper.incompleteReasonLabel()->text().toStdString();
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        closeDiscarding(helper);
    });
    ::close(filler);
    ::close(listening);
    EXPECT_TRUE(controller()->getSerialNumber(0).isEmpty());
}

TEST_F(SecondAddressPlayedController, ATypedAddressStillLookedForIsSaidWhileAnotherUnitIsListed)
{
    // Takes sessions and says nothing: the address is looked for still.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QString second = QStringLiteral("127.0.0.1:%1").arg(silent.serverPort());
    const QString lookingText = QStringLiteral("Looking for Kivorra Control at %1...").arg(second);
    runAssign([&](AssignControllerHelper& helper) {
        findByAddress(helper);
        if (HasFatalFailure())
            return;
        AssignControllerHelperPage& page = *helper.choosePage();
        EXPECT_FALSE(showsText(page, lookingText));
        typeOnFindPage(helper, second);
        if (HasFatalFailure())
            return;
        FindDevicePage* find = helper.findPage();
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), &page);
        EXPECT_EQ(page.deviceCount(), 1);
        EXPECT_TRUE(showsText(page, lookingText)) << "nothing says that " << second.toStdString() << " is looked for";
        // The address taken out again on the find page: nothing more is looked for.
        QTest::mouseClick(page.findButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), find);
        QAbstractItemView* addresses = find->list()->view();
        for (int row = 0; row < addresses->model()->rowCount(); ++row)
            if (addresses->model()->index(row, 0).data(DirectConnectAddressesModel::AddressRole).toString() == second)
                QTest::mouseClick(addresses->viewport(), Qt::LeftButton, {},
                                  addresses->visualRect(addresses->model()->index(row, 0)).center());
        find->list()->action(ObjectViewWidget::DeleteAction)->trigger();
        ASSERT_EQ(engine->directConnectAddressesModel().addresses(), QStringList{address()});
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), &page);
        EXPECT_FALSE(showsText(page, lookingText));
        closeDiscarding(helper);
    });
}

// An address typed at which something else listens: a server that takes
// the connection and closes it. Nothing is listed, and beside Commit the
// page says that what answers there is no controller, by its address.
TEST_F(SecondAddressPlayedController, AnAddressAnsweringAsSomethingElseIsSaidBesideCommit)
{
    QTcpServer closing;
    ASSERT_TRUE(closing.listen(QHostAddress::LocalHost));
    QObject::connect(&closing, &QTcpServer::newConnection, &closing, [&] {
        while (QTcpSocket* socket = closing.nextPendingConnection())
            socket->close();
    });
    const QString other = QStringLiteral("127.0.0.1:%1").arg(closing.serverPort());
    runAssign([&](AssignControllerHelper& helper) {
        typeOnFindPage(helper, other);
        if (HasFatalFailure())
            return;
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), helper.choosePage());
        const QString said =
            QStringLiteral("%1 takes the connection but opens no session as a Kivorra Control does: check the address "
                           "and its port.")
                .arg(other);
        EXPECT_TRUE(waitUntil([&] { return helper.incompleteReasonLabel()->text() == said; }, AnswerTimeoutMs))
            << helper.incompleteReasonLabel()->text().toStdString();
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        EXPECT_EQ(helper.choosePage()->deviceCount(), 0);
        closeDiscarding(helper);
    });
    EXPECT_TRUE(controller()->getSerialNumber(0).isEmpty());
}

} // namespace AssignPlayedControllerInProgramTestFile
