// The landing page of the running program, before any project is open: the
// engine's release notifier fed by a feed server on this computer fills the
// release card, and a click on the notifications card opens the inbox,
// whose rows open their notices.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/guidance/announcement_database.h"
#include "appengine/guidance/online_notification_monitor.h"
#include "appengine/guidance/release_message_announcement.h"
#include "application/engine_fixture.h"
#include "application/modal_helper_run.h"
#include "fixture_library/fake_fixture_service.h"
#include "fixture_library/fixture_library.h"
#include "helpers/announcements/announcement_helper.h"
#include "helpers/announcements/announcement_inbox_page.h"
#include "helpers/announcements/release_message_page.h"
#include "helpers/landing/announcements_card_button.h"
#include "helpers/landing/landing_widget.h"
#include "helpers/landing/software_release_card_button.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

namespace LandingInProgramTestFile {

// The only place marker is %1, in the message title; the test fills it with arg(), so no other
// percent sign followed by a digit may be added to this text.
const QByteArray feed = "{\"releases\":[{\"version\":\"2.2.0\",\"notes\":\"<p>New</p>\",\"platforms\":[{\"os\":\"linux\","
                        "\"downloadpage\":\"https://example.com/2.2.0\"}]}],\"messages\":[{\"title\":\"Feed message %1\","
                        "\"subtitle\":\"From the feed\",\"content\":\"<p>Hello</p>\",\"version\":\"RELEASE\"}]}";

// The main window laid out and shown on its landing page, as the program
// starts without a project.
void showLanding(VeskoGui& gui, LandingWidget*& landing)
{
    // Gtest's ASSERT macros need a function returning void, so the page goes back through the
    // reference, and callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop when a check here
    // fails.
    gui.createLayout();
    gui.resize(1100, 760);
    // isVisible() is true for a child only while its window is shown too, so the visibility checks
    // in the tests depend on this call.
    gui.show();
    ASSERT_EQ(gui.currentPage(), VeskoGui::LandingPageIndex);
    landing = gui.findChild<LandingWidget*>(QStringLiteral("landingWidget"));
    ASSERT_NE(landing, nullptr);
}

TEST(LandingInProgram, TheReleaseCardIsFedByTheFeedAndTheNotificationsCardOpensTheInbox)
{
    // Declared before the fixture, so it is destroyed after it: the engine never outlives the
    // server it fetches from.
    FakeFixtureService server;
    // A message no earlier run has seen.
    const QString tag = QUuid::createUuid().toString(QUuid::Id128);
    // Id128 gives 32 hex digits without braces or dashes, so the tag goes into the JSON without
    // any escaping.
    server.answer("/kivorra_notifications.json", 200, QString::fromLatin1(feed).arg(tag).toUtf8());
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    VeskoGui& gui = engine.gui();
    LandingWidget* landing = nullptr;
    ASSERT_NO_FATAL_FAILURE(showLanding(gui, landing));
    SoftwareReleaseCardButton* release = landing->releaseCard();
    AnnouncementsCardButton* notifications = landing->announcementsCard();
    ASSERT_NE(release, nullptr);
    ASSERT_NE(notifications, nullptr);
    EXPECT_FALSE(release->isVisible()) << "nothing offered before the feed";

    OnlineNotificationMonitor& monitor = engine.onlineNotificationMonitor();
    // The spy has to exist before the fetch starts, and wait() runs the event loop until the
    // signal comes or ten seconds have passed.
    QSignalSpy finished(&monitor, &OnlineNotificationMonitor::fetchFinished);
    monitor.fetch(QUrl(server.baseUrl() + "/kivorra_notifications.json"));
    ASSERT_TRUE(finished.wait(10000));
    // Exactly one request also shows that the engine's start sent none of its own to this server.
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(release->isVisible());
    EXPECT_EQ(release->currentCard().title, "A new release of Kivorra is available");
    EXPECT_EQ(release->currentCard().subtitle, "2.2.0");
    EXPECT_TRUE(notifications->isVisible());
    // The release menu entry is the notifier's.
    EXPECT_TRUE(gui.mainMenu()->actions().contains(monitor.action()));

    const QString title = QStringLiteral("Feed message ") + tag;
    AnnouncementDatabase& store = engine.announcementDatabase();
    // The first callback makes the click that opens the helper, the second works on the open
    // helper. A failed ASSERT inside the second leaves only that callback.
    AppTest::runModalHelperFrom<AnnouncementHelper>(
        [&] { QTest::mouseClick(notifications, Qt::LeftButton); },
        [&](AnnouncementHelper& helper) {
            EXPECT_EQ(helper.title(), "Notifications");
            AnnouncementInboxPage* inbox = helper.inboxPage();
            ASSERT_EQ(helper.getCurrentPage(), inbox);
            QSortFilterProxyModel* rows = inbox->proxy();
            // The row is searched by its unique title because the inbox may hold other notices, in
            // any order. Without a match row stays -1 and the check after the loop stops the
            // callback.
            int row = -1;
            for (int r = 0; r < rows->rowCount(); ++r)
                if (rows->index(r, 0).data().toString() == title)
                    row = r;
            ASSERT_GE(row, 0);
            // The key is copied out before the click, so the read state can be looked up
            // afterwards without relying on the row still being in the same place.
            const auto key = rows->index(row, 0).data(257).value<Announcement::Key>();
            // Checked before the click, so that the same check at the end proves that opening the
            // notice marked it read.
            EXPECT_FALSE(store.isRead(key));
            QListView* list = inbox->view();
            // Lets pending layout work finish first, as the row's rectangle is taken from the
            // list's current geometry.
            QCoreApplication::processEvents();
            const QRect place = list->visualRect(rows->index(row, 0));
            ASSERT_TRUE(place.isValid());
            // visualRect() answers in viewport coordinates, so the click goes to the viewport and
            // not to the list itself.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
            // The cast gives null for any other kind of page, so the next check also proves that
            // the helper left the inbox.
            auto* page = qobject_cast<ReleaseMessagePage*>(helper.getCurrentPage());
            ASSERT_NE(page, nullptr);
            ASSERT_NE(page->announcement(), nullptr);
            EXPECT_EQ(page->announcement()->title(), title);
            EXPECT_TRUE(store.isRead(key));
        });
}

// The start's notice stands on the landing page, in its centred column,
// until there is none.
TEST(LandingInProgram, TheStartsNoticeStandsOnThePageWhileThereIsOne)
{
    AppTest::EngineFixture fixture;
    VeskoGui& gui = fixture.make().gui();
    LandingWidget* landing = nullptr;
    ASSERT_NO_FATAL_FAILURE(showLanding(gui, landing));
    QLabel* notice = landing->noticeLabel();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isVisible());
    const QString text = QStringLiteral("The program has no texts in the language \u201cde-DE\u201d: its texts are in "
                                        "English (United Kingdom), its formats those of German (Germany).");
    gui.setLandingNotice(text);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), text);
    // Within the page, wrapped rather than widening it.
    const QRect shown(notice->mapTo(landing, QPoint(0, 0)), notice->size());
    // The label's corner is mapped into the page's coordinates first; a label reaching even one
    // pixel past an edge fails.
    EXPECT_TRUE(landing->rect().contains(shown));
    gui.setLandingNotice(QString());
    EXPECT_FALSE(notice->isVisible());
}

