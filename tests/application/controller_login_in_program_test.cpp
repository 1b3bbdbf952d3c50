// Logging in to a controller in the running application: the real engine
// and main window, offscreen, with a project whose controller is assigned a
// unit played on 127.0.0.1 that has accounts and checks the login digest it
// receives. "Log In" on the controller page opens "Authenticate"; a wrong
// password keeps it open with "Invalid credentials", the right one closes
// it and the page offers "Log Out". The direct-connection addresses of the
// find page reach the node table, which connects to the address. On a
// virtual display the login page and the discovered-controller cards are
// grabbed from the screen.

#include "application/activated_project.h"
#include "application/picture_run.h"
#include "archive/typed_access.h"
#include "controller_messages/controller_status.h"
#include "controller_messages/login_digest.h"
#include "controller_messages/login_messages.h"
#include "helpers/authenticate_user/authenticate_user_helper.h"
#include "helpers/discovered_controller_helper_page.h"
#include "helpers/find_device_page.h"
#include "helpers/helper_login_widget.h"
#include "helpers/node_login_page.h"
#include "model/output/controller.h"
#include "models/direct_connect_addresses_model.h"
#include "models/discovered_devices_model.h"
#include "node_network/loopback_controller_info.h"
#include "plan/node_beacon.h"
#include "node_network/discovery_info.h"
#include "node_network/fake_controller.h"
#include "node_network/node_controller.h"
#include "property_models/controller_property_model.h"
#include "style/object_view_widget.h"
#include "style/vesko_header_label.h"
#include "widgets/password_widget.h"
#include "support/temp_dir.h"
#include "widgets/network_context_widget.h"
#include "widgets/properties_panel.h"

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
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

namespace ControllerLoginInProgramTestFile {

using Model = ControllerPropertyModel;

// Goes into the greeting and into the digest the fixture's frame handler expects. The two uses
// must share one value, or the digest made from RightPassword would not match and that log-in
// would be refused.
constexpr std::uint32_t SessionKey = 0x55;
const QString RightPassword = QStringLiteral("lumen-42");

// SetUp starts the engine, installs the unit's log-in check and opens the controller's page. A
// test then calls discoverUnit to connect the unit, and runAuthenticate to act inside the modal
// helper. The unit logs nobody in by itself: what it answers depends on fake.onFrame, which two
// tests replace before connecting.
class ControllerLoginInProgram : public AppTest::ActivatedProject
{
protected:
    // Model type 7 and serial K1234 are the same two values the key "unit" is built from, so the
    // project's controller and the unit on the network count as one device. Change them together.
    void addContent() override
    {
        Archive::EditContext transaction(open->db());
        // Object 0 is added only when the project has none, so a project that already holds a
        // controller keeps it and just has its type and serial overwritten.
        if (!Archive::findCommittedObject<Controller>(0, open->db())) {
            Archive::ObjectId id = 0;
            Archive::addObject(Controller::_getArrayId(), id, Archive::PointerBase(std::make_shared<Controller>()),
                               open->db());
        }
        auto controller = Archive::editObject<Controller>(0, open->db());
        ASSERT_TRUE(controller);
        controller->setModelType(7);
        controller->setSerialNumber(0, QStringLiteral("K1234"));
        transaction.commit();
    }
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }

    void SetUp() override
    {
        // Comes first because the lines below use the engine the base class sets up.
        ActivatedProject::SetUp();
        // Plays the unit's side of a log-in. It answers on the peer it is handed and captures
        // nothing, so a test may assign another handler without leaving state behind.
        fake.onFrame = [](FakeController& peer, const QByteArray& frame) {
            const NetMessageView view(frame);
            // Type 10 is the log-in frame, the same type the tests count with ofType(10). Other
            // frames get no answer.
            if (view.type() != 10)
                return;
            LoginDigest digest{};
            // The digest is compared only if it could be read from the frame. An unreadable frame
            // therefore ends as a refusal, just like a wrong password.
            const bool right = readCredentialDigest(view, digest)
                               && digest == loginAnswerForPassword(LoginConstants::standard(), RightPassword, SessionKey);
            NetMessage result;
            // The groups granted are the verdict: 0x7 logs the user in, while 0 grants nothing and
            // the program takes it as a refusal.
            buildAuthLoginResult(result, SecurityGroups::fromInt(right ? 0x7 : 0));
            peer.send(result);
        };
        QListView* strip = engine->gui().networkPanel()->view();
        // The click below needs row 0. Without this check an empty strip would give an empty
        // rectangle, and the failure would only show up later, in a test.
        ASSERT_GE(strip->model()->rowCount(), 1);
        // visualRect is in viewport coordinates, so the click goes to the viewport and not to the
        // view itself. It brings up the controller page whose buttons the tests press.
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, strip->visualRect(strip->model()->index(0, 0)).center());
    }

    // The unit answers discovery and opens its session; it has accounts.
    void discoverUnit()
    {
        // The greeting is stored before the node is announced, since the announcement makes the
        // program connect and the greeting carries the session key its log-in digest depends on.
        NetMessage greeting;
        buildAuthentication(greeting, SecurityGroups::fromInt(0), SessionKey);
        fake.greeting = greeting.toByteArray();
        DiscoveryInfo info = NodeNetworkTest::loopbackControllerInfo(fake.port());
        engine->services().nodeController().nodeDiscovered(unit, info);
        ASSERT_TRUE(waitUntil([&] { return fake.connected(); }));
        ControllerStatus status;
        // Log In is awaited only after this report, which names one account, operator with groups
        // 7.
        status.users = {{"operator", 7}};
        NetMessage message;
        buildStatus(message, status);
        fake.send(message);
        ASSERT_TRUE(waitUntil([&] { return model().action(Model::LogInAction)->isVisible(); }));
        // The page's tool bar shows the action's button in its next layout
        // pass, a posted event that may come after the action turned
        // visible: the test clicks the button once a user could.
        ASSERT_TRUE(waitUntil([&] {
            // The button is looked up again on each poll, and null counts as not there yet,
            // because the tool bar may not have made it when the action turns visible.
            const QToolButton* logIn = button(Model::LogInAction);
            return logIn && logIn->isVisible();
        }));
    }

    Model& model() const { return engine->controllerPropertyModel(); }
    QToolButton* button(int id) const { return engine->gui().propertiesPanel()->controllerButton(model().action(id)); }

    // Finds the helper among the application's widgets, since the click that opens it hands back
    // no pointer. Hidden helpers are passed over, so null also means the helper has closed, and
    // runAuthenticate relies on that.
    static AuthenticateUserHelper* shownHelper()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* helper = qobject_cast<AuthenticateUserHelper*>(widget); helper && helper->isVisible())
                return helper;
        return nullptr;
    }
    // Clicks "Log In" on the controller page and runs the steps while the
    // modal helper is open.
    void runAuthenticate(const std::function<void(AuthenticateUserHelper&)>& steps)
    {
        QToolButton* logIn = button(Model::LogInAction);
        ASSERT_NE(logIn, nullptr);
        ASSERT_TRUE(logIn->isVisible());
        bool ran = false;
        // Queued before the click because the click does not return while the modal helper is
        // open. The timer fires in the helper's own event loop, and the captured references stay
        // valid since this function is still waiting in mouseClick.
        QTimer::singleShot(0, [&] {
            AuthenticateUserHelper* helper = shownHelper();
            ASSERT_NE(helper, nullptr);
            // Set only once a helper was found. If none opened, the assertion above leaves the
            // lambda and the check after the click reports it.
            ran = true;
            steps(*helper);
            // Closes a helper the steps left open, else the click would never return. An ASSERT
            // that fails inside the steps leaves only the steps, so this still runs. After a
            // successful log-in or a cancel the helper is already hidden and nothing is rejected.
            if (shownHelper())
                helper->reject();
        });
        QTest::mouseClick(logIn, Qt::LeftButton);
        EXPECT_TRUE(ran);
        EXPECT_EQ(shownHelper(), nullptr);
    }
    // Replaces what the fields hold. Without selectAll a second call would type after the first
    // text, and "wrong" followed by the right password would become "wronglumen-42".
    static void fill(NodeLoginPage& page, const QString& user, const QString& password)
    {
        QLineEdit* name = page.loginWidget()->usernameField();
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, user);
        QLineEdit* secret = page.loginWidget()->passwordField()->lineEdit();
        secret->setFocus();
        secret->selectAll();
        QTest::keyClicks(secret, password);
    }

    FakeController fake;
    const NodeKey unit{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("K1234")};
};

