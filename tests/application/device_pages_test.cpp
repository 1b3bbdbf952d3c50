// The controller and device pages of the helpers on real widgets and the real
// node table, talking to a controller played on 127.0.0.1: the login page
// and the "Authenticate" helper (wrong and right passwords checked by the
// fake against the digest it receives, a controller that never answers),
// the predicate wait, the firmware and upload result pages, the network
// settings page (its checks as one table, a commit sent to the fake and a
// refused one), the discovered-device cards over a scripted device table,
// and the address grammar of the find page.

#include "application/fake_services.h"
#include "application/firmware_folder.h"
#include "cloud/cloud_device_status.h"
#include "controller_messages/controller_settings.h"
#include "controller_messages/login_digest.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "helpers/authenticate_user/authenticate_user_helper.h"
#include "helpers/checked_device_item_delegate.h"
#include "helpers/configure_device_network_page.h"
#include "helpers/configure_node_checklist_page.h"
#include "helpers/discovered_controller_helper_page.h"
#include "helpers/helper_login_widget.h"
#include "helpers/helper_widget.h"
#include "helpers/node_login_page.h"
#include "helpers/prepare_controller_helper_module.h"
#include "helpers/reload_firmware_page.h"
#include "helpers/security_initialisation_page.h"
#include "helpers/upload_finished_page.h"
#include "helpers/wait_for_predicate_page.h"
#include "helpers/wrapped_predicate.h"
#include "models/checkable_device_model.h"
#include "node_network/discovery_info.h"
#include "node_network/fake_controller.h"
#include "node_network/firmware_file.h"
#include "node_network/handed_over_answer_waits.h"
#include "node_network/node_controller.h"
#include "node_network/node_editor.h"
#include "node_network/node_entry.h"
#include "pellin_core/network.h"
#include "pellin_widgets/input/host_validators.h"
#include "pellin_widgets/input/ip_configuration_widget.h"
#include "plan/node_beacon.h"
#include "style/card_button.h"
#include "style/switch_control.h"
#include "style/vesko_header_label.h"
#include "style/vesko_message_overlay_dialog.h"
#include "style/vesko_subtitle_label.h"
#include "style/vesko_title_label.h"
#include "support/temp_dir.h"
#include "widgets/password_edit_widget.h"
#include "widgets/password_widget.h"
#include "widgets/username_edit_widget.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>

namespace DevicePagesTestFile {

// The type inside a key is a variant. Index 0 selects the alternative used for these one-byte
// device types; a later test uses index 1 for the number 300, which would not fit in a byte.
NodeKey keyOf(std::uint8_t type, const QString& serial)
{
    return NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, type), serial);
}

// The frame the fake greets a new connection with: the groups already granted and the key of the
// session. With 0 groups nobody is logged in; the tests use 0x4 for a controller that counts as
// authenticated.
QByteArray authentication(std::uint32_t groups, std::uint32_t sessionKey)
{
    NetMessage message;
    buildAuthentication(message, SecurityGroups::fromInt(static_cast<int>(groups)), sessionKey);
    return message.toByteArray();
}

// Fixed, so the fake can work out the digest of the right password for this session itself and
// compare it with the one it receives.
constexpr std::uint32_t SessionKey = 77;
const QString RightPassword = QStringLiteral("s3cret!");

// A node table with one controller played by a fake on 127.0.0.1. The fake
// checks the login digest it receives against the right password, the way a
// controller does, and answers network settings with a chosen result.
class FakeUnit : public ::testing::Test
{
protected:
    // The context is filled before the node table is built from it: a clock, one network interface
    // and the answer time-outs. The handler of the fake is set last and captures this fixture,
    // whose flags the tests change while it runs.
    FakeUnit()
    {
        // The table's clock is a plain number that stands still until a test moves it, so a slow
        // run cannot make a controller look lost.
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
        // The answer waits end when a test calls expireAll, not after a real time, so a test of a
        // silent controller does not have to sit through the time-out.
        context.answerTimeouts = waits.timeouts();
        nodes = std::make_unique<NodeController>(context);
        beacon = std::make_unique<NodeBeacon>(*nodes);
        window.resize(900, 700);
        window.show();
        fake.onFrame = [this](FakeController& peer, const QByteArray& frame) {
            const NetMessageView view(frame);
            if (view.type() == 10 && answerLogins) {
                LoginDigest digest{};
                // Right means that a digest could be read and that it equals the one computed from
                // the right password and this session's key. The password itself is never
                // compared, and an unreadable frame counts as a wrong login.
                const bool right =
                    readCredentialDigest(view, digest)
                    && digest == loginAnswerForPassword(LoginConstants::standard(), RightPassword, SessionKey);
                NetMessage result;
                // The result carries the groups granted. A right password gets 0x7, a wrong one
                // gets 0, which the node table reports as a failed login.
                buildAuthLoginResult(result, SecurityGroups::fromInt(right ? 0x7 : 0));
                peer.send(result);
            } else if (view.type() == 34 && settingsAnswer) {
                NetMessage result;
                // Zero takes the settings, another number refuses them. With settingsAnswer empty
                // this branch is not entered and the request stays unanswered.
                buildRequestResult(result, 34, *settingsAnswer);
                peer.send(result);
            }
        };
    }

    // Announces the unit as discovery would and returns once its session stands. Callers may use
    // it again for the same unit, as the tests of a returning connection do.
    void connectUnit(std::uint32_t groups = 0)
    {
        // Set before the discovery, since it is the discovery that makes the table connect, and
        // the greeting decides whether the session starts logged in.
        fake.greeting = authentication(groups, SessionKey);
        DiscoveryInfo info;
        info.type = 7;
        info.sender = QHostAddress::LocalHost;
        info.port = fake.port();
        info.subnet = 8;
        info.interfaceIndex = 1;
        info.firmwareVersion = {2, 1, 1, 0};
        nodes->nodeDiscovered(unit, info);
        // Being connected is not enough: the table's own frame of type 32 must have arrived as
        // well, or it could still come in after the list is cleared. A failed assertion leaves
        // this helper alone, not the test that called it.
        ASSERT_TRUE(waitUntil([&] { return nodes->isConnected(unit) && !fake.ofType(32).empty(); }));
        // Emptied so that the tests count from zero the frames their own actions cause.
        fake.received.clear();
    }

    // Enters text through real key events, so validators and change signals run as for a user.
    // Selecting everything first makes the new text replace the old; an empty text types nothing
    // and leaves the field as it is.
    static void type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // Types the user before the password, so the focus ends in the password field.
    static void fill(NodeLoginPage& page, const QString& user, const QString& password)
    {
        type(page.loginWidget()->usernameField(), user);
        type(page.loginWidget()->passwordField()->lineEdit(), password);
    }
    // The title of the visible message overlay; empty when none shows.
    static QString shownTitle()
    {
        // The overlay is looked for among all widgets of the application, so the caller need not
        // know its parent. The first visible one counts.
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* message = qobject_cast<VeskoMessageOverlayDialog*>(widget); message && message->isVisible())
                return message->header()->titleLabel()->text();
        return {};
    }
    // The text of the visible message overlay; empty when none shows.
    static QString shownMessage()
    {
        // The same search as for the title, reading the subtitle. The tests wait until it is not
        // empty to know that a message has come up.
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* message = qobject_cast<VeskoMessageOverlayDialog*>(widget); message && message->isVisible())
                return message->header()->subtitleLabel()->text();
        return {};
    }

    // The time the node table sees, in milliseconds. Moving it past LostAfterMs and then checking
    // the nodes makes a controller disappear.
    std::int64_t now = 1000;
    TestSupport::HandedOverAnswerWaits waits;
    NodeControllerContext context;
    // Declared after the context and the waits it was built from, and before the beacon, which
    // refers to it. Destruction runs the other way round, so the beacon goes first.
    std::unique_ptr<NodeController> nodes;
    std::unique_ptr<NodeBeacon> beacon;
    FakeController fake;
    // False makes the fake stay silent on a login, for the tests of time-outs and broken sessions.
    bool answerLogins = true;
    std::optional<std::uint32_t> settingsAnswer = 0;
    // Parent of the helpers in the tests. A helper lives on a test's stack or in a derived
    // fixture's member, so it is destroyed before this window, which then has no such child left
    // to delete.
    QWidget window;
    const NodeKey unit = keyOf(7, QStringLiteral("K1234"));
};

// ---- login page and "Authenticate" ----

TEST(NodeLoginMessages, EachResultHasItsText)
{
    const struct
    {
        int result;
        const char* text;
    } cases[] = {
        {NodeController::LoginNotAttempted, "There was a communication error"},
        {NodeController::LoginNoAnswer, "The login attempt timed out"},
        {NodeController::LoginFailed, "Invalid credentials"},
        {NodeController::LoginRefused, "This user has insufficient privileges"},
        {NodeController::LoginOk, ""},
    };
    // The heading first, then what happened and what to do.
    for (const auto& c : cases) {
        const QString message = NodeLoginPage::resultMessage(c.result);
        // The page must use the text of the node table and keep no wording of its own, so the two
        // cannot drift apart.
        EXPECT_EQ(message, NodeController::loginResultText(c.result)) << c.result;
        // A success has no words. A failure must start with its heading, a full stop and a space,
        // which leaves room for the cause after it.
        if (c.result == NodeController::LoginOk)
            EXPECT_TRUE(message.isEmpty());
        else
            EXPECT_TRUE(message.startsWith(QString::fromLatin1(c.text) + QStringLiteral(". "))) << c.result;
    }
}

using LoginPage = FakeUnit;

