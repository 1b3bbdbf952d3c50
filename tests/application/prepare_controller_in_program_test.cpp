// Preparing a new controller in the running application: the real engine and
// main window, offscreen, and a unit played on 127.0.0.1 that reports its
// security uninitialised. "Change Controller" on the controller page opens
// "Assign Controller"; choosing the unit shows its checklist, the security
// task opens its page without a login, the first account is sent (its
// digest, never the password) and once the unit reports itself initialised
// the checklist ticks the task and Finish closes the helper. On a virtual
// display the checklist cards are grabbed from the screen. The helper's
// Remote Site card connects to a stand-in of the cloud service on 127.0.0.1:
// log-in with a two-factor code, a site picked, the connection committed.

#include "application/activated_project.h"
#include "application/picture_run.h"
#include "appengine/cloud/set_cloud_connection_command.h"
#include "appengine/cloud/vesko_cloud_facade.h"
#include "appengine/services/undo_framework.h"
#include "archive/typed_access.h"
#include "cloud/cloud_connection.h"
#include "cloud/cloud_service_settings.h"
#include "cloud/fake_cloud_service.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "helpers/assign_controller/assign_controller_helper.h"
#include "helpers/assign_controller/assign_controller_helper_model.h"
#include "helpers/assign_controller/assign_controller_helper_page.h"
#include "helpers/checked_device_item_delegate.h"
#include "helpers/cloud_connection_configurator.h"
#include "helpers/cloud_connection_helper_module.h"
#include "helpers/cloud_login_page.h"
#include "helpers/cloud_two_factor_authentication_widget.h"
#include "helpers/configure_cloud_connection_page.h"
#include "helpers/helper_login_widget.h"
#include "helpers/select_cloud_portal_page.h"
#include "helpers/select_cloud_site_page.h"
#include "models/cloud_site_model.h"
#include "helpers/discovered_controller_helper_page.h"
#include "helpers/configure_node_checklist_page.h"
#include "helpers/prepare_controller_helper_module.h"
#include "helpers/security_initialisation_page.h"
#include "model/core/project_properties.h"
#include "model/output/controller.h"
#include "node_network/discovery_info.h"
#include "node_network/fake_controller.h"
#include "node_network/loopback_controller_info.h"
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
#include <QListView>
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

