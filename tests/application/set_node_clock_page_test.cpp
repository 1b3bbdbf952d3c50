// The set-clock step over the application's node table and a controller
// played on 127.0.0.1 that reports its clock and zone in its status and
// answers SET_CLOCK. The computer's "now" is passed in, so the page is seen
// from a computer at UTC+1 and at UTC+0 without touching the process's zone.

#include "application/activated_project.h"
#include "controller_messages/controller_status.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"
#include "controller_messages/set_clock_message.h"
#include "controller_messages/transfer_messages.h"
#include "helpers/helper_widget.h"
#include "helpers/set_node_clock_page.h"
#include "helpers/upload_project/incorrect_clock_page.h"
#include "node_network/discovery_info.h"
#include "node_network/fake_controller.h"
#include "node_network/loopback_controller_info.h"
#include "node_network/node_controller.h"
#include "node_network/node_watcher.h"
#include "scheduling/scoped_default_locale.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QNetworkInterface>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QTimeZone>
#include <QTimer>

#include <optional>

#include <gtest/gtest.h>

namespace SetNodeClockPageTestFile {

// The controller's clock as last reported: 2021-06-01 08:30:00 UTC.
constexpr std::uint64_t ControllerClock = 1622536200;
const QDate Today(2026, 5, 1);
const QTime TenOClock(10, 0, 0);

class SetNodeClockPageTest : public AppTest::ActivatedProject
{
protected:
    // Helpers cover the main window, so it is shown for a page to be seen.
    bool showsWindow() const override { return true; }

    void SetUp() override
    {
        fixture.handOverAnswerWaits();
        ActivatedProject::SetUp();
        if (HasFatalFailure())
            return;
        watcher = std::make_unique<NodeWatcher>(engine->services().nodeController());
        fake.onFrame = [this](FakeController& peer, const QByteArray& frame) {
            if (NetMessageView(frame).type() != std::uint16_t(MessageType::SET_CLOCK) || !clockStatus)
                return;
            answerClock(peer, *clockStatus);
        };
    }

    // The unit answers discovery, opens a logged-in session and reports its
    // clock with `offsetMinutes` as its zone.
    void discoverUnit(int offsetMinutes, bool loggedIn = true)
    {
        NetMessage greeting;
        buildAuthentication(greeting, SecurityGroups::fromInt(loggedIn ? 0x7 : 0), 0x55);
        fake.greeting = greeting.toByteArray();
        DiscoveryInfo info = NodeNetworkTest::loopbackControllerInfo(fake.port());
        engine->services().nodeController().nodeDiscovered(unit, info);
        ASSERT_TRUE(waitUntil([&] { return fake.connected() && engine->services().nodeController().isConnected(unit); }));
        ControllerStatus status;
        status.users = {{"operator", 7}};
        status.clockSeconds = ControllerClock;
        status.utcOffsetMinutes = std::int16_t(offsetMinutes);
        NetMessage message;
        buildStatus(message, status);
        fake.send(message);
        watcher->setNodeKey(unit);
        ASSERT_TRUE(waitUntil([&] {
            return watcher->cachedStatus().clockSeconds == ControllerClock
                   && watcher->cachedStatus().utcOffsetMinutes == offsetMinutes;
        }));
    }

    static void answerClock(FakeController& peer, std::uint32_t status)
    {
        NetMessage answer;
        buildRequestResult(answer, std::uint32_t(MessageType::SET_CLOCK), status);
        peer.send(answer);
    }

    // Asks the page to leave: the time goes out, the page waits for the
    // answer without blocking; true when the controller took it.
    static bool sendAndAwait(SetNodeClockPage& page, HelperLeaveReason reason)
    {
        EXPECT_FALSE(page.canLeave(reason));
        EXPECT_TRUE(page.isCommitting());
        EXPECT_TRUE(waitUntil([&] { return !page.isCommitting(); }));
        return page.isCommitted();
    }

    // The page on a helper, seen from a computer `computerOffset` seconds
    // ahead of UTC at ten o'clock.
    SetNodeClockPage& makePage(int computerOffset)
    {
        now = QDateTime(Today, TenOClock, QTimeZone(computerOffset));
        helper = std::make_unique<HelperWidget>();
        auto* page = new SetNodeClockPage(*helper, watcher.get(), [this] { return now; });
        page->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
        helper->addPage(0, page);
        helper->showFirstPage();
        page->retranslate();
        page->refresh();
        return *page;
    }