// The greeting grants no group, so the login is really needed. Whether Finish can be pressed then
// depends on the password: with none it stays disabled, and one character is enough to enable it.
TEST_F(LoginPage, AnEmptyPasswordKeepsFinishDisabledForAnOnlineNode)
{
    connectUnit();
    AuthenticateUserHelper helper(*nodes, unit, &window);
    helper.show();
    NodeLoginPage& page = *helper.loginPage();
    EXPECT_TRUE(page.watcher.isOnline());
    EXPECT_EQ(helper.title(), QStringLiteral("Authenticate"));
    EXPECT_EQ(page.header()->titleLabel()->text(), QStringLiteral("Security is enabled on ") + page.watcher.displayName());
    EXPECT_EQ(page.header()->subtitleLabel()->text(),
              QStringLiteral("Enter your credentials to access restricted functions."));
    fill(page, QStringLiteral("operator"), QString());
    EXPECT_FALSE(page.isComplete());
    EXPECT_FALSE(helper.finishButton()->isEnabled());
    type(page.loginWidget()->passwordField()->lineEdit(), QStringLiteral("x"));
    EXPECT_TRUE(page.isComplete());
    EXPECT_TRUE(helper.finishButton()->isEnabled());
    // The password is never shown unless asked for.
    EXPECT_EQ(page.loginWidget()->passwordField()->lineEdit()->echoMode(), QLineEdit::Password);
}

// The greeting grants 0x4, so the unit counts as authenticated before the page opens. The password
// typed is not the right one, which would fail if the page asked the controller.
TEST_F(LoginPage, ANodeAlreadyLoggedInPassesWithoutANewRequest)
{
    connectUnit(0x4);
    ASSERT_TRUE(nodes->isAuthenticated(unit));
    AuthenticateUserHelper helper(*nodes, unit, &window);
    helper.show();
    fill(*helper.loginPage(), QStringLiteral("operator"), QStringLiteral("anything"));
    helper.finishButton()->click();
    EXPECT_EQ(helper.result(), QDialog::Accepted);
    EXPECT_FALSE(helper.isVisible());
    // Absence can be checked only after some time: 50 ms with the event loop running give a login
    // sent by mistake the chance to arrive.
    QTest::qWait(50);
    EXPECT_TRUE(fake.ofType(10).empty());
}

// One helper goes through a refused login and then a successful one. The page must be usable again
// after the failure, without being opened anew.
TEST_F(LoginPage, AFailedLoginKeepsTheHelperOpenAndALaterSuccessClosesIt)
{
    connectUnit();
    AuthenticateUserHelper helper(*nodes, unit, &window);
    helper.show();
    NodeLoginPage& page = *helper.loginPage();
    QSignalSpy authenticated(&page, &NodeLoginPage::authenticated);
    fill(page, QStringLiteral("operator"), QStringLiteral("wrong-one"));
    // The click returns at once. The result comes later through the event loop, which is why the
    // state is checked first and awaited afterwards.
    helper.finishButton()->click();
    // The answer is awaited without a nested loop: the page is still waiting.
    EXPECT_TRUE(page.isLoggingIn());
    EXPECT_FALSE(helper.finishButton()->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return !page.isLoggingIn(); }));
    EXPECT_EQ(page.result(), NodeController::LoginFailed);
    EXPECT_EQ(page.loginWidget()->message(), NodeController::loginResultText(NodeController::LoginFailed));
    EXPECT_TRUE(page.loginWidget()->message().startsWith(QStringLiteral("Invalid credentials. ")));
    EXPECT_TRUE(page.loginWidget()->messageLabel()->isVisibleTo(&page));
    EXPECT_TRUE(helper.isVisible());
    EXPECT_EQ(authenticated.count(), 0);
    // The password is selected for retyping.
    QLineEdit* password = page.loginWidget()->passwordField()->lineEdit();
    EXPECT_TRUE(password->hasFocus());
    EXPECT_EQ(password->selectedText(), QStringLiteral("wrong-one"));
    EXPECT_FALSE(nodes->hasRememberedLogin(unit));

    // Typed without clearing the field first. This works because the failure left the old password
    // selected, so the first key replaces it; otherwise the two would run together and fail again.
    QTest::keyClicks(password, RightPassword);
    QTest::keyClick(password, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !helper.isVisible(); }));
    EXPECT_EQ(helper.result(), QDialog::Accepted);
    EXPECT_EQ(authenticated.count(), 1);
    EXPECT_TRUE(nodes->isAuthenticated(unit));
    EXPECT_TRUE(nodes->isLoggedInAs(unit, QStringLiteral("operator")));
    // One login frame for the wrong password and one for the right one: the page sent nothing on
    // its own in between.
    EXPECT_EQ(fake.ofType(10).size(), 2u);
}

// The right password is entered on purpose: had Cancel sent a login, it would have succeeded, and
// the last check would show it.
TEST_F(LoginPage, CancelClosesWithoutLoggingIn)
{
    connectUnit();
    AuthenticateUserHelper helper(*nodes, unit, &window);
    helper.show();
    fill(*helper.loginPage(), QStringLiteral("operator"), RightPassword);
    helper.cancelButton()->click();
    EXPECT_EQ(helper.result(), QDialog::Rejected);
    EXPECT_FALSE(helper.isVisible());
    QTest::qWait(50);
    EXPECT_TRUE(fake.ofType(10).empty());
    EXPECT_FALSE(nodes->isAuthenticated(unit));
}

// The fake receives the login but says nothing. A timer ticking alongside proves that the page
// waits without blocking the event loop.
TEST_F(LoginPage, AControllerThatNeverAnswersTimesOutWhileTheInterfaceRuns)
{
    connectUnit();
    answerLogins = false;
    AuthenticateUserHelper helper(*nodes, unit, &window);
    helper.show();
    NodeLoginPage& page = *helper.loginPage();
    fill(page, QStringLiteral("operator"), RightPassword);
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    // A tick each 50 ms, so the 20 ticks awaited below mean about a second of running interface.
    ticker.start(50);
    helper.finishButton()->click();
    // The wait ends once the interface ran on well after the login went out.
    ASSERT_TRUE(waitUntil([&] { return ticks >= 20 && fake.ofType(10).size() == 1; }));
    EXPECT_TRUE(page.isLoggingIn());
    // Ended by hand once the login has reached the fake. The page was still waiting just before,
    // so it is this expiry that ends it.
    waits.expireAll();
    ASSERT_TRUE(waitUntil([&] { return !page.isLoggingIn(); }));
    EXPECT_EQ(page.loginWidget()->message(), NodeController::loginResultText(NodeController::LoginNoAnswer));
    EXPECT_TRUE(page.loginWidget()->message().startsWith(QStringLiteral("The login attempt timed out. ")));
    EXPECT_TRUE(helper.isVisible());
    // The event loop went on during the whole wait.
    EXPECT_GE(ticks, 20);
}

// The log-in's wait ends unanswered, and then the session breaks while the
// unit is still heard of (a cut network is told by its silence, later than
// the log-in's wait): the page says the connection was lost during the
// log-in, not that the controller was merely late.
TEST_F(LoginPage, AnUnansweredLogInWhoseSessionThenBreaksSaysTheConnectionWasLost)
{
    connectUnit();
    answerLogins = false;
    AuthenticateUserHelper helper(*nodes, unit, &window);
    helper.show();
    NodeLoginPage& page = *helper.loginPage();
    fill(page, QStringLiteral("operator"), RightPassword);
    helper.finishButton()->click();
    ASSERT_TRUE(waitUntil([&] { return fake.ofType(10).size() == 1; }));
    waits.expireAll();
    ASSERT_TRUE(waitUntil([&] { return !page.isLoggingIn(); }));
    EXPECT_EQ(page.result(), NodeController::LoginNoAnswer);
    // Breaks the session from the controller's side. The clock has not moved, so discovery still
    // lists the unit and the loss of the connection is the one thing that changed.
    fake.reset();
    ASSERT_TRUE(waitUntil([&] { return !nodes->isConnected(unit); }));
    ASSERT_TRUE(page.watcher.isOnline()) << "the unit is still heard of";
    // The result had already been given as unanswered. It changes afterwards, when the page learns
    // that the session broke, so it is awaited and not read at once.
    EXPECT_TRUE(waitUntil([&] { return page.result() == NodeController::LoginConnectionLost; }));
    EXPECT_EQ(page.loginWidget()->message(), NodeController::loginResultText(NodeController::LoginConnectionLost));
    EXPECT_TRUE(helper.isVisible());

    // Connected again: the words of the loss go, for words that say it is
    // back; typing clears them, and the log-in goes as before.
    answerLogins = true;
    connectUnit();
    // An assertion that fails inside connectUnit returns from that helper alone; this one stops
    // the test too.
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(waitUntil([&] {
        return page.loginWidget()->message()
               == QStringLiteral("The connection to %1 is back: log in again.").arg(page.watcher.displayName());
    })) << page.loginWidget()->message().toStdString();
    fill(page, QStringLiteral("operator"), RightPassword);
    EXPECT_TRUE(page.loginWidget()->message().isEmpty()) << page.loginWidget()->message().toStdString();
    helper.finishButton()->click();
    EXPECT_TRUE(waitUntil([&] { return !helper.isVisible(); }));
}

// Unlike a broken session, this is a unit that left the table. The result stays the one of an
// unanswered login, but the words name the unit as offline, and the page can no longer be
// completed.
TEST_F(LoginPage, ALostControllerEndsTheWaitAndAnOfflineNodeIsNamed)
{
    connectUnit();
    answerLogins = false;
    AuthenticateUserHelper helper(*nodes, unit, &window);
    helper.show();
    NodeLoginPage& page = *helper.loginPage();
    fill(page, QStringLiteral("operator"), RightPassword);
    helper.finishButton()->click();
    ASSERT_TRUE(page.isLoggingIn());
    // Discovery no longer sees it: the node leaves the table.
    now += NodeController::LostAfterMs + 1;
    // The jump of the clock alone does nothing; the check with the new time removes the unit,
    // which was last heard of more than LostAfterMs ago.
    nodes->checkNodes(now);
    ASSERT_TRUE(waitUntil([&] { return !page.isLoggingIn(); }));
    EXPECT_EQ(page.result(), NodeController::LoginNoAnswer);
    EXPECT_EQ(page.loginWidget()->message(),
              page.watcher.displayName()
                  + QStringLiteral(" is not online. Check that it is switched on and connected to the network."));
    EXPECT_FALSE(page.isComplete());
}