// Adds a simulated unit to the activated project. Tests call discoverUnit() to bring the unit
// online, then runAssign() with the steps to take while the helper is open; the steps usually
// begin with chooseUnit().
class PrepareControllerInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }

    void SetUp() override
    {
        ActivatedProject::SetUp();
        // The unit answers one kind of frame: type 10 with authentication kind 3. Its reply names
        // the request type, 10, and the result, 0. Other frames get no reply from this handler,
        // and a test can still look them up afterwards.
        fake.onFrame = [](FakeController& peer, const QByteArray& frame) {
            const NetMessageView view(frame);
            if (view.type() == 10 && readAuthKind(view) == 3) {
                NetMessage result;
                buildRequestResult(result, 10, 0);
                peer.send(result);
            }
        };
    }

    // Can be called more than once for the same unit. The first test reports it uninitialised,
    // sends the account and then reports it again as initialised.
    void discoverUnit(bool initialised)
    {
        NetMessage greeting;
        buildAuthentication(greeting, SecurityGroups::fromInt(0), 0x55);
        // Set before the node is announced, because the announcement leads to the connection and
        // the greeting has to be ready when that is accepted.
        fake.greeting = greeting.toByteArray();
        DiscoveryInfo info = NodeNetworkTest::loopbackControllerInfo(fake.port());
        info.initialised = initialised ? 1 : 0;
        engine->services().nodeController().nodeDiscovered(unit, info);
        // The session is up once the unit's greeting was read, not when the
        // connection was merely accepted.
        ASSERT_TRUE(waitUntil([&] { return fake.connected() && engine->services().nodeController().isConnected(unit); }));
    }

    Model& model() const { return engine->controllerPropertyModel(); }

    static AssignControllerHelper* shownHelper()
    {
        // Goes through every widget of the application because the helper is created by the action
        // and nothing here holds a pointer to it. The visible check skips a helper that was closed
        // but not yet deleted.
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* helper = qobject_cast<AssignControllerHelper*>(widget); helper && helper->isVisible())
                return helper;
        return nullptr;
    }

    // Starts "Change Controller" from the controller page and runs the steps
    // while the modal helper is open.
    void runAssign(const std::function<void(AssignControllerHelper&)>& steps)
    {
        // The same action object serves twice: to find its button on the properties panel and as
        // the fallback when that button cannot be clicked.
        QAction* change = model().action(Model::ChangeControllerAction);
        ASSERT_NE(change, nullptr);
        bool ran = false;
        // Queued before the click, because opening the modal helper blocks this function in an
        // event loop of its own. The timer fires inside that loop, when the helper is already up.
        // Capturing by reference works because the function does not return before the helper
        // closes.
        QTimer::singleShot(0, [&] {
            AssignControllerHelper* helper = shownHelper();
            // A fatal failure here leaves only the lambda. ran then stays false and the check at
            // the end reports it as well.
            ASSERT_NE(helper, nullptr);
            ran = true;
            steps(*helper);
            // Also reached when an assertion within the steps failed, as that returns from the
            // steps only. A helper left open would keep its event loop running and the test would
            // hang, so it is cancelled here. Steps that closed it themselves leave nothing to do.
            if (shownHelper())
                helper->reject();
        });
        // Clicks the real button when the panel shows it, which also tests the way from the button
        // to the action. Otherwise the action is triggered directly.
        if (QToolButton* button = engine->gui().propertiesPanel()->controllerButton(change); button && button->isVisible())
            QTest::mouseClick(button, Qt::LeftButton);
        else
            change->trigger();
        // Shows that the steps were run; without it a helper that did not open could let the test
        // pass with nothing checked.
        EXPECT_TRUE(ran);
        EXPECT_EQ(shownHelper(), nullptr);
    }

    // Chooses the unit on the first page and asks for its configuration (the
    // card's configure action); the checklist follows.
    ConfigureNodeChecklistPage* chooseUnit(AssignControllerHelper& helper)
    {
        // Selecting the device is not enough to reach the checklist: the page stays where it is
        // until the card's configure action is run.
        helper.choosePage()->selectDevice(unit);
        EXPECT_EQ(helper.choosePage()->discoveredController(), unit);
        QModelIndex card;
        // Finds the card by the node key that the model gives under the edit role, so the test
        // does not depend on the unit's place in the list.
        for (int row = 0; row < helper.choosePage()->deviceCount(); ++row)
            if (helper.choosePage()->deviceIndex(row).data(Qt::EditRole).value<NodeKey>() == unit)
                card = helper.choosePage()->deviceIndex(row);
        EXPECT_TRUE(card.isValid());
        helper.choosePage()->delegate()->runAction(CheckedDeviceItemDelegate::ConfigureAction, card);
        ConfigureNodeChecklistPage* checklist = helper.prepareModule()->checklistPage();
        EXPECT_EQ(helper.getCurrentPage(), checklist);
        return checklist;
    }

    static void type(QLineEdit* field, const QString& text)
    {
        // Focus and selection come first so that the typed text replaces what the field holds.
        // Keys are used instead of setText() so that the field's validators and edit signals take
        // part as they do for a user.
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    FakeController fake;
    // The key under which the unit is announced, chosen and looked up in all tests. The index
    // picks the variant's first alternative explicitly, with the value 7; the string is the other
    // half of the key.
    const NodeKey unit{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("K7777")};
};

