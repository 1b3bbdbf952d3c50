// "New Release Available..." in the running application (offscreen): the
// release notifier of the real engine holds a feed as a fetch would have
// left it, and its action, which the main window offers in its menu, opens
// the update helper on what it found: one release on its details, two on
// their list. The download page opens through the desktop services, whose
// handler the test takes over.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/guidance/online_notification_monitor.h"
#include "appengine/guidance/release_feed.h"
#include "application/engine_fixture.h"
#include "application/modal_helper_run.h"
#include "helpers/helper_rich_text_view.h"
#include "helpers/update_software/available_software_releases_page.h"
#include "helpers/update_software/software_release_details_page.h"
#include "helpers/update_software/update_software_helper.h"

#include <QAbstractButton>
#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <vector>

// Takes the addresses the desktop would open in a browser.
class OpenedDownloadPages : public QObject
{
    Q_OBJECT

public:
    // Begins empty for each test, as it is a member of the fixture.
    std::vector<QUrl> opened;

public slots:
    // Found by the name "open" that setUrlHandler is given, so the name and the single QUrl
    // argument must stay.
    void open(const QUrl& url) { opened.push_back(url); }
};

namespace UpdateSoftwareInProgramTestFile {

// Starts an engine with its main window for each test and derives the release numbers from the
// version that is running, so the tests need no change when the program's own version moves on.
class UpdateSoftwareInProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine = &fixture.make();
        engine->gui().createLayout();
        engine->gui().resize(1400, 900);
        engine->gui().show();
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &urls, "open");
    }
    // The handler counts for the whole process and points at urls, so it goes before the fixture's
    // members do.
    void TearDown() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    OnlineNotificationMonitor& monitor() const { return engine->onlineNotificationMonitor(); }
    SoftwareVersion running() const { return monitor().runningVersion(); }
    // The next minor version with patch 0: a running 2.1.3 would give 2.2.0. The sum is an int,
    // hence the cast back to one byte; the result is newer only while the minor number is below
    // 255.
    SoftwareVersion upgrade() const
    {
        return SoftwareVersion(running().getMajor(), std::uint8_t(running().getMinor() + 1), 0);
    }
    // The same version with the next patch number: 2.1.3 would give 2.1.4, which is newer than the
    // running one and older than upgrade().
    SoftwareVersion maintenance() const
    {
        return SoftwareVersion(running().getMajor(), running().getMinor(), std::uint8_t(running().getPatch() + 1));
    }
    // The page goes in as the first address, the one the details link is expected to open; the
    // second address stays empty.
    static ReleaseFeed::Release release(const char* page, const char* notes)
    {
        return ReleaseFeed::Release{QUrl(QString::fromLatin1(page)), QUrl(), QString::fromLatin1(notes)};
    }

    AppTest::EngineFixture fixture;
    // Points at the engine that the fixture made; null until SetUp has run.
    VeskoAppEngine* engine = nullptr;
    OpenedDownloadPages urls;
};

TEST_F(UpdateSoftwareInProgram, OneNewReleaseOpensOnItsDetailsAndItsLinkOpensTheDownloadPage)
{
    ReleaseFeed feed;
    feed.releases[upgrade()] = release("https://example.com/upgrade", "<p>New <b>things</b>.</p>");
    // Hands the feed over directly, so the test needs no network.
    monitor().applyFeed(feed);
    QAction* action = monitor().action();
    // The action has to be showing before it is triggered: a newer release in the feed is what
    // makes it visible.
    ASSERT_TRUE(action->isVisible());
    // The helper is modal, so the checks run in this function while it is open; a failed ASSERT
    // inside leaves the function only.
    AppTest::runModalHelper<UpdateSoftwareHelper>(*action, [&](UpdateSoftwareHelper& helper) {
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.detailsPage()));
        EXPECT_EQ(helper.listPage(), nullptr);
        SoftwareReleaseDetailsPage& details = *helper.detailsPage();
        EXPECT_EQ(details.titleLabel()->text(),
                  QStringLiteral("%1 is available to download").arg(upgrade().toString(false)));
        EXPECT_EQ(details.notes()->browser()->toPlainText(), QStringLiteral("New things."));
        EXPECT_TRUE(helper.finishButton()->isVisible());
        EXPECT_FALSE(helper.backButton()->isVisible());
        QLabel* link = details.linkLabel();
        // Near the left edge, where the link's text begins, since the label may be wider than its
        // text.
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(6, link->height() / 2));
        ASSERT_EQ(urls.opened.size(), 1u);
        EXPECT_EQ(urls.opened[0], QUrl(QStringLiteral("https://example.com/upgrade")));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_FALSE(helper.isVisible());
    });
}

TEST_F(UpdateSoftwareInProgram, TwoNewReleasesOpenOnTheListNewestFirst)
{
    ReleaseFeed feed;
    // The older release is entered first, so the newest-first order of the list cannot come from
    // the order of entry.
    feed.releases[maintenance()] = release("https://example.com/fix", "<p>Fixes.</p>");
    feed.releases[upgrade()] = release("https://example.com/upgrade", "<p>Features.</p>");
    monitor().applyFeed(feed);
    AppTest::runModalHelper<UpdateSoftwareHelper>(*monitor().action(), [&](UpdateSoftwareHelper& helper) {
        AvailableSoftwareReleasesPage* list = helper.listPage();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(list));
        const QList<QAbstractButton*> items = list->itemWidgets();
        ASSERT_EQ(items.size(), 2);
        EXPECT_EQ(items[0]->text(), upgrade().toString(false));
        EXPECT_EQ(items[1]->text(), maintenance().toString(false));
        // The second entry is opened on purpose: a helper that always showed the first release
        // would fail on the notes below.
        QTest::mouseClick(items[1], Qt::LeftButton);
        ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.detailsPage()));
        EXPECT_EQ(helper.detailsPage()->notes()->browser()->toPlainText(), QStringLiteral("Fixes."));
        QTest::mouseClick(helper.backButton(), Qt::LeftButton);
        // Back leads to the same list page object as before, not to a new one.
        EXPECT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(list));
    });
}

} // namespace UpdateSoftwareInProgramTestFile

#include "update_software_in_program_test.moc"