    FakeController fake;
    std::unique_ptr<NodeWatcher> watcher;
    std::unique_ptr<HelperWidget> helper;
    QDateTime now;
    // The controller's answer to SET_CLOCK; none: it stays silent.
    std::optional<std::uint32_t> clockStatus = 0;
    const NodeKey unit{NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("K1234")};
};

TEST_F(SetNodeClockPageTest, TheEquivalenceLineShowsOnlyWhenTheZonesDiffer)
{
    struct Case
    {
        const char* what;
        int controllerMinutes;
        int computerSeconds;
        bool equivalence;
        const char* zone;
    };
    const Case cases[] = {
        {"both at UTC+1", 60, 3600, false, "(GMT+1)"},
        {"controller +1, computer UTC+0", 60, 0, true, "(GMT+1)"},
        {"controller -5:30, computer UTC+0", -330, 0, true, "(GMT-5.5)"},
        {"both at UTC", 0, 0, false, "(GMT)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        discoverUnit(c.controllerMinutes);
        SetNodeClockPage& page = makePage(c.computerSeconds);
        EXPECT_EQ(page.equivalenceBlock()->isHidden(), !c.equivalence);
        if (c.equivalence) {
            EXPECT_EQ(page.equivalenceLabel()->text(),
                      QStringLiteral("(This is equivalent to %1 %2 in your current time zone)")
                          .arg(NodeWatcher::dateText(Today), NodeWatcher::timeText(TenOClock)));
        }
        // Expected: the computer's UTC time in the controller's zone.
        const QDateTime expected = now.toUTC().addSecs(qint64(c.controllerMinutes) * 60);
        EXPECT_EQ(page.expectedValue()->text(), NodeWatcher::dateText(expected.date()) + QLatin1Char(' ')
                                                    + NodeWatcher::timeText(expected.time()) + QLatin1Char(' ')
                                                    + QLatin1String(c.zone));
        EXPECT_TRUE(page.currentValue()->text().endsWith(QLatin1String(c.zone)));
        EXPECT_TRUE(page.currentValue()->text().startsWith(NodeWatcher::dateText(QDate(2021, 6, 1))));
    }
}

// The controller's clock is written as the program's one locale writes
// dates and times (the formats of the language chosen at start), never as
// the machine's system locale does: under each locale set here the current
// time and the manual date read the locale's way, the year whole.
TEST_F(SetNodeClockPageTest, TheControllersClockReadsInTheProgramsLocale)
{
    struct Case
    {
        const char* locale;
        const char* current; // the controller's 08:30 UTC at +60
        const char* manualDate;
    };
    const Case cases[] = {
        {"en_GB", "01/06/2021 09:30:00 (GMT+1)", "01/06/2021"},
        {"en_US", "6/1/2021 9:30:00 AM (GMT+1)", "6/1/2021"},
        {"de_DE", "01.06.2021 09:30:00 (GMT+1)", "01.06.2021"},
        {"fr_FR", "01/06/2021 09:30:00 (GMT+1)", "01/06/2021"},
    };
    discoverUnit(60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const ScopedDefaultLocale formats{QLocale(QString::fromLatin1(c.locale))};
        SetNodeClockPage& page = makePage(3600);
        // The controller's clock runs on from its report: its seconds are
        // read as the report's.
        const QString current = page.currentValue()->text().replace(QRegularExpression(QStringLiteral(":30:\\d\\d")),
                                                                    QStringLiteral(":30:00"));
        EXPECT_EQ(current.toStdString(), c.current);
        page.manualButton()->click();
        EXPECT_EQ(page.dateEdit()->text().toStdString(), c.manualDate);
        helper.reset();
    }
}

TEST_F(SetNodeClockPageTest, ManualStartsFromTheControllersTimeAndCommitsItAsTyped)
{
    discoverUnit(60);
    SetNodeClockPage& page = makePage(0);
    EXPECT_TRUE(page.automaticButton()->isChecked());
    EXPECT_FALSE(page.timeEdit()->isVisibleTo(&page));
    page.manualButton()->click();
    ASSERT_TRUE(page.timeEdit()->isVisibleTo(&page));
    EXPECT_TRUE(page.dateEdit()->isVisibleTo(&page));
    // The controller's own wall clock (08:30 UTC at +60), not the computer's.
    EXPECT_EQ(page.dateEdit()->date(), QDate(2021, 6, 1));
    EXPECT_LE(std::abs(page.timeEdit()->time().secsTo(QTime(9, 30, 0))), 5);

    page.dateEdit()->setDate(QDate(2026, 5, 1));
    page.timeEdit()->setTime(QTime(11, 15, 0));
    EXPECT_TRUE(sendAndAwait(page, HelperLeaveReason::Finish));
    EXPECT_EQ(helper->result(), QDialog::Accepted);
    const auto sent = fake.ofType(std::uint16_t(MessageType::SET_CLOCK));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(readSetClock(NetMessageView(sent[0])).toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
              QStringLiteral("2026-05-01 11:15:00"));

    // Shown again, the page starts from the automatic choice.
    page.onActivated();
    EXPECT_TRUE(page.automaticButton()->isChecked());
    EXPECT_FALSE(page.timeEdit()->isVisibleTo(&page));
}

TEST_F(SetNodeClockPageTest, AutomaticSendsTheComputersTimeInTheControllersZoneAndARefusalKeepsThePage)
{
    discoverUnit(60);
    SetNodeClockPage& page = makePage(3600);
    // Back and Cancel send nothing; Home is refused.
    EXPECT_TRUE(page.canLeave(HelperLeaveReason::Cancel));
    EXPECT_TRUE(page.canLeave(HelperLeaveReason::Back));
    EXPECT_FALSE(page.canLeave(HelperLeaveReason::Home));
    EXPECT_TRUE(fake.ofType(std::uint16_t(MessageType::SET_CLOCK)).empty());

    // 10:00 at UTC+1 is 09:00 UTC, 10:00 on a controller at +60.
    EXPECT_TRUE(sendAndAwait(page, HelperLeaveReason::Forward));
    auto sent = fake.ofType(std::uint16_t(MessageType::SET_CLOCK));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(readSetClock(NetMessageView(sent[0])).toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
              QStringLiteral("2026-05-01 10:00:00"));

    // Shown again and refused this time: the page stays.
    page.onActivated();
    clockStatus = 3;
    EXPECT_FALSE(sendAndAwait(page, HelperLeaveReason::Forward));
    EXPECT_EQ(fake.ofType(std::uint16_t(MessageType::SET_CLOCK)).size(), 2u);
    // The refusal is said on the page, with the controller's answer.
    ASSERT_TRUE(waitUntil([&] { return !page.errorLabel()->isHidden(); }));
    EXPECT_EQ(
        page.errorLabel()->text(),
        QStringLiteral("%1 did not accept the time (answer 3); its clock is unchanged.").arg(watcher->displayName()));
    // Shown again, the refusal of before is gone.
    page.onActivated();
    EXPECT_TRUE(page.errorLabel()->isHidden());
}

TEST_F(SetNodeClockPageTest, TheWrongClockQuestionReportsUploadingAnyway)
{
    discoverUnit(60);
    HelperWidget host;
    auto* page = new IncorrectClockPage(host, watcher.get());
    page->setButtonMask(HelperNavigation::Cancel);
    host.addPage(0, page);
    host.showFirstPage();
    page->retranslate();
    const QVariant setClock = QVariant::fromValue(IncorrectClockAction::SetClock);
    const QVariant anyway = QVariant::fromValue(IncorrectClockAction::UploadAnyway);
    ASSERT_NE(page->itemWidget(anyway), nullptr);
    EXPECT_EQ(page->itemWidget(anyway)->text(), QStringLiteral("Upload the project anyway"));
    EXPECT_EQ(page->itemWidget(setClock)->text(), QStringLiteral("Set the clock"));

    QSignalSpy chosen(page, &HelperMenuPage::activated);
    page->itemWidget(anyway)->click();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(incorrectClockAction(chosen.at(0).at(0)), IncorrectClockAction::UploadAnyway);
    page->itemWidget(setClock)->click();
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(incorrectClockAction(chosen.at(1).at(0)), IncorrectClockAction::SetClock);
    // Anything but the enumeration counts as setting the clock.
    for (const QVariant& odd : {QVariant(1), QVariant(QStringLiteral("1")), QVariant()})
        EXPECT_EQ(incorrectClockAction(odd), IncorrectClockAction::SetClock);

    // The controller's time is refreshed only while the question is shown.
    EXPECT_FALSE(page->refreshTimer()->isActive());
    host.show();
    ASSERT_TRUE(waitUntil([&] { return page->isVisible(); }));
    EXPECT_TRUE(page->refreshTimer()->isActive());
    host.hide();
    EXPECT_FALSE(page->refreshTimer()->isActive());
}

TEST_F(SetNodeClockPageTest, AControllerNotLoggedInIsNotSetAndThePageStays)
{
    discoverUnit(60, false);
    SetNodeClockPage& page = makePage(3600);
    EXPECT_FALSE(sendAndAwait(page, HelperLeaveReason::Finish));
    QTest::qWait(20);
    EXPECT_TRUE(fake.ofType(std::uint16_t(MessageType::SET_CLOCK)).empty());
}

// Commit through the helper's button: the click returns at once with the
// page busy (an event queued before it has not run yet), and the helper goes
// on when the controller took the time; a refusal or the controller's
// silence until the time-out keeps the page, with no message of its own.
TEST_F(SetNodeClockPageTest, CommitReturnsAtOnceAndTheHelperGoesOnWhenTheControllerAnswers)
{
    discoverUnit(60);
    const struct
    {
        const char* what;
        std::optional<std::uint32_t> answer;
        bool finished;
    } cases[] = {
        {"taken", 0u, true},
        {"refused", 3u, false},
        {"no answer", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clockStatus = c.answer;
        fake.received.clear();
        SetNodeClockPage& page = makePage(3600);
        helper->show();
        ASSERT_TRUE(waitUntil([&] { return page.isVisible(); }));
        ASSERT_TRUE(helper->finishButton()->isEnabled());
        bool queuedRan = false;
        QTimer::singleShot(0, helper.get(), [&] { queuedRan = true; });
        QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
        EXPECT_FALSE(queuedRan);
        EXPECT_TRUE(page.isCommitting());
        EXPECT_FALSE(helper->finishButton()->isEnabled());
        EXPECT_TRUE(helper->isVisible());
        if (!c.answer) {
            ASSERT_TRUE(waitUntil([&] { return fake.ofType(std::uint16_t(MessageType::SET_CLOCK)).size() == 1; }));
            EXPECT_TRUE(page.isCommitting());
            fixture.answerWaits.expireAll();
        }
        ASSERT_TRUE(waitUntil([&] { return !page.isCommitting(); }));
        EXPECT_TRUE(queuedRan);
        EXPECT_EQ(fake.ofType(std::uint16_t(MessageType::SET_CLOCK)).size(), 1u);
        EXPECT_EQ(!helper->isVisible(), c.finished);
        EXPECT_EQ(helper->result() == QDialog::Accepted, c.finished);
        if (!c.finished) {
            EXPECT_EQ(helper->getCurrentPage(), &page);
            EXPECT_TRUE(helper->finishButton()->isEnabled());
        }
        helper.reset();
    }
}

// The helper closed (and destroyed) while its time is on the way: the
// controller's answer arriving afterwards reaches nothing.
TEST_F(SetNodeClockPageTest, AHelperGoneBeforeTheAnswerHearsNothing)
{
    discoverUnit(60);
    clockStatus.reset();
    makePage(3600);
    helper->show();
    ASSERT_TRUE(waitUntil([&] { return helper->isVisible(); }));
    QTimer::singleShot(0, [this] { helper.reset(); });
    QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !helper; }));
    ASSERT_TRUE(waitUntil([&] { return fake.ofType(std::uint16_t(MessageType::SET_CLOCK)).size() == 1; }));
    answerClock(fake, 0);
    QTest::qWait(50);
    // The node table is ready for the next request.
    QObject caller;
    std::optional<bool> taken;
    clockStatus = 0;
    engine->services().nodeController().setClockAsync(unit, now, &caller, [&](bool result) { taken = result; });
    ASSERT_TRUE(waitUntil([&] { return taken.has_value(); }));
    EXPECT_TRUE(*taken);
}

} // namespace SetNodeClockPageTestFile