TEST_F(PrepareControllerInProgram, AnUninitialisedUnitIsGivenItsFirstAccountFromTheChecklist)
{
    discoverUnit(false);
    runAssign([&](AssignControllerHelper& helper) {
        ConfigureNodeChecklistPage* checklist = chooseUnit(helper);
        // Fatal, because the steps below use the checklist at once.
        ASSERT_NE(checklist, nullptr);
        // An uninitialised unit is offered task 1, the security, and not task 2.
        EXPECT_TRUE(checklist->taskButton(1)->isVisible());
        EXPECT_FALSE(checklist->taskButton(2)->isVisible());
        // Finish must not be usable while the security task is open. Being hidden or being
        // disabled are both accepted.
        EXPECT_FALSE(helper.finishButton()->isVisible() && helper.finishButton()->isEnabled());
        QTest::mouseClick(checklist->taskButton(1), Qt::LeftButton);
        SecurityInitialisationPage* security = helper.prepareModule()->securityPage();
        ASSERT_EQ(helper.getCurrentPage(), security);
        type(security->usernameEdit()->nameEdit(), QStringLiteral("admin"));
        type(security->passwordEdit()->passwordEdit()->lineEdit(), QStringLiteral("first-light"));
        // The same password again in the confirmation field; the next check needs Finish to be
        // enabled by the three entries together.
        type(security->passwordEdit()->confirmationEdit()->lineEdit(), QStringLiteral("first-light"));
        ASSERT_TRUE(helper.finishButton()->isEnabled());
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        // The frame arrives through a socket and so needs the event loop. Should it not come, the
        // message prints the page's text, its last result and whether it was still committing.
        ASSERT_TRUE(waitUntil([&] { return !fake.ofType(10).empty(); }))
            << security->messageLabel()->text().toStdString() << " result " << security->lastResult() << " committing "
            << security->isCommitting() << " visible " << helper.finishButton()->isVisible();
        // The unit's reply with result 0 takes the helper off the security page. This is waited
        // for before the unit is reported initialised, so that the two steps are seen one after
        // the other.
        ASSERT_TRUE(waitUntil([&] { return helper.getCurrentPage() != security; }));
        // Searches the raw frame for the password's bytes, so it would be found wherever in the
        // message it stood.
        EXPECT_FALSE(fake.ofType(10).front().contains("first-light"));
        // The unit announces itself again, now initialised. This is what brings the checklist back
        // with its task ticked; the accepted account alone does not put that text there.
        discoverUnit(true);
        ASSERT_TRUE(waitUntil([&] { return helper.getCurrentPage() == checklist; }));
        EXPECT_EQ(checklist->taskButton(1)->text(), QStringLiteral("The security has been initialised."));
        // Finish changes with the checklist's state and not necessarily in the same step as the
        // page, so both conditions are waited for.
        ASSERT_TRUE(waitUntil([&] { return helper.finishButton()->isVisible() && helper.finishButton()->isEnabled(); }));
        // The checklist's Finish returns to the controller list, the unit chosen.
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_TRUE(helper.isVisible());
        EXPECT_EQ(helper.getCurrentPage(), helper.choosePage());
        // The model still holds the unit after the way through the security page and back.
        EXPECT_EQ(helper.model().nodeKey(), unit);
    });
    // Checked after runAssign() has cancelled the helper, which was still open on the controller
    // list. The login from the first account is remembered even so.
    EXPECT_TRUE(engine->services().nodeController().hasRememberedLogin(unit));
}