TEST_F(ControllerLoginInProgram, LogInFromTheControllerPageWithAWrongThenTheRightPassword)
{
    discoverUnit();
    // Shows that the click in SetUp led to the controller page, where the Log In button is.
    ASSERT_EQ(engine->gui().propertiesPanel()->currentIndex(), int(PropertiesPanel::ControllerPage));
    runAuthenticate([&](AuthenticateUserHelper& helper) {
        NodeLoginPage& page = *helper.loginPage();
        EXPECT_EQ(page.watcher.nodeKey(), unit);
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        fill(page, QStringLiteral("operator"), QStringLiteral("wrong"));
        // A click on a disabled button does nothing in Qt, so the test stops here instead of
        // waiting for an answer to a log-in that was not sent.
        ASSERT_TRUE(helper.finishButton()->isEnabled());
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        // The answer comes back over a socket, so the message can be read only after the page has
        // stopped logging in.
        ASSERT_TRUE(waitUntil([&] { return !page.isLoggingIn(); }));
        // Only the start is compared, as the page adds more text after it. The whole message is
        // printed on failure.
        EXPECT_TRUE(page.loginWidget()->message().startsWith(QStringLiteral("Invalid credentials. ")))
            << page.loginWidget()->message().toStdString();
        EXPECT_TRUE(helper.isVisible());
        EXPECT_FALSE(engine->services().nodeController().isAuthenticated(unit));

        fill(page, QStringLiteral("operator"), RightPassword);
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return !helper.isVisible(); }));
    });
    EXPECT_TRUE(engine->services().nodeController().isLoggedInAs(unit, QStringLiteral("operator")));
    // One frame for each click on the finish button: the wrong password was judged by the unit
    // too, not turned down in the page.
    EXPECT_EQ(fake.ofType(10).size(), 2u);
    // The page follows: logged in, so Log Out is offered instead.
    EXPECT_TRUE(waitUntil([&] { return !model().action(Model::LogInAction)->isVisible(); }));
    EXPECT_TRUE(model().action(Model::AuthenticationMenuAction)->isVisible());
}

// Return with a field left empty says what the log-in needs, in the field's
// place, and sends nothing; the words go as soon as it is typed.
TEST_F(ControllerLoginInProgram, ReturnWithAnEmptyFieldSaysWhatTheLogInNeeds)
{
    discoverUnit();
    runAuthenticate([&](AuthenticateUserHelper& helper) {
        NodeLoginPage& page = *helper.loginPage();
        QLineEdit* name = page.loginWidget()->usernameField();
        QLineEdit* secret = page.loginWidget()->passwordField()->lineEdit();
        const QString unitName = page.watcher.displayName();
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(page.loginWidget()->message(),
                  QStringLiteral("Type the user name of one of %1's accounts to log in.").arg(unitName));
        EXPECT_TRUE(name->hasFocus());
        QTest::keyClicks(name, QStringLiteral("operator"));
        EXPECT_TRUE(page.loginWidget()->message().isEmpty());
        // Tab to the password as a user goes, and Return there, empty.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(secret->hasFocus()) << QApplication::focusWidget()->metaObject()->className();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(page.loginWidget()->message(),
                  QStringLiteral("Type the password of the account operator: a log-in needs it."));
        // The unit reports meanwhile, as a unit does every few seconds: the
        // words stay (they had gone at its first report).
        ControllerStatus status;
        // The list differs from the one sent in discoverUnit by the added guest account, so this
        // report brings news of the unit while the message is showing.
        status.users = {{"operator", 7}, {"guest", 1}};
        NetMessage report;
        buildStatus(report, status);
        // Created before the report is sent, so that its count covers the change the report
        // causes. Without waiting for that change, the message would be checked before the report
        // had come in.
        QSignalSpy changed(&page.watcher, &NodeWatcher::nodeChanged);
        fake.send(report);
        ASSERT_TRUE(waitUntil([&] { return changed.count() > 0; }));
        EXPECT_EQ(page.loginWidget()->message(),
                  QStringLiteral("Type the password of the account operator: a log-in needs it."));
        // The name is filled in by now, so Return there moves on to what is still missing: the
        // focus goes to the empty password field.
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(page.loginWidget()->message(),
                  QStringLiteral("Type the password of the account operator: a log-in needs it."));
        EXPECT_TRUE(secret->hasFocus());
        QTest::keyClick(secret, Qt::Key_Return);
        EXPECT_EQ(page.loginWidget()->message(),
                  QStringLiteral("Type the password of the account operator: a log-in needs it."));
        // One character, "l", is enough to clear the message.
        QTest::keyClicks(secret, RightPassword.left(1));
        EXPECT_TRUE(page.loginWidget()->message().isEmpty());
        EXPECT_TRUE(helper.isVisible());
    });
    // Return was pressed four times, twice in each field, and none of them sent a log-in.
    EXPECT_EQ(fake.ofType(10).size(), 0u);
}