// The login page sits between two plain pages, 1 and 3, so that going back from 3 shows whether it
// is passed over.
TEST_F(LoginPage, NextLogsInAndBackThenPassesOverTheLoginPage)
{
    connectUnit();
    HelperWidget helper(&window);
    helper.show();
    helper.addPage(1, new HelperPage(helper));
    auto* page = new NodeLoginPage(helper, *nodes);
    page->watcher.setNodeKey(unit);
    page->setButtonMask(HelperNavigation::Back | HelperNavigation::Next | HelperNavigation::Cancel);
    // The page does not know its successor. The host sets where to go, and the page calls this
    // after a successful login, not on the click.
    page->setNextHandler([&] { helper.goToPage(3); });
    helper.addPage(2, page);
    helper.addPage(3, new HelperPage(helper));
    helper.goToPage(1);
    helper.goToPage(2);
    EXPECT_EQ(helper.nextButton()->text(), QStringLiteral("Log In"));
    fill(*page, QStringLiteral("operator"), RightPassword);
    helper.nextButton()->click();
    ASSERT_TRUE(waitUntil([&] { return helper.getCurrentPage() != page; }));
    // The last entry of the history is the page being shown.
    EXPECT_EQ(helper.pageHistory().back().id, 3u);
    // Going back from page 3 lands on page 1: the login is done, so the history must not lead to
    // its page again.
    helper.goBack();
    EXPECT_EQ(helper.pageHistory().back().id, 1u);
    // Shown again, the page starts empty.
    helper.goToPage(2);
    EXPECT_TRUE(page->loginWidget()->password().isEmpty());
    EXPECT_TRUE(page->loginWidget()->username().isEmpty());
}

// ---- the predicate wait ----

struct WaitHost
{
    // Starts on a plain page, so that going to page 2 is what shows the wait page and starts its
    // wait. A test can set the predicate, the time-out and its spies before that.
    WaitHost()
    {
        window.resize(800, 600);
        window.show();
        helper.addPage(1, start);
        helper.addPage(2, wait);
        helper.goToPage(1);
    }
    // Initialised in the order of declaration: the window first, then the helper that takes its
    // address, then the pages that take the helper. Moving a line would hand out an object not yet
    // built.
    QWidget window;
    HelperWidget helper{&window};
    HelperPage* start = new HelperPage(helper);
    WaitForPredicatePage* wait = new WaitForPredicatePage(helper);
};

TEST(WaitForPredicate, ATruePredicateEndsAfterTheFirstRound)
{
    WaitHost host;
    host.wait->text = QStringLiteral("Waiting for the controller");
    host.wait->setPredicate(std::make_unique<Predicate::WrappedPredicate>([] { return true; }));
    QSignalSpy complete(host.wait, &WaitForPredicatePage::complete);
    host.helper.goToPage(2);
    EXPECT_EQ(host.wait->header()->titleLabel()->text(), QStringLiteral("Waiting for the controller"));
    // The spy's wait counts signals sent after it starts, so this also shows that the page
    // completes from the event loop and not inside goToPage.
    ASSERT_TRUE(complete.wait(1000));
    // The predicate is true from the start, so one evaluation settles it and no further round is
    // run.
    EXPECT_EQ(host.wait->rounds(), 1);
    EXPECT_FALSE(host.wait->isWaiting());
}