// The project's Remote Site connection reaches the stand-in service over
// plain http on 127.0.0.1, the built-in portal's service host being that
// address.
class RemoteSiteInProgram : public PrepareControllerInProgram
{
protected:
    void SetUp() override
    {
        // Set before the base SetUp, so that the application starts with the loopback address as
        // its portal's service host.
        fixture.options.cloudProviders.primaryApi = QStringLiteral("127.0.0.1");
        PrepareControllerInProgram::SetUp();
        // A fatal failure in the base SetUp returns from that function only. Without this check
        // the code below would go on to use an engine that may not exist.
        if (HasFatalFailure())
            return;
        CloudServiceSettings settings;
        settings.scheme = QStringLiteral("http");
        settings.port = service.port();
        auto loopback = std::make_shared<CloudConnection>(settings);
        // The two domains differ on purpose: the origin is the built-in portal's name, which the
        // portal page offers later, while requests go to the loopback address.
        loopback->setOriginDomain(fixture.options.cloudProviders.primaryPortal.toUtf8());
        loopback->setApiDomain(QStringLiteral("127.0.0.1"));
        std::unique_ptr<SetCloudConnectionCommand> command = std::make_unique<SetCloudConnectionCommand>(loopback);
        // The connection is put into the project by a command, as an edit in the program would be.
        // The facade takes it over only afterwards, hence the wait for its live connection to show
        // the new address.
        ASSERT_TRUE(engine->services().undoFramework().push(command));
        ASSERT_TRUE(waitUntil([&] {
            const auto& live = engine->cloudFacade().connection();
            return live && live->apiDomain() == QStringLiteral("127.0.0.1");
        }));
        // The answers follow the course of a log-in. The first token, T0, comes with an active
        // second factor, so a code is asked for; the code is answered with T1. The user's id, u7,
        // is then part of the path under which the sites are fetched. Changing the id in one
        // answer means changing it in the other path too.
        service.answer("POST", "/authenticate", 200, R"({"meta":{"token":"T0","two_factor_status":"active"}})");
        service.answer("POST", "/two_factor_authenticate", 200, R"({"meta":{"token":"T1"}})");
        service.answer("GET", "/users/current", 200, R"({"data":{"id":"u7"}})");
        service.answer("GET", "/users/u7/projects", 200,
                       R"({"data":[{"id":"p1","attributes":{"name":"Harbour Walk","since":3}},
                                   {"id":"p2","attributes":{"name":"Museum"}}]})");
    }

    // From the controller list through the portal and the log-in with a
    // two-factor code to the site list.
    void toSiteList(AssignControllerHelper& helper)
    {
        // The assertions here return from this function only, so a caller has to check
        // HasFatalFailure() before it goes on to the site page.
        CloudConnectionHelperModule* cloud = helper.cloudModule();
        ASSERT_NE(cloud, nullptr);
        CardButton* remoteSite = helper.choosePage()->remoteSiteButton();
        ASSERT_TRUE(remoteSite->isVisible());
        QTest::mouseClick(remoteSite, Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), cloud->overviewPage());
        // The overview's cards are found by the configurator's action and not by their position,
        // so their order can change without touching the test.
        QTest::mouseClick(cloud->overviewPage()->card(CloudConnectionConfigurator::ConnectAction), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), cloud->portalPage());
        // The connection's own portal is offered and known.
        EXPECT_EQ(cloud->portalPage()->domainEdit()->text(), fixture.options.cloudProviders.primaryPortal);
        // Nothing was typed here: the portal filled in from the connection is enough to enable
        // Next.
        ASSERT_TRUE(helper.nextButton()->isEnabled());
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        CloudLoginPage* login = cloud->loginPage();
        ASSERT_EQ(helper.getCurrentPage(), login);
        type(login->loginForm()->usernameField(), QStringLiteral("lighting@harbour.test"));
        type(login->loginForm()->passwordField()->lineEdit(), QStringLiteral("tide-table"));
        // The Return key in the password field sends the form. The code further down is sent with
        // the Next button, so both ways of going on are used.
        QTest::keyClick(login->loginForm()->passwordField()->lineEdit(), Qt::Key_Return);
        // The form for the code may be filled only after the service's first answer has put the
        // page into this state.
        ASSERT_TRUE(waitUntil([&] { return login->loginState() == CloudLoginPage::EnteringCode; }));
        type(login->codeForm()->codeEdit(), QStringLiteral("424242"));
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
        // The site page appears after further answers from the service, so the page is waited for
        // and not checked at once as the earlier ones are.
        ASSERT_TRUE(waitUntil([&] { return helper.getCurrentPage() == cloud->sitePage(); }));
    }

    // Records the requests it receives besides answering them, which lets the test look afterwards
    // at what was sent where.
    FakeCloudService service;
};