// A log-in kept from before, sent as the session opened and not answered
// yet: the page says it is on its way and asks for nothing, then closes on
// its answer; nothing typed is sent.
TEST_F(ControllerLoginInProgram, ALogInKeptFromBeforeIsAwaitedRatherThanAskedFor)
{
    int logIns = 0;
    // Replaces the checking handler from SetUp with one that counts and stays silent. The log-in
    // thus remains pending until the test itself sends a result.
    fake.onFrame = [&](FakeController&, const QByteArray& frame) {
        if (NetMessageView(frame).type() == 10)
            ++logIns;
    };
    // Has to come before discoverUnit, because the kept log-in goes out when the session opens. It
    // is kept as a digest, not as the password, together with the address and port the unit will
    // be found at.
    engine->services().nodeController().rememberLogin(unit, QStringLiteral("operator"),
                                           passwordDigest(LoginConstants::standard(), RightPassword),
                                           QHostAddress(QHostAddress::LocalHost), fake.port());
    discoverUnit();
    // The helper must open while the log-in is under way, so the frame has to have reached the
    // unit first.
    ASSERT_TRUE(waitUntil([&] { return logIns == 1; }));
    runAuthenticate([&](AuthenticateUserHelper& helper) {
        NodeLoginPage& page = *helper.loginPage();
        const auto* kept = page.findChild<QLabel*>(QStringLiteral("keptLoginLabel"));
        ASSERT_NE(kept, nullptr);
        EXPECT_TRUE(kept->isVisible());
        EXPECT_EQ(kept->text(),
                  QStringLiteral("Logging in to %1 with the log-in given before...").arg(page.watcher.displayName()));
        EXPECT_FALSE(page.loginWidget()->isVisible());
        EXPECT_FALSE(helper.finishButton()->isEnabled());
        NetMessage result;
        buildAuthLoginResult(result, SecurityGroups::fromInt(0x7));
        // Sent with nothing typed or clicked: the helper has to close on the unit's answer alone.
        fake.send(result);
        EXPECT_TRUE(waitUntil([&] { return !helper.isVisible(); }));
    });
    EXPECT_TRUE(engine->services().nodeController().isAuthenticated(unit));
    // Still one, so opening the page did not send the kept log-in a second time.
    EXPECT_EQ(logIns, 1);
}

// The kept log-in refused: the fields come back with the refusal said.
TEST_F(ControllerLoginInProgram, ALogInKeptFromBeforeThatIsRefusedGivesTheFieldsBack)
{
    int logIns = 0;
    // This handler compares nothing, so the digest of "old" is not what causes the refusal. The
    // result with groups 0, sent further down, does.
    fake.onFrame = [&](FakeController&, const QByteArray& frame) {
        if (NetMessageView(frame).type() == 10)
            ++logIns;
    };
    engine->services().nodeController().rememberLogin(unit, QStringLiteral("operator"),
                                           passwordDigest(LoginConstants::standard(), QStringLiteral("old")),
                                           QHostAddress(QHostAddress::LocalHost), fake.port());
    discoverUnit();
    ASSERT_TRUE(waitUntil([&] { return logIns == 1; }));
    runAuthenticate([&](AuthenticateUserHelper& helper) {
        NodeLoginPage& page = *helper.loginPage();
        EXPECT_FALSE(page.loginWidget()->isVisible());
        NetMessage result;
        buildAuthLoginResult(result, SecurityGroups::fromInt(0));
        fake.send(result);
        // The fields are hidden while the kept log-in is pending. Their return is the sign that
        // the refusal has arrived, and label and message are read only after it.
        ASSERT_TRUE(waitUntil([&] { return page.loginWidget()->isVisible(); }));
        EXPECT_FALSE(page.findChild<QLabel*>(QStringLiteral("keptLoginLabel"))->isVisible());
        EXPECT_EQ(page.loginWidget()->message(),
                  QStringLiteral("%1 refused the log-in given before as \"operator\": log in again.")
                      .arg(page.watcher.displayName()));
        EXPECT_TRUE(helper.isVisible());
    });
    EXPECT_FALSE(engine->services().nodeController().isAuthenticated(unit));
}