// With no predicate there is nothing to evaluate: the page completes without a round, once the
// events are processed.
TEST(WaitForPredicate, WithoutAPredicateItCompletesAtOnce)
{
    WaitHost host;
    QSignalSpy complete(host.wait, &WaitForPredicatePage::complete);
    host.helper.goToPage(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(complete.count(), 1);
    EXPECT_EQ(host.wait->rounds(), 0);
}

// The predicate is never true, so the wait can end in two ways only, and neither may be reported
// as completed.
TEST(WaitForPredicate, EveryWaitEndsByItsTimeOutOrByLeaving)
{
    WaitHost host;
    int evaluations = 0;
    host.wait->setPredicate(std::make_unique<Predicate::WrappedPredicate>([&] {
        ++evaluations;
        return false;
    }));
    host.wait->setTimeout(50);
    QSignalSpy complete(host.wait, &WaitForPredicatePage::complete);
    QSignalSpy timedOut(host.wait, &WaitForPredicatePage::timedOut);
    host.helper.goToPage(2);
    ASSERT_TRUE(timedOut.wait(2000));
    // A time-out of 50 ms ends after 5 rounds, which puts a round at 10 ms.
    EXPECT_EQ(host.wait->rounds(), 5);
    EXPECT_EQ(complete.count(), 0);
    EXPECT_FALSE(host.wait->isWaiting());

    // Cancel (here Back) stops a wait without a time-out in sight.
    host.wait->setTimeout(WaitForPredicatePage::DefaultTimeoutMs);
    host.helper.goBackToPage(1);
    host.helper.goToPage(2);
    // Waits for two rounds, so the wait is known to be running when it is left.
    ASSERT_TRUE(waitUntil([&] { return host.wait->rounds() >= 2; }));
    host.helper.goBackToPage(1);
    // Sixty milliseconds cover several rounds of 10 ms, so a timer left running after the page was
    // left would raise this count.
    const int stoppedAt = evaluations;
    QTest::qWait(60);
    EXPECT_EQ(evaluations, stoppedAt);
    EXPECT_EQ(complete.count(), 0);
    EXPECT_FALSE(host.wait->isWaiting());
}

// ---- firmware and upload results ----

TEST(ReloadFirmwareProgress, TheUnitFollowsTheDeviceTypeAndThePercentageIsWhole)
{
    const struct
    {
        std::uint8_t type;
        int steps;
    } cases[] = {{110, 1953}, {109, 1953}, {114, 1953}, {111, 976}, {113, 976}, {7, 976}};
    // The shift is seen through its effect on a million bytes: shifted by 9 gives 1953, by 10
    // gives 976. Types 110, 109 and 114 thus count in units of 512 bytes, the others here in units
    // of 1024.
    for (const auto& c : cases)
        EXPECT_EQ(1000000 >> ReloadFirmwarePage::progressShift(keyOf(c.type, QStringLiteral("S"))), c.steps)
            << int(c.type);
    // A key whose type is the variant's second alternative has no device type to look up and gets
    // the larger unit.
    EXPECT_EQ(ReloadFirmwarePage::progressShift(NodeKey(NodeKey::TypeVariant(std::in_place_index<1>, 300), "S")), 10);
    // 50 of 199 is a little over 25 percent and is cut to a whole number. A total of 0, before the
    // size is known, gives 0 percent and no division by zero.
    EXPECT_EQ(ReloadFirmwarePage::percentText(50, 199), QStringLiteral("25% complete"));
    EXPECT_EQ(ReloadFirmwarePage::percentText(5, 0), QStringLiteral("0% complete"));
}

using FirmwarePage = FakeUnit;

TEST_F(FirmwarePage, AnEmptyFileCountsAsMissing)
{
    connectUnit();
    TestSupport::TempDir folder;
    const QString path = folder.file(QStringLiteral("empty.bin"));
    // Opening for writing creates the file with nothing in it. The temporary object closes it
    // again at the end of the statement.
    QFile(path).open(QIODevice::WriteOnly);
    HelperWidget helper(&window);
    helper.addPage(1, new HelperPage(helper));
    auto* page = new ReloadFirmwarePage(helper, *nodes, path);
    page->setNodeKey(unit);
    helper.addPage(2, page);
    helper.goToPage(1);
    QSignalSpy complete(page, &ReloadFirmwarePage::complete);
    helper.goToPage(2);
    ASSERT_TRUE(complete.wait(1000));
    // Result 5 is what the page gives when it refuses to send. The finish texts leave it without
    // words of their own, since the overlay awaited below has explained it.
    EXPECT_EQ(page->result(), 5);
    ASSERT_TRUE(waitUntil([] { return !shownMessage().isEmpty(); }));
    EXPECT_EQ(shownMessage(), QStringLiteral("Try reinstalling Kivorra"));
}

// The search prefix alone names the firmware folder, which exists: the step
// still sends nothing. Nor does it send a bundle whose digest is missing or
// does not match what it holds.
TEST_F(FirmwarePage, NothingIsSentButARegularFileMatchingItsShippedDigest)
{
    connectUnit();
    AppTest::FirmwareFolder folder;
    // The one bundle that passes. The tests after the table need it to show that the refusals come
    // from the files and not from the folder or the search path.
    folder.ship(QStringLiteral("good.app"), QByteArray(3000, 'g'));
    // The third argument is what the digest is made from. It differs from the contents, so the
    // digest is well formed but does not match.
    folder.ship(QStringLiteral("damaged.app"), QByteArray(3000, 'd'), QByteArray(3000, 'x'));
    folder.write(QStringLiteral("unchecked.app"), QByteArray(3000, 'u'));
    folder.write(QStringLiteral("garbled.app"), QByteArray(3000, 'u'));
    // A SHA-256 digest in hexadecimal has 64 characters. These 5000 cannot be one, so the bundle
    // counts as having no checksum, not as damaged.
    folder.write(QStringLiteral("garbled.app.sha256"), QByteArray(5000, 'a'));
    // A directory with a bundle's name and a digest file beside it: it exists, but it is not a
    // regular file, so it must count as missing.
    QDir().mkpath(folder.file(QStringLiteral("folder.app")));
    folder.write(QStringLiteral("folder.app.sha256"), QByteArray(64, '0'));
    ASSERT_TRUE(QFile::exists(QStringLiteral("firmware:")));
    EXPECT_FALSE(FirmwareFile::isPresent(QStringLiteral("firmware:")));
    EXPECT_FALSE(FirmwareFile::isPresent(QStringLiteral("firmware:folder.app")));
    EXPECT_FALSE(FirmwareFile::isPresent(QStringLiteral("firmware:unchecked.app")));
    // Presence does not compare the contents with the digest. The damaged bundle counts as present
    // and is turned down when it is opened, in the table below.
    EXPECT_TRUE(FirmwareFile::isPresent(QStringLiteral("firmware:damaged.app")));
    EXPECT_TRUE(FirmwareFile::isPresent(QStringLiteral("firmware:good.app")));
    const struct
    {
        const char* path;
        FirmwareFile::State state;
        const char* title;
    } cases[] = {
        {"firmware:", FirmwareFile::State::Missing, "The firmware file was not found."},
        {"firmware:folder.app", FirmwareFile::State::Missing, "The firmware file was not found."},
        {"firmware:absent.app", FirmwareFile::State::Missing, "The firmware file was not found."},
        {"firmware:unchecked.app", FirmwareFile::State::NoChecksum, "The firmware file is damaged."},
        {"firmware:garbled.app", FirmwareFile::State::NoChecksum, "The firmware file is damaged."},
        {"firmware:damaged.app", FirmwareFile::State::Damaged, "The firmware file is damaged."},
    };
    // For each path two things are checked: what opening the file reports, and what the page then
    // does and says about it.
    for (const auto& c : cases) {
        QFile file(QString::fromLatin1(c.path));
        EXPECT_EQ(FirmwareFile::open(file), c.state) << c.path;
        // A refused file must be left closed, so that no caller can go on to read and send it.
        EXPECT_FALSE(file.isOpen()) << c.path;
        HelperWidget helper(&window);
        helper.addPage(1, new HelperPage(helper));
        auto* page = new ReloadFirmwarePage(helper, *nodes, QString::fromLatin1(c.path));
        page->setNodeKey(unit);
        helper.addPage(2, page);
        helper.goToPage(1);
        QSignalSpy complete(page, &ReloadFirmwarePage::complete);
        helper.goToPage(2);
        ASSERT_TRUE(complete.wait(1000)) << c.path;
        EXPECT_EQ(page->result(), 5) << c.path;
        EXPECT_FALSE(page->isTransferring()) << c.path;
        ASSERT_TRUE(waitUntil([] { return !shownMessage().isEmpty(); })) << c.path;
        EXPECT_EQ(shownTitle(), QString::fromLatin1(c.title)) << c.path;
        // What the finish page says: refused before sending, not cancelled.
        EXPECT_EQ(page->refusalText(),
                  QString::fromLatin1(c.title)
                      + QStringLiteral(" Nothing was sent to %1, which still runs the firmware it ran before. Try "
                                       "reinstalling Kivorra.")
                            .arg(unit.getSerialNumber()))
            << c.path;
    }
    // Working out the digest reads the file to its end. It must be handed over at position 0
    // again, or the upload would send nothing.
    QFile good(QStringLiteral("firmware:good.app"));
    ASSERT_EQ(FirmwareFile::open(good), FirmwareFile::State::Ready);
    EXPECT_EQ(good.pos(), 0);
    EXPECT_EQ(good.readAll(), QByteArray(3000, 'g'));
    QCoreApplication::processEvents();
    // Looks back over the whole test: none of the pages above, which all reached the point of
    // sending, put a first chunk on the wire.
    EXPECT_TRUE(fake.ofType(std::uint16_t(MessageType::TRANSFER_FIRST_CHUNK)).empty());
}

TEST(FirmwareBundles, EachShippedDeviceHasItsBundleAndOtherTypesNone)
{
    const struct
    {
        std::uint8_t type;
        const char* path;
    } cases[] = {{7, "firmware:kvq.app"},    {111, "firmware:kvj.app"},   {112, "firmware:kvj.app"},
                 {113, "firmware:"},         {114, "firmware:qvnw4.app"}, {115, "firmware:qvnm4.app"},
                 {116, "firmware:"},         {118, "firmware:"},          {101, "firmware:"}};
    // Types without a bundle get the bare search prefix. That names the firmware folder, which
    // opening reports as missing, so such a device ends in the refusal tested above.
    for (const auto& c : cases)
        EXPECT_EQ(ReloadFirmwarePage::bundlePath(c.type), QString::fromLatin1(c.path)) << int(c.type);
}

// One table of nodes serves several devices, and its signals go to whoever listens. The page has
// to compare the key in the signal with its own.
TEST_F(FirmwarePage, AnotherDevicesResultNeverEndsThisTransfer)
{
    connectUnit();
    AppTest::FirmwareFolder folder;
    folder.ship(QStringLiteral("firmware.bin"), QByteArray(4096, 'f'));
    const QString path = QStringLiteral("firmware:firmware.bin");
    HelperWidget helper(&window);
    helper.addPage(1, new HelperPage(helper));
    auto* page = new ReloadFirmwarePage(helper, *nodes, path);
    page->setNodeKey(unit);
    helper.addPage(2, page);
    helper.goToPage(1);
    QSignalSpy complete(page, &ReloadFirmwarePage::complete);
    helper.goToPage(2);
    ASSERT_TRUE(waitUntil([&] { return page->isTransferring(); }));
    // Sent by hand in place of a real transfer. The other unit has the same type and a different
    // serial, so a comparison of types alone would fail here.
    emit nodes->nodeUploadProgress(keyOf(7, QStringLiteral("OTHER")), 3, 4);
    emit nodes->nodeUploadResult(keyOf(7, QStringLiteral("OTHER")), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->isTransferring());
    EXPECT_EQ(complete.count(), 0);
    // One part of four is 25 percent, written in the page's subtitle.
    emit nodes->nodeUploadProgress(unit, 1, 4);
    EXPECT_EQ(page->header()->subtitleLabel()->text(), QStringLiteral("25% complete"));
    emit nodes->nodeUploadResult(unit, 3);
    EXPECT_EQ(complete.count(), 1);
    EXPECT_EQ(page->result(), 3);
}

// A firmware upload to a unit whose port takes no connection: the finish page
// names the refusal and what to check after its heading.
TEST_F(FirmwarePage, AnUploadToAClosedPortSaysTheConnectionWasRefused)
{
    // A port known to be free: a server takes one, its number is noted, and the server closes at
    // the end of the block. Nothing listens there afterwards, so a connection to it is refused.
    quint16 closed = 0;
    {
        QTcpServer taken;
        ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
        closed = taken.serverPort();
    }
    DiscoveryInfo info;
    info.type = 7;
    info.sender = QHostAddress::LocalHost;
    info.port = closed;
    info.subnet = 8;
    info.interfaceIndex = 1;
    info.firmwareVersion = {2, 1, 1, 0};
    nodes->nodeDiscovered(unit, info);
    QSignalSpy result(nodes.get(), &NodeController::nodeUploadResult);
    // Shared, because the upload goes on after the call returns and reads from the buffer
    // meanwhile. It is opened before it is handed over.
    auto firmware = std::make_shared<QBuffer>();
    firmware->setData(QByteArray(100, 'f'));
    firmware->open(QIODevice::ReadOnly);
    ASSERT_TRUE(nodes->uploadFirmware(unit, firmware));
    ASSERT_TRUE(waitUntil([&] { return result.count() == 1; }));
    HelperWidget helper(&window);
    NodeWatcher watcher(*nodes);
    watcher.setNodeKey(unit);
    auto* page = new UploadFinishedPage(helper, watcher);
    helper.addPage(1, page);
    helper.goToPage(1);
    // The signal carries the unit's key and then the result, so the second argument is the number
    // the page needs.
    page->setResult(result.at(0).at(1).toInt());
    EXPECT_EQ(page->header()->titleLabel()->text(), QStringLiteral("Upload Failed"));
    EXPECT_EQ(page->header()->subtitleLabel()->text(),
              QStringLiteral("The connection failed. The connection was refused: nothing at that address takes "
                             "connections on that port. Check the address, and that the device is switched on and "
                             "has finished starting."));
}

// The watcher starts without a device, so the first part tests the texts of each result and the
// last part whether Retry can be pressed.
TEST_F(FirmwarePage, AFailedUploadOffersRetryOnlyWhileTheDeviceIsOnline)
{
    connectUnit();
    HelperWidget helper(&window);
    NodeWatcher watcher(*nodes);
    auto* page = new UploadFinishedPage(helper, watcher);
    helper.addPage(1, page);
    helper.goToPage(1);
    // Results 4, 6 and 7 have no heading and show the cause alone. The success comes last, to
    // prove that a page which showed failures gets its Finish button and an empty subtitle.
    const struct
    {
        int result;
        const char* title;
        const char* subtitle;
    } cases[] = {{1, "Upload Failed", "The upload timed out. "},
                 {2, "Upload Failed", "The connection failed. "},
                 {3, "Upload Failed", "There was a remote error. "},
                 {4, "Upload Failed", ""},
                 {5, "Upload Failed", "The upload was cancelled. "},
                 {6, "Upload Failed", ""},
                 {7, "Upload Failed", ""},
                 {0, "Upload Succeeded", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        page->setResult(c.result);
        EXPECT_EQ(page->header()->titleLabel()->text(), QString::fromLatin1(c.title));
        // The result's heading, then its cause in words: every failure has one.
        EXPECT_EQ(page->header()->subtitleLabel()->text(),
                  QString::fromLatin1(c.subtitle) + NodeEntry::transferResultText(c.result));
        // Guards the cause texts: with an empty heading, a result without words would leave the
        // user a failure with no explanation.
        EXPECT_EQ(page->header()->subtitleLabel()->text().isEmpty(), c.result == 0);
        EXPECT_EQ(page->buttonMask(), c.result == 0 ? HelperNavigationMask(HelperNavigation::Finish)
                                                    : HelperNavigation::Next | HelperNavigation::Cancel);
    }
    page->setResult(2);
    EXPECT_EQ(helper.nextButton()->text(), QStringLiteral("Retry"));
    EXPECT_FALSE(page->isComplete()); // no device followed yet
    // Following a connected unit is what makes the page complete; the result was set before and
    // does not change.
    watcher.setNodeKey(unit);
    EXPECT_TRUE(page->isComplete());
    EXPECT_TRUE(helper.nextButton()->isEnabled());
}

// An upload that timed out says so while the device is still connected; once
// its connection is lost too, the words say what that looks like (a cut
// network, a device switched off) in one sentence, and no longer that it
// merely timed out.
TEST_F(FirmwarePage, ATimedOutUploadWhoseConnectionIsThenLostSaysSo)
{
    connectUnit();
    HelperWidget helper(&window);
    NodeWatcher watcher(*nodes);
    watcher.setNodeKey(unit);
    auto* page = new UploadFinishedPage(helper, watcher);
    helper.addPage(1, page);
    helper.goToPage(1);
    // No upload runs here. The page gets the result directly, and its words depend on it together
    // with the connection state the watcher reports.
    page->setResult(1);
    // Still connected: it stopped taking the project, not answering.
    EXPECT_EQ(page->header()->subtitleLabel()->text(),
              QStringLiteral("The upload timed out: %1 took no more of the project, though it is still connected, so "
                             "it did not take it; wait until it is idle, or restart it, then upload again.")
                  .arg(watcher.displayName()));
    // The fake drops the session while discovery still lists the unit, so the words change because
    // of the connection and not because the unit is gone.
    fake.reset();
    ASSERT_TRUE(waitUntil([&] { return !nodes->isConnected(unit); }));
    // The page is told of the loss through the event loop, maybe later than the table itself. The
    // old words are waited out first and the new ones then compared in full.
    EXPECT_TRUE(waitUntil([&] { return !page->header()->subtitleLabel()->text().startsWith(QStringLiteral("The upload timed out")); }));
    EXPECT_EQ(page->header()->subtitleLabel()->text(),
              QStringLiteral("%1 stopped answering during the upload and its connection was then lost, as when the "
                             "network is cut or it is switched off, so it did not take the project: check the network "
                             "and upload again once it is connected.")
                  .arg(watcher.displayName()));
}

// A timed-out upload whose connection was lost, the device then connected
// again (the network back): the words say the upload failed and Retry
// sends it again, and no longer that it is still connected and stalled or
// should be restarted.
TEST_F(FirmwarePage, ATimedOutUploadWhoseDeviceIsBackSaysItCanBeRetried)
{
    connectUnit();
    HelperWidget helper(&window);
    NodeWatcher watcher(*nodes);
    watcher.setNodeKey(unit);
    auto* page = new UploadFinishedPage(helper, watcher);
    helper.addPage(1, page);
    helper.goToPage(1);
    page->setResult(1);
    // Reads the label anew at each call, so the waits below see the text as it changes.
    const auto words = [&] { return page->header()->subtitleLabel()->text(); };
    EXPECT_TRUE(words().startsWith(QStringLiteral("The upload timed out"))) << words().toStdString();
    // The words of the loss must have been shown before the connection returns. Otherwise the page
    // could skip that state and the test would prove nothing about leaving it.
    fake.reset();
    ASSERT_TRUE(waitUntil([&] { return !nodes->isConnected(unit); }));
    ASSERT_TRUE(waitUntil([&] { return words().contains(QStringLiteral("connection was then lost")); }))
        << words().toStdString();
    // Heard again on the network, as discovery hears it once the cut ends.
    connectUnit();
    // A failed assertion inside connectUnit does not end this test by itself; without this the
    // waits below would run against a unit that never came back.
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] { return !words().contains(QStringLiteral("connection was then lost")); }))
        << words().toStdString();
    EXPECT_EQ(words(),
              QStringLiteral("%1 stopped answering during the upload and its connection was lost, so it did not "
                             "take the project. It is connected again: press Retry to upload the project "
                             "again.")
                  .arg(watcher.displayName()));
    EXPECT_FALSE(words().contains(QStringLiteral("restart"))) << words().toStdString();
    EXPECT_TRUE(helper.nextButton()->isEnabled());
}