TEST_F(RemoteSiteInProgram, TheAssignHelperConnectsToASiteWithATwoFactorCode)
{
    runAssign([&](AssignControllerHelper& helper) {
        toSiteList(helper);
        if (HasFatalFailure())
            return;
        CloudConnectionHelperModule* cloud = helper.cloudModule();
        CardButton* remoteSite = helper.choosePage()->remoteSiteButton();
        // The first such request is read back to see that the typed code was sent under the field
        // name the service expects.
        EXPECT_EQ(service.requestsTo("POST", "/two_factor_authenticate").front().json().value("one_time_password"),
                  QStringLiteral("424242"));
        // The password goes only to the service, in the log-in request.
        for (const auto& request : service.requests())
            if (request.rawPath != "/authenticate")
                EXPECT_FALSE(request.body.contains("tide-table")) << request.rawPath.constData();

        // Pick "Harbour Walk" on the list as a user does: a click on its row.
        QListView* list = cloud->sitePage()->view();
        // The name is looked up in the site model, but the index is made on the list's own model,
        // which is the one the view understands. The row number is carried over, so both models
        // have to keep the same order.
        CloudSiteModel* sites = cloud->configurator()->siteModel();
        QModelIndex harbour;
        for (int row = 0; row < sites->rowCount(); ++row)
            if (sites->index(row).data().toString() == QStringLiteral("Harbour Walk"))
                harbour = list->model()->index(row, 0);
        ASSERT_TRUE(harbour.isValid());
        // Brings the row into view first. visualRect() is relative to the viewport, and the click
        // would miss a row that is scrolled out of it.
        list->scrollTo(harbour);
        // Sent to the viewport because an item view receives its mouse events there and not on the
        // view widget itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(harbour).center());
        // Finish becomes usable only when a site has been picked.
        ASSERT_TRUE(waitUntil([&] { return helper.finishButton()->isEnabled(); }));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton); // "Select Site"
        // The same button has two meanings in turn. On the site page it takes the site and goes
        // back to the overview; on the overview it commits the connection and goes back to the
        // controller list.
        ASSERT_EQ(helper.getCurrentPage(), cloud->overviewPage());
        EXPECT_TRUE(cloud->overviewPage()->card(CloudConnectionConfigurator::LogoutAction)->isVisible());
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton); // "Commit"
        ASSERT_EQ(helper.getCurrentPage(), helper.choosePage());
        EXPECT_TRUE(helper.isVisible());
        // Fatal, since the next lines use the committed connection through its pointer.
        ASSERT_TRUE(helper.model().isCloudConnectionCommitted());
        EXPECT_EQ(helper.model().cloudConnection()->siteId(), QStringLiteral("p1"));
        EXPECT_EQ(helper.model().cloudConnection()->siteName(), QStringLiteral("Harbour Walk"));
        // Written into the project at once, and said so on the list.
        EXPECT_EQ(Archive::findObject<ProjectProperties>(ProjectProperties::SingletonId)->getCloudSite(),
                  QStringLiteral("p1"));
        EXPECT_TRUE(helper.choosePage()->savedSiteLabel()->isVisible());
        // The card now names the site as its subtitle, and its title speaks of configuring the
        // connection.
        EXPECT_EQ(remoteSite->card.subtitle, QStringLiteral("Harbour Walk"));
        EXPECT_EQ(remoteSite->text(), QStringLiteral("Configure Remote Site connection"));
    });
    // The helper was cancelled; the connection stays in the project.
    const auto properties = Archive::findObject<ProjectProperties>(ProjectProperties::SingletonId);
    // Read from the project again after runAssign() has rejected the helper: the commit was a
    // change of its own and is not taken back by Cancel.
    EXPECT_EQ(properties->getCloudSite(), QStringLiteral("p1"));
    EXPECT_EQ(properties->getCloudText(), QStringLiteral("Harbour Walk"));
}

// Run on a virtual display by the test below: the checklist cards of an
// uninitialised unit.
TEST_F(PrepareControllerInProgram, GrabbedFromTheScreen)
{
    // The variable has two uses: being set says that this is the picture run, and its value is the
    // path prefix for the files handed to the other test.
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_PREPARE_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by PrepareControllerPicture.TheChecklistCardsAreDrawn";
    discoverUnit(false);
    // The window has to be on the screen before anything is grabbed, otherwise the picture could
    // show an empty display.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    // Carries the position of the card to the test that examines the picture, which has no access
    // to the widgets.
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    runAssign([&](AssignControllerHelper& helper) {
        ConfigureNodeChecklistPage* checklist = chooseUnit(helper);
        ASSERT_NE(checklist, nullptr);
        // Gives the helper time to be laid out and drawn by the display, which goes on after the
        // page was switched.
        QTest::qWait(800);
        // Window 0 stands for the whole screen. The picture thus has the same coordinates as
        // mapToGlobal() below, and the card's rectangle can be used on it directly.
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("checklist.png")));
        QWidget* card = checklist->taskButton(1);
        const QRect area(card->mapToGlobal(QPoint(0, 0)), card->size());
        // One line for each card: left, top, width and height. For a card at 40, 120 of size 300
        // by 80 the line reads "40 120 300 80".
        places.write(
            QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
    });
}

