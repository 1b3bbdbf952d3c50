// Preparing a new controller in the running application: the real engine and
// main window, offscreen, and a unit played on 127.0.0.1 that reports its
// security uninitialised. "Change Controller" on the controller page opens
// "Assign Controller"; choosing the unit shows its checklist, the security
// task opens its page without a login, the first account is sent (its
// digest, never the password) and once the unit reports itself initialised
// the checklist ticks the task and Finish closes the helper. On a virtual
// display the checklist cards are grabbed from the screen.

#include "application/activated_project.h"
#include "application/picture_run.h"
#include "archive/typed_access.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "helpers/assign_controller/assign_controller_helper.h"
#include "helpers/discovered_controller_helper_page.h"
#include "helpers/configure_node_checklist_page.h"
#include "helpers/prepare_controller_helper_module.h"
#include "helpers/security_initialisation_page.h"
#include "model/output/controller.h"
#include "node_network/discovery_info.h"
#include "node_network/fake_controller.h"
#include "node_network/node_controller.h"
#include "property_models/controller_property_model.h"
#include "style/card_button.h"
#include "support/temp_dir.h"
#include "widgets/password_edit_widget.h"
#include "widgets/password_widget.h"
#include "widgets/properties_panel.h"
#include "widgets/username_edit_widget.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace PrepareControllerInProgramTestFile {

using Model = ControllerPropertyModel;

class PrepareControllerInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }

    void SetUp() override
    {
        ActivatedProject::SetUp();
        fake.onFrame = [](FakeController& peer, const QByteArray& frame) {
            const NetMessageView view(frame);
            if (view.type() == 10 && readAuthKind(view) == 3) {
                NetMessage result;
                buildRequestResult(result, 10, 0);
                peer.send(result);
            }
        };
    }

    void discoverUnit(bool initialised)
    {
        NetMessage greeting;
        buildAuthentication(greeting, SecurityGroups::fromInt(0), 0x55);
        fake.greeting = greeting.toByteArray();
        DiscoveryInfo info;
        info.type = 7;
        info.sender = QHostAddress(QHostAddress::LocalHost);
        info.port = fake.port();
        info.subnet = 8;
        info.interfaceIndex = QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo"));
        info.firmwareVersion = {2, 1, 1, 0};
        info.initialised = initialised ? 1 : 0;
        engine->nodeController().nodeDiscovered(unit, info);
        // The session is up once the unit's greeting was read, not when the
        // connection was merely accepted.
        ASSERT_TRUE(waitUntil([&] { return fake.connected() && engine->nodeController().isConnected(unit); }));
    }

    Model& model() const { return engine->controllerPropertyModel(); }

    static AssignControllerHelper* shownHelper()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* helper = qobject_cast<AssignControllerHelper*>(widget); helper && helper->isVisible())
                return helper;
        return nullptr;
    }

    // Starts "Change Controller" from the controller page and runs the steps
    // while the modal helper is open.
    void runAssign(const std::function<void(AssignControllerHelper&)>& steps)
    {
        QAction* change = model().action(Model::ChangeControllerAction);
        ASSERT_NE(change, nullptr);
        bool ran = false;
        QTimer::singleShot(0, [&] {
            AssignControllerHelper* helper = shownHelper();
            ASSERT_NE(helper, nullptr);
            ran = true;
            steps(*helper);
            if (shownHelper())
                helper->reject();
        });
        if (QToolButton* button = engine->gui().propertiesPanel()->controllerButton(change); button && button->isVisible())
            QTest::mouseClick(button, Qt::LeftButton);
        else
            change->trigger();
        EXPECT_TRUE(ran);
        EXPECT_EQ(shownHelper(), nullptr);
    }

    // Chooses the unit on the first page; the checklist follows.
    ConfigureNodeChecklistPage* chooseUnit(AssignControllerHelper& helper)
    {
        helper.choosePage()->selectDevice(unit);
        EXPECT_EQ(helper.choosePage()->discoveredController(), unit);
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        ConfigureNodeChecklistPage* checklist = helper.prepareModule()->checklistPage();
        EXPECT_EQ(helper.getCurrentPage(), checklist);
        return checklist;
    }

    static void type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    FakeController fake;
    const NodeKey unit{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("K7777")};
};