// ---- network settings ----

std::uint32_t ip(const char* text)
{
    return QHostAddress(QString::fromLatin1(text)).toIPv4Address();
}

TEST(NetworkSettingsChecks, EachRuleHasItsCodeAndMessage)
{
    const struct
    {
        const char* address;
        const char* mask;
        const char* gateway;
        std::uint32_t code;
        const char* message;
    } cases[] = {
        {"192.168.1.10", "255.255.255.0", "192.168.1.1", 0, ""},
        {"192.168.1.10", "255.255.255.0", "0.0.0.0", 0, ""},
        {"0.0.0.0", "255.255.255.0", "0.0.0.0", 1, "The IP address is invalid."},
        {"127.0.0.5", "255.255.255.0", "0.0.0.0", 2, "The IP address is a loopback address."},
        {"192.168.1.10", "255.0.255.0", "0.0.0.0", 4, "The subnet mask is invalid."},
        {"192.168.1.10", "255.255.255.255", "0.0.0.0", 4, "The subnet mask is invalid."},
        {"192.168.1.10", "0.0.0.0", "0.0.0.0", 4, "The subnet mask is invalid."},
        {"192.168.1.0", "255.255.255.0", "0.0.0.0", 8, "The IP address is a local address."},
        {"192.168.1.255", "255.255.255.0", "0.0.0.0", 16, "The IP address is a broadcast address."},
        {"192.168.1.10", "255.255.255.0", "192.168.1.0", 32, "The default gateway address is invalid."},
        {"192.168.1.10", "255.255.255.0", "192.168.1.255", 32, "The default gateway address is invalid."},
        // Reported, never replaced by the device's own address.
        {"192.168.1.10", "255.255.255.0", "10.0.0.1", 64,
         "The default gateway is not on the same network as the IP address."},
    };
    for (const auto& c : cases) {
        // The gateway is passed by value here, so the check can report it but has no way to change
        // what the user typed.
        const std::uint32_t code = ConfigureDeviceNetworkPage::validate(ip(c.address), ip(c.mask), ip(c.gateway));
        EXPECT_EQ(code, c.code) << c.address << " " << c.mask << " " << c.gateway;
        EXPECT_EQ(ConfigureDeviceNetworkPage::problemText(code), QString::fromLatin1(c.message)) << c.address;
    }
    // The other callers keep the replacement.
    std::uint32_t gateway = ip("10.0.0.1");
    EXPECT_TRUE(Network::validateIpSettings(ip("192.168.1.10"), ip("255.255.255.0"), gateway));
    EXPECT_EQ(gateway, ip("192.168.1.10"));
}

// A network page in a helper, with the editor holding the values being changed. The tests press
// the page's Commit button and look at the frames of type 34 the fake received.
class NetworkPage : public FakeUnit
{
protected:
    void open()
    {
        // Connected as already authenticated, so the commit goes out without a login in between.
        connectUnit(0x4);
        editor = std::make_unique<NodeEditor>(*nodes);
        editor->setNodeKey(unit);
        page = new ConfigureDeviceNetworkPage(*helper, *editor);
        page->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
        helper->addPage(1, page);
        helper->show();
        helper->goToPage(1);
    }
    // Sends the form's signals as if its fields had been edited, which skips typing and the field
    // validators, so invalid values reach the page as well. DHCP is switched off first, because
    // with it the addresses are not checked.
    void enter(const char* address, const char* mask, const char* gateway)
    {
        IpConfigurationWidget& form = *page->ipSettings();
        emit form.dhcpToggled(false);
        emit form.ipAddressChanged(QHostAddress(QString::fromLatin1(address)));
        emit form.subnetChanged(QHostAddress(QString::fromLatin1(mask)));
        emit form.defaultGatewayChanged(QHostAddress(QString::fromLatin1(gateway)));
    }

    std::unique_ptr<HelperWidget> helper = std::make_unique<HelperWidget>(&window);
    std::unique_ptr<NodeEditor> editor;
    ConfigureDeviceNetworkPage* page = nullptr;
};

TEST_F(NetworkPage, AValidEntryIsSentAndCommitClosesOnceTheControllerTookIt)
{
    open();
    EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Commit"));
    // Settings are compared with those of the controller: without a change there is nothing to
    // commit.
    EXPECT_FALSE(helper->finishButton()->isEnabled()); // nothing changed yet
    enter("192.168.1.10", "255.255.255.0", "192.168.1.1");
    // The helper above does not cover the name server, so it is set in the editor directly. It
    // must travel with the rest of the settings.
    editor->editedSettings().dnsServer1 = ip("8.8.4.4");
    ASSERT_TRUE(helper->finishButton()->isEnabled());
    helper->finishButton()->click();
    // The helper closes after the controller's answer, not on the click, so the closing is
    // awaited.
    ASSERT_TRUE(waitUntil([&] { return !helper->isVisible(); }));
    EXPECT_EQ(helper->result(), QDialog::Accepted);
    const auto sent = fake.ofType(34);
    ASSERT_EQ(sent.size(), 1u);
    ControllerSettings settings;
    ASSERT_TRUE(readControllerSettings(NetMessageView(sent[0]), settings));
    EXPECT_EQ(settings.ipAddress, ip("192.168.1.10"));
    EXPECT_EQ(settings.subnetMask, ip("255.255.255.0"));
    EXPECT_EQ(settings.defaultGateway, ip("192.168.1.1"));
    EXPECT_EQ(settings.dnsServer1, 0x08080404u);
    EXPECT_FALSE(settings.flags & ControllerSettings::UseDhcp);
    // Once accepted, the sent address is also the one the editor reports for the controller.
    EXPECT_EQ(editor->networkSettings().ipAddress, ip("192.168.1.10"));
}

TEST_F(NetworkPage, InvalidSettingsAreShownAndNothingIsSent)
{
    open();
    enter("192.168.1.10", "255.255.255.0", "10.0.0.1");
    // The button can be pressed with invalid values. The check runs on the click, so the user gets
    // a reason and not a button that stays grey.
    helper->finishButton()->click();
    EXPECT_TRUE(helper->isVisible());
    EXPECT_EQ(page->lastMessage(), QStringLiteral("The default gateway is not on the same network as the IP address."));
    ASSERT_TRUE(waitUntil([] { return !shownMessage().isEmpty(); }));
    EXPECT_EQ(editor->editedSettings().defaultGateway, ip("10.0.0.1")); // the typed value is kept
    QTest::qWait(50);
    EXPECT_TRUE(fake.ofType(34).empty());
}

// The helper has to stay open with the edit intact, because the user's next step is to press
// Commit again. The second half does that, against a controller that says nothing.
TEST_F(NetworkPage, ARefusedCommitShowsTheErrorAndKeepsTheEdit)
{
    open();
    // Any number other than 0 refuses. This one is repeated in the message, so the text can be
    // compared exactly.
    settingsAnswer = 5;
    enter("10.1.2.3", "255.0.0.0", "0.0.0.0");
    helper->finishButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !page->isCommitting(); }));
    EXPECT_TRUE(helper->isVisible());
    EXPECT_EQ(page->lastMessage(), editor->displayName()
                                       + QStringLiteral(" did not accept the network settings (answer 5); they are "
                                                        "unchanged on it."));
    // Still modified: the refused values were not taken over as the controller's own.
    EXPECT_TRUE(editor->isSettingsModified());
    EXPECT_EQ(fake.ofType(34).size(), 1u);
    // A controller that does not answer at all: the same, after the time-out.
    settingsAnswer.reset();
    helper->finishButton()->click();
    // The second request must be with the fake before the waits are expired; it also shows that
    // the kept edit could be sent again.
    ASSERT_TRUE(waitUntil([&] { return fake.ofType(34).size() == 2; }));
    EXPECT_TRUE(page->isCommitting());
    waits.expireAll();
    ASSERT_TRUE(waitUntil([&] { return !page->isCommitting(); }));
    EXPECT_TRUE(helper->isVisible());
    EXPECT_EQ(fake.ofType(34).size(), 2u);
}