TEST_F(ControllerLoginInProgram, CancelLeavesTheControllerLoggedOut)
{
    discoverUnit();
    runAuthenticate([&](AuthenticateUserHelper& helper) {
        // The right password is typed on purpose: a log-in sent by mistake would succeed and show
        // up in the checks below.
        fill(*helper.loginPage(), QStringLiteral("operator"), RightPassword);
        QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
    });
    // Something that must not happen cannot be waited for, so the event loop runs for 50 ms to let
    // a stray log-in frame arrive before the count is checked.
    QTest::qWait(50);
    EXPECT_TRUE(fake.ofType(10).empty());
    EXPECT_FALSE(engine->services().nodeController().isAuthenticated(unit));
    EXPECT_TRUE(model().action(Model::LogInAction)->isVisible());
}

TEST_F(ControllerLoginInProgram, AnAddressOfTheFindPageReachesTheNodeTableAsOneUndoStep)
{
    HelperWidget helper;
    auto* page = new FindDevicePage(helper, engine->directConnectAddressesModel(), engine->services().undoFramework());
    helper.addPage(1, page);
    // An empty page that is there only so goToPage(2) can leave the find page forwards.
    helper.addPage(2, new HelperPage(helper));
    helper.show();
    helper.goToPage(1);
    EXPECT_EQ(page->header()->findChild<QObject*>() != nullptr, true);
    const QString address = QStringLiteral("127.0.0.1:%1").arg(fake.port());
    // Adds an address the way a user does: Add, type, accept. The outcome is read from outside, by
    // whether the dialog is still visible or by the model's rows.
    auto enter = [&](const QString& text) {
        page->list()->action(ObjectViewWidget::AddAction)->trigger();
        ASSERT_TRUE(page->dialog()->isVisible());
        QTest::keyClicks(page->dialog()->edit(), text);
        page->dialog()->accept();
    };
    // A text the grammar refuses keeps the dialog open.
    enter(QStringLiteral("host.lan:port"));
    EXPECT_TRUE(page->dialog()->isVisible());
    // Closes the dialog the refused text left open, so the next Add starts from a closed one.
    page->dialog()->reject();
    enter(address);
    EXPECT_FALSE(page->dialog()->isVisible());
    EXPECT_EQ(engine->directConnectAddressesModel().addresses(), QStringList{address});
    // The same address again: refused, one row.
    enter(address);
    EXPECT_EQ(engine->directConnectAddressesModel().rowCount(), 1);
    // The node table looks for a controller there.
    EXPECT_NE(engine->services().nodeController().directProbe(QStringLiteral("127.0.0.1"), fake.port()), nullptr);
    EXPECT_TRUE(waitUntil([&] { return fake.connected(); }));

    // Remove takes the selected row; undo brings it back.
    QAbstractItemView* view = page->list()->view();
    // With no row selected there is nothing to delete, so the action is off until a current index
    // is set.
    EXPECT_FALSE(page->list()->action(ObjectViewWidget::DeleteAction)->isEnabled());
    view->setCurrentIndex(view->model()->index(0, 0));
    EXPECT_TRUE(page->list()->action(ObjectViewWidget::DeleteAction)->isEnabled());
    page->list()->action(ObjectViewWidget::DeleteAction)->trigger();
    EXPECT_EQ(engine->directConnectAddressesModel().rowCount(), 0);
    // While the page is open its edits go to the active stack, so this undo takes back only the
    // delete and the address added earlier stays.
    QUndoStack* pageStack = engine->services().undoFramework().activeStack();
    ASSERT_NE(pageStack, nullptr);
    pageStack->undo();
    EXPECT_EQ(engine->directConnectAddressesModel().addresses(), QStringList{address});
    // Leaving forward folds the page's edits into one step.
    const int before = engine->services().undoFramework().baseStack()->count();
    helper.goToPage(2);
    // The page saw an add, a delete and an undo, yet the base stack grows by exactly one.
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), before + 1);
    EXPECT_EQ(engine->services().undoFramework().baseStack()->undoText(), QStringLiteral("Edit direct connection addresses"));
}