TEST(PrepareControllerPicture, TheChecklistCardsAreDrawn)
{
    // The opposite condition to the test above. Inside the picture run this test steps aside, so a
    // run cannot start another one.
    if (!qEnvironmentVariable("KIVORRA_TEST_PREPARE_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("prepare-"));
    // Runs the one test named here on the virtual display, with the variable set to the prefix.
    // The name has to match that test exactly, or no picture is made and the checks below fail.
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_PREPARE_PICTURE"), prefix,
                                            QStringLiteral("PrepareControllerInProgram.GrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    // One card was grabbed, so one line is expected; fatal because the first entry is read next.
    ASSERT_EQ(places.size(), 1u);
    const QImage picture(prefix + QStringLiteral("checklist.png"));
    ASSERT_FALSE(picture.isNull());
    // Cuts the card's area down to the picture, so that no pixel outside it is read. The height
    // check after it makes sure that what remains is still a card and not a sliver at the border.
    const QRect area = places[0].intersected(picture.rect());
    EXPECT_GT(area.height(), 30);
    // The card's frame, icon, title and description: many colours.
    EXPECT_GT(TestSupport::colourCount(picture, area), 8);
}

// Run on a virtual display by the test below: the site list after the
// log-in, then the overview's cards once a site was picked.
TEST_F(RemoteSiteInProgram, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_REMOTE_SITE_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by RemoteSitePicture.TheSiteListAndTheCardsAreDrawn";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    // Saves one picture and adds one line to the places. The order of the calls matters, because
    // the other test matches lines to pictures by position. A failed save returns from this lambda
    // only, and no line is written for it.
    const auto grab = [&](const QString& name, QWidget* shown) {
        QTest::qWait(800);
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + name));
        const QRect area(shown->mapToGlobal(QPoint(0, 0)), shown->size());
        places.write(
            QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
    };
    runAssign([&](AssignControllerHelper& helper) {
        toSiteList(helper);
        if (HasFatalFailure())
            return;
        CloudConnectionHelperModule* cloud = helper.cloudModule();
        QListView* list = cloud->sitePage()->view();
        // The first row will do here, whichever site it is; the choice by name is tested above.
        const QModelIndex first = list->model()->index(0, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
        // Taken after the click, so the list is drawn with a site picked. The viewport is measured
        // and not the view, which leaves out its frame and scroll bars.
        grab(QStringLiteral("sites.png"), list->viewport());
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), cloud->overviewPage());
        // The card for changing the site is on the overview now that a site has been chosen.
        grab(QStringLiteral("overview.png"), cloud->overviewPage()->card(CloudConnectionConfigurator::ChangeSiteAction));
        // Back on the controller list, from where the helper can be cancelled.
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_EQ(helper.getCurrentPage(), helper.choosePage());
    });
}

TEST(RemoteSitePicture, TheSiteListAndTheCardsAreDrawn)
{
    // As with the checklist pictures, this test does nothing when it is itself within a picture
    // run.
    if (!qEnvironmentVariable("KIVORRA_TEST_REMOTE_SITE_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("remote-site-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_REMOTE_SITE_PICTURE"), prefix,
                                            QStringLiteral("RemoteSiteInProgram.GrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    // Two lines, one for each grab, and fatal because the loop below reads both entries.
    ASSERT_EQ(places.size(), 2u);
    // In the order in which the pictures were grabbed: entry 0 of the places belongs to the site
    // list, entry 1 to the overview's card.
    const char* files[] = {"sites.png", "overview.png"};
    for (std::size_t i = 0; i < 2; ++i) {
        // Adds the picture's name to any failure in this round, as the checks are the same for
        // both.
        SCOPED_TRACE(files[i]);
        const QImage picture(prefix + QString::fromLatin1(files[i]));
        ASSERT_FALSE(picture.isNull());
        const QRect area = places[i].intersected(picture.rect());
        EXPECT_GT(area.height(), 30);
        // Cards with their frames, check marks, titles and lines: many colours.
        EXPECT_GT(TestSupport::colourCount(picture, area), 8);
    }
}

} // namespace PrepareControllerInProgramTestFile