TEST_F(NetworkPage, WithDhcpAnyAddressIsSentUnchecked)
{
    open();
    // With DHCP off these values would be refused with code 1. Switching it on afterwards leaves
    // them in place, and they go out unchecked since the controller gets its address elsewhere.
    enter("0.0.0.0", "0.0.0.0", "0.0.0.0");
    emit page->ipSettings()->dhcpToggled(true);
    helper->finishButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !helper->isVisible(); }));
    const auto sent = fake.ofType(34);
    ASSERT_EQ(sent.size(), 1u);
    ControllerSettings settings;
    ASSERT_TRUE(readControllerSettings(NetMessageView(sent[0]), settings));
    EXPECT_TRUE(settings.flags & ControllerSettings::UseDhcp);
}

// ---- discovered devices ----

// A scripted device table with the columns and roles of the application's
// discovered-devices model.
class ScriptedDevices : public QAbstractTableModel
{
public:
    // The defaults describe a device with nothing to report: online, configured, with firmware,
    // initialised and not in the cloud. A test names the fields it wants to differ.
    struct Row
    {
        NodeKey key;
        QString name;
        QString ip;
        bool online = true;
        bool configured = true;
        bool firmware = true;
        bool initialised = true;
        unsigned cloud = 0;
        QVariant project = {};
        QString projectName = {};
        QString site = {};
    };

    // A flat table: a valid parent has no children, as item models require. Without this a view or
    // proxy would see the whole list again below each row.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 8; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const Row& row = rows.at(std::size_t(index.row()));
        switch (role) {
        // The states are answered for any column, because the role alone is looked at before the
        // column.
        case Qt::UserRole + 1: return row.online;
        case Qt::UserRole + 2: return row.configured;
        case Qt::UserRole + 3: return row.firmware;
        case Qt::UserRole + 4: return row.initialised;
        case Qt::UserRole + 5: return QVariant::fromValue(Cloud::DeviceStatus(row.cloud));
        default: break;
        }
        // The edit role gives the value to compute with and the display role the text to show:
        // column 0 gives the key or the name, column 5 the project's id or its text.
        const bool edit = role == Qt::EditRole;
        if (role != Qt::DisplayRole && !edit)
            return {};
        switch (index.column()) {
        case 0: return edit ? QVariant::fromValue(row.key) : QVariant(row.name);
        case 1: return 0;
        case 3: return row.ip;
        case 5: return edit ? row.project : QVariant(row.project.toString());
        case 6: return row.projectName;
        case 7: return row.site;
        default: return {};
        }
    }
    // The insertion is announced around the change, with the same row as first and last. Proxies
    // and pages above this table learn of a new device from these two calls and would otherwise
    // keep their old count.
    void add(const Row& row)
    {
        beginInsertRows({}, int(rows.size()), int(rows.size()));
        rows.push_back(row);
        endInsertRows();
    }

    std::vector<Row> rows;
};

using DevicePage = FakeUnit;

// The devices are added while the page is shown, so the title and the count have to follow the
// table and not the state at opening.
TEST_F(DevicePage, TheTitleFollowsTheFirstControllerFound)
{
    ScriptedDevices devices;
    HelperWidget helper(&window);
    auto* page = new DiscoveredControllerHelperPage(helper, *nodes, *beacon, devices);
    helper.addPage(1, page);
    helper.goToPage(1);
    EXPECT_EQ(page->title(), QStringLiteral("No Kivorra Controls online"));
    EXPECT_EQ(page->deviceCount(), 0);
    // A remote device is not a controller.
    devices.add({keyOf(111, "P1"), "Panel", "10.0.0.9"});
    EXPECT_EQ(page->title(), QStringLiteral("No Kivorra Controls online"));
    devices.add({keyOf(7, "K1"), "Lobby", "10.0.0.5"});
    EXPECT_EQ(page->title(), QStringLiteral("Online Kivorra Controls"));
    EXPECT_EQ(page->deviceCount(), 1);
    EXPECT_EQ(page->cantSeeLabel()->text(), QStringLiteral("Can't see your Kivorra Control?"));
    EXPECT_FALSE(page->remoteSiteBlock()->isVisibleTo(page));
    page->addFindDeviceButton();
    CardButton* find = page->findButton();
    // Adding the button twice must keep the first one. The page has two card buttons in the end,
    // and the one created first is still returned.
    page->addFindDeviceButton();
    EXPECT_EQ(page->findButton(), find);
    EXPECT_EQ(page->findChildren<CardButton*>().size(), 2u); // the find and the Remote Site buttons
    EXPECT_EQ(find->text(), QStringLiteral("Find Kivorra Control using IP address or hostname"));
    QSignalSpy findRequested(page, &DiscoveredDeviceHelperPage::findDeviceRequested);
    find->click();
    EXPECT_EQ(findRequested.count(), 1);
}

TEST_F(DevicePage, EachCardSaysWhatTheUserMustKnow)
{
    const QUuid show = QUuid::createUuid();
    const struct
    {
        // Pairs a row with the text its card must show and with whether it has a beacon button.
        // Both address cases matter: with an empty address there is neither the button nor an
        // address line.
        ScriptedDevices::Row row;
        const char* text;
        bool beacon;
    } cases[] = {
        // Found only through the Remote Site: no beacon, no address line.
        {{keyOf(7, "A"), "A", "", true, true, true, true, 0x1, QVariant(show), "Show", "Site A"},
         "Connected to Site A\nProject: Show", false},
        {{keyOf(7, "B"), "B", "", true, true, true, true, 0x1, QVariant(show), "Show", ""},
         "Connected to Remote Site\nProject: Show", false},
        {{keyOf(7, "C"), "C", "10.0.0.5", true, true, true, true, 0, QVariant(show), "Show", ""},
         "Project: Show\nIP Address: 10.0.0.5", true},
        {{keyOf(7, "D"), "D", "10.0.0.6", true, true, false, false, 0, QVariant(show), "Show", ""},
         "Security is uninitialised, Requires firmware reload\nIP Address: 10.0.0.6", true},
        {{keyOf(7, "E"), "E", "10.0.0.7", true, false, true, true, 0x1, QVariant(QUuid()), "", "Site E"},
         "Connected to Site E\nRequires configuration\nNo project loaded\nIP Address: 10.0.0.7", true},
        {{keyOf(7, "F"), "F", "10.0.0.8", true, true, true, true, 0, QVariant(show), "", ""},
         "Project: Unnamed\nIP Address: 10.0.0.8", true},
        {{keyOf(7, "G"), "G", "", false, true, true, true, 0x1, QVariant(show), "", "Site G"},
         "Offline - Connected to Site G", false},
        {{keyOf(7, "H"), "H", "", false, true, true, true, 0, QVariant(), "", ""}, "Offline", false},
    };
    ScriptedDevices devices;
    // Added in the order of the table, so device row and case number agree and the loop below can
    // use one index for both.
    for (const auto& c : cases)
        devices.add(c.row);
    CheckedDeviceItemDelegate delegate(beacon.get());
    // Without this flag the delegate is not asked for the configure button, and the check for rows
    // 3 and 4 would have nothing to find.
    delegate.configureActionShown = true;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 400, 80);
    for (int row = 0; row < int(std::size(cases)); ++row) {
        const QModelIndex index = devices.index(row, 0);
        // A project with an id but no name reads "Unnamed", a null id reads "No project loaded",
        // and an uninitialised or outdated controller says so in place of its project.
        EXPECT_EQ(delegate.description(index), QString::fromLatin1(cases[row].text)) << row;
        const CardStyle card = delegate.cardForIndex(option, index);
        const bool hasBeacon = std::any_of(card.actions.begin(), card.actions.end(),
                                           [](const CardAction& a) { return a.id == 0; });
        EXPECT_EQ(hasBeacon, cases[row].beacon) << row;
        const bool hasConfigure = std::any_of(card.actions.begin(), card.actions.end(),
                                              [](const CardAction& a) { return a.id == 1; });
        // Rows 3 and 4 are the controllers that need something done: one without security and
        // firmware, the other not configured.
        EXPECT_EQ(hasConfigure, row == 3 || row == 4) << row;
    }
}