TEST_F(PrepareControllerInProgram, AnUninitialisedUnitIsGivenItsFirstAccountFromTheChecklist)
{
    discoverUnit(false);
    runAssign([&](AssignControllerHelper& helper) {
        ConfigureNodeChecklistPage* checklist = chooseUnit(helper);
        ASSERT_NE(checklist, nullptr);
        EXPECT_TRUE(checklist->taskButton(1)->isVisible());
        EXPECT_FALSE(checklist->taskButton(2)->isVisible());
        EXPECT_FALSE(helper.finishButton()->isVisible() && helper.finishButton()->isEnabled());
        QTest::mouseClick(checklist->taskButton(1), Qt::LeftButton);
        SecurityInitialisationPage* security = helper.prepareModule()->securityPage();
        ASSERT_EQ(helper.getCurrentPage(), security);
        type(security->usernameEdit()->nameEdit(), QStringLiteral("admin"));
        type(security->passwordEdit()->passwordEdit()->lineEdit(), QStringLiteral("first-light"));
        type(security->passwordEdit()->confirmationEdit()->lineEdit(), QStringLiteral("first-light"));
        ASSERT_TRUE(helper.finishButton()->isEnabled());
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return !fake.ofType(10).empty(); }))
            << security->messageLabel()->text().toStdString() << " result " << security->lastResult() << " committing "
            << security->isCommitting() << " visible " << helper.finishButton()->isVisible();
        ASSERT_TRUE(waitUntil([&] { return helper.getCurrentPage() != security; }));
        EXPECT_FALSE(fake.ofType(10).front().contains("first-light"));
        discoverUnit(true);
        ASSERT_TRUE(waitUntil([&] { return helper.getCurrentPage() == checklist; }));
        EXPECT_EQ(checklist->taskButton(1)->text(), QStringLiteral("The security has been initialised."));
        ASSERT_TRUE(waitUntil([&] { return helper.finishButton()->isVisible() && helper.finishButton()->isEnabled(); }));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return !helper.isVisible(); }));
        EXPECT_EQ(helper.result(), QDialog::Accepted);
        EXPECT_EQ(helper.chosenController(), unit);
    });
    EXPECT_TRUE(engine->nodeController().hasRememberedLogin(unit));
}

// Run on a virtual display by the test below: the checklist cards of an
// uninitialised unit.
TEST_F(PrepareControllerInProgram, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_PREPARE_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by PrepareControllerPicture.TheChecklistCardsAreDrawn";
    discoverUnit(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    runAssign([&](AssignControllerHelper& helper) {
        ConfigureNodeChecklistPage* checklist = chooseUnit(helper);
        ASSERT_NE(checklist, nullptr);
        QTest::qWait(800);
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("checklist.png")));
        QWidget* card = checklist->taskButton(1);
        const QRect area(card->mapToGlobal(QPoint(0, 0)), card->size());
        places.write(
            QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
    });
}

TEST(PrepareControllerPicture, TheChecklistCardsAreDrawn)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_PREPARE_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("prepare-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_PREPARE_PICTURE"), prefix,
                                            QStringLiteral("PrepareControllerInProgram.GrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 1u);
    const QImage picture(prefix + QStringLiteral("checklist.png"));
    ASSERT_FALSE(picture.isNull());
    const QRect area = places[0].intersected(picture.rect());
    EXPECT_GT(area.height(), 30);
    // The card's frame, icon, title and description: many colours.
    EXPECT_GT(TestSupport::colourCount(picture, area), 8);
}

} // namespace PrepareControllerInProgramTestFile