// Definition files the library could not read at start are named with
// their reasons on the landing page, and in the log, after any other notice.
TEST(LandingInProgram, TheLibraryFilesThatCouldNotBeReadAreNamedWithTheirReasons)
{
    // Only the folders are needed yet: the engine is made further down, once both files are on
    // disk, because the library reads them at start.
    AppTest::EngineFixture fixture;
    const QString custom = fixture.folders.file(QStringLiteral("user/Fixtures/Custom"));
    ASSERT_TRUE(QDir().mkpath(custom));
    const QString broken = custom + QStringLiteral("/broken.txt");
    const QString huge = custom + QStringLiteral("/huge.txt");
    // The QFile closes when the lambda returns, which flushes the text to disk before the engine
    // looks for it.
    const auto write = [](const QString& path, const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write(broken, "fixture = Broken\nmanuid = 100\nrdmmodelid = 0101\n");
    // The note is 15 bytes long, so dividing by 15 and adding one always passes the limit: for a
    // limit of 100 it would give 7 notes, 105 bytes.
    write(huge, "fixture = Huge\nmanuid = 100\n"
                    + QByteArray("// a site note\n").repeated(int(FixtureLibrary::MaxDefinitionFileBytes) / 15 + 1));
    QStringList logged;
    // Qt takes a plain function pointer as handler, so the lambda cannot capture the list and
    // reaches it through this static pointer.
    static QStringList* sink = nullptr;
    sink = &logged;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            if (sink)
                *sink << text;
        });
    VeskoGui& gui = fixture.make().gui();
    // The handler is put back before the pointer is cleared. The pointer is static and the list
    // local, so it must not keep the address past this test.
    qInstallMessageHandler(previous);
    sink = nullptr;
    LandingWidget* landing = nullptr;
    ASSERT_NO_FATAL_FAILURE(showLanding(gui, landing));
    QLabel* notice = landing->noticeLabel();
    const QString brokenReason = QStringLiteral("Line 3: Unexpected rdmmodelid");
    const QString hugeReason =
        QStringLiteral("The file holds more than 1 MB, the most a fixture definition may hold: it was not read.");
    const QString library = QStringLiteral("The fixture library could not read 2 definitions; the fixture types in "
                                           "them are left out:");
    EXPECT_TRUE(notice->isVisible());
    const QStringList lines = notice->text().split('\n');
    // One heading and one line for each of the two files; another unreadable file would change
    // this count and the number in the heading.
    ASSERT_EQ(lines.size(), 3) << notice->text().toStdString();
    EXPECT_EQ(lines[0], library);
    // Looked up anywhere in the notice, since the order of the two files is not part of what is
    // tested.
    EXPECT_TRUE(lines.contains(broken + QStringLiteral(": ") + brokenReason)) << notice->text().toStdString();
    EXPECT_TRUE(lines.contains(huge + QStringLiteral(": ") + hugeReason)) << notice->text().toStdString();
    // contains() on a string list compares whole entries, so the logged message must match word
    // for word.
    EXPECT_TRUE(logged.contains(QStringLiteral("The fixture file ") + broken + QStringLiteral(" could not be read: ")
                                + brokenReason))
        << logged.join('\n').toStdString();
    EXPECT_TRUE(logged.contains(QStringLiteral("The fixture file ") + huge + QStringLiteral(" could not be read: ")
                                + hugeReason));
    // The start's own notice comes first.
    gui.setLandingNotice(QStringLiteral("A notice of the start."));
    // Set after the library's lines were already showing, the notice still goes above them and
    // leaves them in place.
    EXPECT_TRUE(notice->text().startsWith(QStringLiteral("A notice of the start.\n") + library));
}

} // namespace LandingInProgramTestFile