// At most one beacon is on through this page. Running the action on another card moves it, running
// it on the same card again switches it off, and hiding the page ends it.
TEST_F(DevicePage, TheBeaconMovesBetweenCardsAndGoesOffWhenThePageHides)
{
    ScriptedDevices devices;
    devices.add({keyOf(7, "K1"), "One", "10.0.0.5"});
    devices.add({keyOf(7, "K2"), "Two", "10.0.0.6"});
    HelperWidget helper(&window);
    helper.show();
    auto* page = new DiscoveredControllerHelperPage(helper, *nodes, *beacon, devices);
    helper.addPage(1, page);
    helper.addPage(2, new HelperPage(helper));
    helper.goToPage(1);
    CheckedDeviceItemDelegate& delegate = *page->delegate();
    delegate.runAction(CheckedDeviceItemDelegate::BeaconAction, page->deviceIndex(0));
    EXPECT_TRUE(beacon->isBeaconOn(keyOf(7, "K1")));
    delegate.runAction(CheckedDeviceItemDelegate::BeaconAction, page->deviceIndex(1));
    EXPECT_FALSE(beacon->isBeaconOn(keyOf(7, "K1")));
    EXPECT_TRUE(beacon->isBeaconOn(keyOf(7, "K2")));
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 400, 80);
    const CardStyle card = delegate.cardForIndex(option, page->deviceIndex(1));
    ASSERT_FALSE(card.actions.empty());
    // The beacon is the last button of the card, and its On state is how the user sees which
    // controller is flashing.
    EXPECT_TRUE(card.actions.back().state & QStyle::State_On);
    delegate.runAction(CheckedDeviceItemDelegate::BeaconAction, page->deviceIndex(1));
    EXPECT_FALSE(beacon->isBeaconOn(keyOf(7, "K2")));
    // Switched on once more, because the action before had turned it off; leaving for page 2 must
    // then put it out.
    delegate.runAction(CheckedDeviceItemDelegate::BeaconAction, page->deviceIndex(0));
    helper.goToPage(2);
    EXPECT_FALSE(beacon->isBeaconOn(keyOf(7, "K1")));

    // One checked device at most; unchecking leaves none.
    QSignalSpy changed(page, &DiscoveredDeviceHelperPage::deviceChanged);
    CheckableDeviceModel& model = *page->deviceModel();
    model.setData(page->deviceIndex(0), Qt::Checked, Qt::CheckStateRole);
    // Checking the second device takes the tick off the first, as in a group of radio buttons,
    // though the cells are ordinary check boxes.
    model.setData(page->deviceIndex(1), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(page->discoveredController(), keyOf(7, "K2"));
    EXPECT_EQ(page->deviceIndex(0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    model.setData(page->deviceIndex(1), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_TRUE(page->discoveredController().isNull());
    ASSERT_FALSE(changed.isEmpty());
    // The last signal must carry a null key, so a listener learns that nothing is chosen any more
    // and does not keep K2.
    EXPECT_TRUE(changed.back().at(0).value<NodeKey>().isNull());
}

// ---- the address grammar of the find page ----

TEST(DirectAddressGrammar, AddressesAndHostNamesWithOptionalPorts)
{
    // The pattern has to cover the whole text by itself, since the test asks only for a match: the
    // cases with a space before or after would otherwise be accepted for the address inside them.
    const QRegularExpression pattern = Validators::hostWithPortRegularExpression();
    const struct
    {
        const char* text;
        bool accepted;
    } cases[] = {
        {"192.168.1.20", true},
        {"192.168.1.20:5000", true},
        {"ctrl.lan", true},
        {"ctrl.lan:80", true},
        {"127.0.0.1:65535", true},
        {"a-b.c-d.lan:1", true},
        {"controller", false}, // one label
        {"-bad.lan", false},
        {"bad-.lan", false},
        {"host.lan:", false},
        {"host.lan:port", false},
        {"ctrl..lan", false}, // an empty label
        {".ctrl.lan", false},
        {"ctrl.lan.", false},
        {"10.0.0.1:0", false},
        {"10.0.0.1:65536", false},
        {"10.0.0.1:99999", false},
        {"256.1.1.1", false}, // digits and dots only as an address
        {"1.2.3", false},
        {" 10.0.0.1", false},
        {"10.0.0.1 ", false},
        {"", false},
    };
    // The limits are tried from both sides: port 65535 passes, while 65536 and 0 do not. A text of
    // digits and dots must be a full address, so "1.2.3" is not taken for a host name.
    for (const auto& c : cases)
        EXPECT_EQ(pattern.match(QString::fromLatin1(c.text)).hasMatch(), c.accepted) << c.text;
}


// ---- preparing a controller: checklist, security, module ----

// A controller whose open tasks the test chooses: security uninitialised,
// outside this computer's subnet (reported on an interface without
// addresses), an older firmware.
class Preparation : public FakeUnit
{
protected:
    // Runs after the base constructor and replaces its handler. This fake answers requests of type
    // 10 that carry kind 3, the initialisation; ordinary logins and network settings get no answer
    // from it.
    Preparation()
    {
        fake.onFrame = [this](FakeController& peer, const QByteArray& frame) {
            const NetMessageView view(frame);
            if (view.type() == 10 && readAuthKind(view) == 3 && initialiseAnswer) {
                NetMessage result;
                buildRequestResult(result, 10, *initialiseAnswer);
                peer.send(result);
            }
        };
    }

    void discover(bool initialised, bool outside, bool oldFirmware, bool waitForSession = true)
    {
        discoverAs(unit, initialised, outside, oldFirmware, waitForSession);
    }
    // Reports a controller with the chosen open tasks. Called again for the same key it acts as a
    // newer report, which is how a test lets a task become done.
    void discoverAs(const NodeKey& key, bool initialised, bool outside, bool oldFirmware, bool waitForSession)
    {
        fake.greeting = authentication(0, SessionKey);
        DiscoveryInfo info;
        info.type = 7;
        info.sender = QHostAddress::LocalHost;
        info.port = fake.port();
        info.subnet = 8;
        // Index 2 is not among the interfaces the context lists, so the unit cannot be placed on a
        // network of this computer and its network task stays open.
        info.interfaceIndex = outside ? 2 : 1;
        info.initialised = initialised ? 1 : 0;
        info.firmwareVersion = oldFirmware ? std::array<std::uint8_t, 4>{1, 0, 0, 0} : std::array<std::uint8_t, 4>{2, 1, 1, 0};
        // Moves the clock a little, so no two reports carry the same time.
        ++now;
        nodes->nodeDiscovered(key, info);
        // A test that needs just the table's entry passes false and goes on without a session. The
        // assertion ends this helper alone.
        if (waitForSession) {
            ASSERT_TRUE(waitUntil([&] { return nodes->isConnected(key); }));
        }
    }

    // The host has one page of its own, and the module adds its pages to the same helper. The
    // controller is set before the module starts, because the start decides from its open tasks
    // which page to show.
    void openModule()
    {
        helper = std::make_unique<HelperWidget>(&window);
        helper->addPage(0, new HelperPage(*helper));
        module = new PrepareControllerHelperModule(*helper, *nodes);
        module->setChecklistButtonMask(HelperNavigation::Back | HelperNavigation::Cancel);
        helper->show();
        helper->showFirstPage();
        module->setNodeKey(unit);
        module->start();
    }

    HelperPage* current() const { return helper->getCurrentPage(); }
    // Looks up a page by the module's own key. The key must be one the module has, since the
    // optional id is used without a check.
    HelperPage* modulePage(unsigned key) const { return helper->page(*module->pageId(key)); }

    // Zero accepts the initialisation, another number refuses it, and an empty value leaves it
    // unanswered.
    std::optional<std::uint32_t> initialiseAnswer = 0;
    std::unique_ptr<HelperWidget> helper;
    PrepareControllerHelperModule* module = nullptr;
};

TEST_F(Preparation, TheChecklistShowsTheOpenTasksAndOnlyTheNextIsPressable)
{
    // The tasks are bits: 1 for security, 2 for the network, 4 for the firmware. Both open gives 1
    // + 2 = 3. The next task is the lowest open bit, so with 7 shown it is 1 that can be pressed.
    const struct
    {
        bool initialised, outside, oldFirmware;
        std::uint32_t shown;
        std::uint32_t next;
        const char* firstText;
    } cases[] = {
        {true, false, true, 4, 4, "The firmware needs updating."},
        {false, true, false, 3, 1, "The security needs initialising."},
        {false, true, true, 7, 1, "The security needs initialising."},
        {true, true, false, 2, 2, "The network settings need configuring."},
    };
    int serial = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // A new serial for each case, so that nothing the table learned about the controller
        // before leaks into the next one.
        const NodeKey key = keyOf(7, QStringLiteral("C%1").arg(++serial));
        discoverAs(key, c.initialised, c.outside, c.oldFirmware, false);
        NodeEditor editor(*nodes);
        NodeConfigurationChecklist checklist(editor);
        HelperWidget host(&window);
        auto* page = new ConfigureNodeChecklistPage(host, checklist, editor);
        host.addPage(1, page);
        host.show();
        host.goToPage(1);
        // Set after the page is on screen, so the buttons must follow a change of controller and
        // not just the state at opening.
        editor.setNodeKey(key);
        QSignalSpy activated(page, &ConfigureNodeChecklistPage::activated);
        bool firstSeen = false;
        for (std::uint32_t task : {1u, 2u, 4u}) {
            CardButton* button = page->taskButton(task);
            EXPECT_EQ(button->isVisibleTo(page), bool(c.shown & task)) << task;
            if (!(c.shown & task))
                continue;
            // The tasks are visited in the order 1, 2, 4, so the first visible button is the next
            // task, and its text is the one the table gives.
            if (!firstSeen) {
                EXPECT_EQ(button->text(), QString::fromLatin1(c.firstText));
                firstSeen = true;
            }
            // Equal cache keys mean that it is the same icon, without comparing pixels.
            EXPECT_EQ(button->icon().cacheKey(), page->openIcon().cacheKey());
            button->click();
            // Each open task is clicked, but only the next one may send the signal. The spy is
            // emptied after each click, so the count is 0 or 1.
            EXPECT_EQ(activated.count(), task == c.next ? 1 : 0) << task;
            activated.clear();
        }
        EXPECT_FALSE(page->isComplete());
        EXPECT_FALSE(page->offlineLabel()->isVisibleTo(page));
        if (c.shown == 4) {
            EXPECT_EQ(page->taskButton(4)->card.subtitle,
                      editor.displayName() + QStringLiteral(" is not running the same firmware version as Kivorra."));
        }
        editor.setNodeKey({});
    }
}

TEST_F(Preparation, AControllerThatIsNotOnThisNetworkIsShownOfflineAndNoTaskRuns)
{
    // Never discovered on this computer's network.
    const NodeKey away = keyOf(7, QStringLiteral("AWAY1"));
    NodeEditor editor(*nodes);
    NodeConfigurationChecklist checklist(editor);
    HelperWidget host(&window);
    auto* page = new ConfigureNodeChecklistPage(host, checklist, editor);
    host.addPage(1, page);
    host.show();
    host.goToPage(1);
    EXPECT_FALSE(page->offlineLabel()->isVisibleTo(page)); // no controller yet
    // The page tells no controller from one that cannot be reached: the offline line appears only
    // now that a key is set.
    editor.setNodeKey(away);
    ASSERT_TRUE(page->offlineLabel()->isVisibleTo(page));
    EXPECT_EQ(page->offlineLabel()->text(), editor.displayName() + QStringLiteral(" is offline."));
    QSignalSpy activated(page, &ConfigureNodeChecklistPage::activated);
    for (std::uint32_t task : {1u, 2u, 4u}) {
        CardButton* button = page->taskButton(task);
        // The arrow tells the user that a button leads somewhere, so it must be gone while no task
        // can be started.
        EXPECT_FALSE(button->card.flags & CardStyle::HasDisclosureArrow) << task;
        if (button->isVisibleTo(page))
            button->click();
    }
    EXPECT_EQ(activated.count(), 0);
}

// Goes through the whole security task: from the checklist to the page, the accepted request, the
// wait, and back once the controller itself reports the change.
TEST_F(Preparation, TheSecurityPageOpensWithoutALoginAndTheTaskIsTickedOnceTheControllerIsInitialised)
{
    discover(false, false, false);
    openModule();
    ConfigureNodeChecklistPage* checklist = module->checklistPage();
    EXPECT_EQ(current(), checklist);
    // Module pages take ids counting down from -1; the host keeps its own.
    std::set<HelperPageId> ids;
    // Eight keys must give eight different ids, and none may be 0, the id of the host's own page;
    // a clash would open the wrong page.
    for (unsigned key = 0; key <= 7; ++key) {
        const auto id = module->pageId(key);
        ASSERT_TRUE(id);
        EXPECT_GE(*id, HelperPageId(-8));
        ids.insert(*id);
    }
    EXPECT_EQ(ids.size(), 8u);
    EXPECT_FALSE(ids.count(0));
    EXPECT_FALSE(nodes->isAuthenticated(unit)); // never logged in
    EXPECT_EQ(current(), checklist);
    checklist->taskButton(1)->click();
    SecurityInitialisationPage* security = module->securityPage();
    ASSERT_EQ(current(), security);
    EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Commit"));
    EXPECT_TRUE(security->securitySwitch()->isChecked()); // on by default
    EXPECT_FALSE(helper->finishButton()->isEnabled());
    type(security->usernameEdit()->nameEdit(), QStringLiteral("admin"));
    type(security->passwordEdit()->passwordEdit()->lineEdit(), QStringLiteral("s3cret!"));
    type(security->passwordEdit()->confirmationEdit()->lineEdit(), QStringLiteral("s3cret!"));
    ASSERT_TRUE(helper->finishButton()->isEnabled());
    helper->finishButton()->click();
    // The accepted answer leads to the wait page, not to the checklist: the controller has taken
    // the request but has not reported itself initialised yet.
    ASSERT_TRUE(waitUntil([&] { return current() == modulePage(PrepareControllerHelperModule::SecurityWaitPage); }));
    const auto sent = fake.ofType(10);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(readAuthKind(NetMessageView(sent[0])), 3);
    EXPECT_TRUE(sent[0].contains("admin"));
    EXPECT_FALSE(sent[0].contains("s3cret!")); // only the digest travels
    // The account just created is also the one to log in with, so the table remembers it when the
    // controller accepts.
    EXPECT_TRUE(nodes->hasRememberedLogin(unit));
    // The controller reports itself initialised: back to the checklist.
    discover(true, false, false);
    // The wait page looks at what discovery reports, so a new report for the same unit ends it
    // without another answer from the fake.
    ASSERT_TRUE(waitUntil([&] { return current() == checklist; }));
    EXPECT_EQ(checklist->taskButton(1)->text(), QStringLiteral("The security has been initialised."));
    EXPECT_EQ(checklist->taskButton(1)->icon().cacheKey(), checklist->doneIcon().cacheKey());
    EXPECT_TRUE(checklist->taskButton(1)->card.subtitle.isEmpty());
    EXPECT_TRUE(module->isReady());
}

TEST_F(Preparation, TheFirmwareTaskAsksForALoginFirstAndCancelReturnsToTheChecklist)
{
    // The one open task is the firmware, and the test does not wait for a session, since no frame
    // is looked at.
    discover(true, false, true, false);
    openModule();
    ConfigureNodeChecklistPage* checklist = module->checklistPage();
    ASSERT_EQ(current(), checklist);
    checklist->taskButton(1)->click(); // not a task of this controller
    EXPECT_EQ(current(), checklist);
    checklist->taskButton(4)->click();
    // The greeting grants no group, so the firmware cannot be sent yet and the login page is put
    // in between. The security task, in contrast, opens without one.
    ASSERT_EQ(current(), module->loginPage());
    EXPECT_EQ(module->loginPage()->header()->subtitleLabel()->text(),
              QStringLiteral("You must log in to reload the firmware."));
    // Cancel on a module page returns to the checklist; the host stays.
    helper->cancelButton()->click();
    EXPECT_EQ(current(), checklist);
    EXPECT_TRUE(helper->isVisible());
}

// Leaving a controller without security takes two presses. The first one shows a warning and sends
// nothing, the second one sends the request with an empty account.
TEST_F(Preparation, WithoutSecurityTheFirstCommitWarnsAndTheSecondSendsNoAccount)
{
    discover(false, false, false);
    openModule();
    module->checklistPage()->taskButton(1)->click();
    SecurityInitialisationPage* security = module->securityPage();
    ASSERT_EQ(current(), security);
    type(security->usernameEdit()->nameEdit(), QStringLiteral("admin"));
    // A real click on the switch, so the page reacts as to a user: it forgets the name and can be
    // completed without an account.
    QTest::mouseClick(security->securitySwitch(), Qt::LeftButton);
    EXPECT_FALSE(security->isSecurityOn());
    EXPECT_TRUE(security->usernameEdit()->nameEdit()->text().isEmpty()); // forgotten
    ASSERT_TRUE(helper->finishButton()->isEnabled());
    helper->finishButton()->click();
    EXPECT_TRUE(security->messageLabel()->isVisibleTo(security));
    EXPECT_TRUE(security->messageLabel()->text().contains(QStringLiteral("Press Commit again")));
    QTest::qWait(50);
    EXPECT_TRUE(fake.ofType(10).empty());
    // The same button again, with the warning showing: this time the request goes out.
    helper->finishButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !fake.ofType(10).empty(); }));
    const QByteArray sent = fake.ofType(10).front();
    EXPECT_EQ(readAuthKind(NetMessageView(sent)), 3);
    // An empty name and 32 zero bytes where the digest goes.
    EXPECT_TRUE(sent.contains(QByteArray(32, '\0')));
    // No account was created, so there is no login to remember.
    EXPECT_FALSE(nodes->hasRememberedLogin(unit));
}