// Run on a virtual display by the test below: the login page of
// "Authenticate" after a failed login, and the discovered-controller cards.
TEST_F(ControllerLoginInProgram, GrabbedFromTheScreen)
{
    // The variable is both switch and path: unset, the test is skipped; set, it is the start of
    // the names of the files written here.
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_LOGIN_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by ControllerLoginPicture.TheLoginPageAndTheControllerCardsAreDrawn";
    discoverUnit();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    // Gets one line of "x y width height" for each picture, in the order they are taken. The outer
    // test pairs lines with pictures by that order, so a new shot must be added in both places.
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    // Takes one picture and notes where the widget was. The 800 ms run the event loop so that
    // pending layout and painting reach the screen before the grab.
    auto shoot = [&](QWidget* widget, const QString& name) {
        QTest::qWait(800);
        // Window 0 is the whole screen, so the picture holds more than the widget. The rectangle
        // is therefore stored in global coordinates: a widget of 640 by 480 at (100, 50) gives
        // "100 50 640 480".
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + name));
        ASSERT_TRUE(widget->isVisible());
        const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        places.write(
            QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
    };
    runAuthenticate([&](AuthenticateUserHelper& helper) {
        NodeLoginPage& page = *helper.loginPage();
        // A failed log-in is used so that the picture also holds the message. It is taken inside
        // the steps because runAuthenticate closes the helper right after them.
        fill(page, QStringLiteral("operator"), QStringLiteral("wrong"));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return !page.isLoggingIn(); }));
        shoot(&page, QStringLiteral("login.png"));
    });
    HelperWidget helper;
    auto* page = new DiscoveredControllerHelperPage(helper, engine->services().nodeController(), engine->nodeBeacon(),
                                                    engine->discoveredDevicesModel());
    page->addFindDeviceButton();
    helper.addPage(1, page);
    helper.show();
    helper.goToPage(1);
    // The one device is the unit from discoverUnit. Without it the picture would show no card.
    ASSERT_EQ(page->deviceCount(), 1);
    shoot(page, QStringLiteral("cards.png"));
}

TEST(ControllerLoginPicture, TheLoginPageAndTheControllerCardsAreDrawn)
{
    // The run started below sets this variable, so the test does not start another picture run
    // from within one.
    if (!qEnvironmentVariable("KIVORRA_TEST_LOGIN_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    // A prefix, not a file: the names become "login-login.png", "login-cards.png" and
    // "login-places" in the temporary directory.
    const QString prefix = pictures.file(QStringLiteral("login-"));
    // The test is picked by its name in a string, which the compiler does not check. Renaming
    // GrabbedFromTheScreen or its fixture means changing it here too.
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_LOGIN_PICTURE"), prefix,
                                            QStringLiteral("ControllerLoginInProgram.GrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    // One rectangle for each shot. Fewer means the picture test stopped before its end, and the
    // loop below would index past the vector.
    ASSERT_EQ(places.size(), 2u);
    int index = 0;
    for (const QString& name : {QStringLiteral("login.png"), QStringLiteral("cards.png")}) {
        const QImage picture(prefix + name);
        ASSERT_FALSE(picture.isNull());
        // Clips the widget to what the screen shows: on a picture 1024 wide, a widget at x 900 and
        // 200 wide keeps 124. One lying wholly outside leaves an empty rectangle and fails the
        // height check.
        const QRect area = places[index++].intersected(picture.rect());
        EXPECT_GT(area.height(), 40) << name.toStdString();
        // Header, fields, message and cards: many colours, not a blank area.
        EXPECT_GT(TestSupport::colourCount(picture, area), 8) << name.toStdString();
    }
}

} // namespace ControllerLoginInProgramTestFile