TEST_F(Preparation, ARefusedOrUnansweredInitialisationKeepsThePage)
{
    discover(false, false, false);
    openModule();
    module->checklistPage()->taskButton(1)->click();
    SecurityInitialisationPage* security = module->securityPage();
    // A refusal is reported with the controller's own number, 5 here; a missing answer is reported
    // as 1.
    const struct
    {
        std::optional<std::uint32_t> answer;
        int result;
    } cases[] = {{5u, 5}, {std::nullopt, 1}};
    // Counts the frames of type 10 that carry kind 3, so a login, which has the same type, would
    // not be mistaken for an initialisation.
    const auto initialisations = [&] {
        std::size_t count = 0;
        for (const QByteArray& frame : fake.ofType(10))
            count += readAuthKind(NetMessageView(frame)) == 3;
        return count;
    };
    std::size_t sent = 0;
    for (const auto& c : cases) {
        initialiseAnswer = c.answer;
        // The fields are filled again for each case: the page is kept after a failure and the same
        // helper types over whatever is in them.
        type(security->usernameEdit()->nameEdit(), QStringLiteral("admin"));
        type(security->passwordEdit()->passwordEdit()->lineEdit(), QStringLiteral("s3cret!"));
        type(security->passwordEdit()->confirmationEdit()->lineEdit(), QStringLiteral("s3cret!"));
        helper->finishButton()->click();
        ASSERT_TRUE(waitUntil([&] { return security->isCommitting(); }));
        ++sent;
        if (!c.answer) {
            // The frame must have arrived before the waits are expired, so that it is the answer
            // to this request that runs out.
            ASSERT_TRUE(waitUntil([&] { return initialisations() == sent; }));
            waits.expireAll();
        }
        ASSERT_TRUE(waitUntil([&] { return !security->isCommitting(); }));
        EXPECT_EQ(current(), security);
        EXPECT_EQ(security->lastResult(), c.result);
        EXPECT_TRUE(security->messageLabel()->text().contains(QStringLiteral("did not accept")));
        // An account the controller did not take must not be remembered, or later logins would be
        // tried with it.
        EXPECT_FALSE(nodes->hasRememberedLogin(unit));
    }
}

TEST_F(Preparation, AControllerWithNothingOpenPassesTheChecklistBy)
{
    discover(true, false, false);
    openModule();
    EXPECT_TRUE(module->isReady());
    EXPECT_EQ(current(), modulePage(PrepareControllerHelperModule::ChecklistPage));
    // Activating the checklist with no task does nothing.
    module->continueChecklist();
    // There is no next task to continue with, so the call must leave the checklist showing and the
    // module ready, not open some page.
    EXPECT_EQ(current(), modulePage(PrepareControllerHelperModule::ChecklistPage));
    EXPECT_TRUE(module->isReady());
}

TEST(PrepareControllerTexts, EachFirmwareResultHasItsFailureText)
{
    const struct
    {
        int result;
        const char* text;
    } cases[] = {{1, "The upload timed out. "},
                 {2, "The connection failed. "},
                 {3, "There was a remote error. "},
                 {4, ""},
                 {6, ""},
                 {7, ""},
                 {9, ""}};
    // Built without a context and without a single node: the texts depend on the result, and the
    // watcher is there because the function takes one.
    NodeController nodes;
    NodeWatcher watcher(nodes);
    // Results 4, 6, 7 and the unlisted 9 have no heading, so their text is the cause alone.
    for (const auto& c : cases) {
        // The heading, then the cause in words.
        EXPECT_EQ(PrepareControllerHelperModule::firmwareFailureText(c.result, watcher),
                  QString::fromLatin1(c.text) + NodeEntry::transferResultText(c.result))
            << c.result;
    }
    // The reload page explained a missing or damaged file already.
    EXPECT_TRUE(PrepareControllerHelperModule::firmwareFailureText(5, watcher).isEmpty());
}

} // namespace DevicePagesTestFile
