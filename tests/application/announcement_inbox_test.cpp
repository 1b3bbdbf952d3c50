// The landing page's release and notifications cards and the inbox helper,
// through their real widgets: what the cards show, the order and look of the
// inbox, which page each kind of notice opens, and how a feed message's
// untrusted HTML is shown (no resources, only http and https links, on click).

#include "appengine/guidance/announcement_database.h"
#include "appengine/guidance/announcement_model.h"
#include "appengine/guidance/online_notification_monitor.h"
#include "appengine/guidance/release_message_announcement.h"
#include "appengine/guidance/release_notes_announcement.h"
#include "appengine/services/vesko_preferences.h"
#include "application/look_test_support.h"
#include "helpers/announcements/announcement_helper.h"
#include "helpers/announcements/announcement_inbox_item_delegate.h"
#include "helpers/announcements/announcement_inbox_page.h"
#include "helpers/announcements/release_message_page.h"
#include "helpers/helper_page.h"
#include "helpers/helper_rich_text_view.h"
#include "helpers/landing/announcements_card_button.h"
#include "helpers/landing/landing_widget.h"
#include "helpers/landing/software_release_card_button.h"
#include "pellin_core/settings/versioned_settings.h"
#include "style/svg_view.h"
#include "style/vesko_header_label.h"
#include "style/vesko_subtitle_label.h"
#include "style/vesko_title_label.h"
#include "style/vesko_style.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QTextBrowser>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace AnnouncementInboxTestFile {

// The tests build a notice store and a release monitor on a throwaway settings store, put a
// LandingWidget or an AnnouncementHelper on top, and read back what the widgets would draw or
// which page is current. Notices is the shared base: addMessage and offer put data in, and
// assigning its clock moves time. Landing joins it to a landing page, while services() and
// ReleasePages::wire join it to the inbox. Clicks are played by emitting the signals directly, so
// the inbox tests need no visible window. In every pairing the notices are declared before the
// widget that reads them and so are destroyed after it.
const SoftwareVersion running(2, 1, 1);

// The store and notifier of one run, over a settings store of their own.
struct Notices
{
    // Members are built in declaration order, not in the order of this list, and that order
    // matters: settings needs name, announcements needs settings, and monitor needs announcements
    // and preferences. The random UUID in the name keeps two instances, even in parallel runs,
    // from reading each other's read marks. The clock lambda reads now at the time of the call, so
    // a test moves time by assigning now before it adds a notice.
    Notices()
        : name(QStringLiteral("Inbox-") + QUuid::createUuid().toString(QUuid::Id128)),
          settings(QStringLiteral("Lumeri Controls"), name, running),
          announcements(settings, [this] { return now; }),
          monitor(announcements, preferences, running)
    {
    }
    // Opens the store by the same organisation and name as the settings member and empties it, so
    // a run leaves no entries behind under its random name.
    ~Notices() { QSettings(QStringLiteral("Lumeri Controls"), name).clear(); }

    // The texts are decoded as Latin-1, so a literal with characters outside that range would
    // arrive garbled. The default subtitle is empty, which the inbox shows as a card without a
    // subtitle line.
    void addMessage(const char* title, Announcement::Priority priority = Announcement::Normal,
                    const char* subtitle = "", const char* content = "<p>Body</p>")
    {
        announcements.add(std::make_unique<ReleaseMessageAnnouncement>(
            ReleaseFeed::Message{QString::fromLatin1(title), QString::fromLatin1(subtitle), QString::fromLatin1(content),
                                 priority, false},
            running));
    }
    // A feed that offers these releases.
    void offer(const std::vector<SoftwareVersion>& versions)
    {
        ReleaseFeed feed;
        for (const SoftwareVersion& version : versions)
            feed.releases[version] = ReleaseFeed::Release{QUrl("https://example.com/page"), QUrl(), "<p>notes</p>"};
        // The feed is handed to the monitor directly, so no download takes part and its effects
        // can be checked as soon as offer() returns.
        monitor.applyFeed(feed);
    }

    QString name;
    // A fixed UTC moment keeps order and dates independent of the machine's clock and time zone.
    // It needs its initializer here, as the constructor's list does not set it.
    QDateTime now = QDateTime(QDate(2026, 5, 4), QTime(12, 0), Qt::UTC);
    VersionedSettings settings;
    VeskoPreferences preferences;
    AnnouncementDatabase announcements;
    OnlineNotificationMonitor monitor;
};

// A landing page over the notices of one run.
struct Landing
{
    // Static because it runs while Landing is still being constructed. It takes addresses inside
    // notices, so notices has to be declared above widget: it is then ready first and destroyed
    // last.
    static LandingWidget::Sources sourcesOf(Notices& notices)
    {
        LandingWidget::Sources sources;
        sources.releases = &notices.monitor;
        sources.announcements = &notices.announcements;
        return sources;
    }
    Notices notices;
    LandingWidget widget{sourcesOf(notices)};
};

TEST(LandingCards, TheReleaseCardNamesTheOfferedVersions)
{
    Landing page;
    Notices& notices = page.notices;
    LandingWidget& landing = page.widget;
    SoftwareReleaseCardButton* card = landing.releaseCard();
    ASSERT_NE(card, nullptr);
    // The card carries the monitor's own action rather than a copy, so the action's visibility
    // tells whether there is a release to offer.
    EXPECT_EQ(card->defaultAction(), notices.monitor.action());
    EXPECT_FALSE(card->defaultAction()->isVisible());
    // Offered in ascending order on purpose: the card has to list the newest first, "2.2.0,
    // 2.1.2", whatever order they came in.
    notices.offer({SoftwareVersion(2, 1, 2), SoftwareVersion(2, 2, 0)});
    EXPECT_TRUE(notices.monitor.action()->isVisible());
    const CardStyle style = card->currentCard();
    EXPECT_EQ(style.title, "New releases of Kivorra are available");
    EXPECT_EQ(style.subtitle, "2.2.0, 2.1.2");
    EXPECT_TRUE(style.flags & CardStyle::HasSubtitle);
    // The version and the revision it was built from.
    EXPECT_TRUE(landing.versionLabel()->text().startsWith("2.1.1 (Revision "));
    EXPECT_TRUE(landing.versionLabel()->text().endsWith(")"));
}

TEST(LandingCards, TheNotificationsCardShowsTheSummaryAndARedTagWhenUrgent)
{
    LookTest::ThemeFixture theme;
    Landing page;
    Notices& notices = page.notices;
    LandingWidget& landing = page.widget;
    AnnouncementsCardButton* card = landing.announcementsCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->defaultAction(), notices.announcements.action());
    CardStyle style = card->currentCard();
    EXPECT_TRUE(style.subtitle.isEmpty());
    EXPECT_FALSE(style.flags & CardStyle::HasSubtitle);
    EXPECT_FALSE(style.flags & CardStyle::HasLeftBand);
    EXPECT_TRUE(style.flags & CardStyle::HasIcon);

    notices.addMessage("Plain");
    // The style is a copy taken at the time of the call, so it must be fetched again after every
    // change to the notices.
    style = card->currentCard();
    EXPECT_EQ(style.subtitle, "1 unread notification(s)");
    EXPECT_TRUE(style.flags & CardStyle::HasSubtitle);
    EXPECT_FALSE(style.flags & CardStyle::HasLeftBand);

    notices.addMessage("Outage", Announcement::High, "Tonight");
    style = card->currentCard();
    // Two notices are unread now. The urgent one takes over the text with its title and subtitle,
    // and the count below leaves it out: 2 - 1 = 1 more.
    EXPECT_EQ(style.subtitle, "Outage\nTonight\n\n1 more unread notification(s)");
    ASSERT_TRUE(style.flags & CardStyle::HasLeftBand);
    EXPECT_EQ(style.leftBandBrush.color(), theme.style().colour(VeskoStyle::Negative));
}

// The column takes half of the page's width and stays centred.
TEST(LandingCards, TheColumnIsCentredAndHalfThePageWide)
{
    // Built from default sources, with no store and no monitor: the page's geometry has to work
    // without them.
    LandingWidget landing(LandingWidget::Sources{});
    auto* column = landing.findChild<QWidget*>(QStringLiteral("landingColumn"));
    ASSERT_NE(column, nullptr);
    landing.show();
    for (const int width : {900, 1600}) {
        SCOPED_TRACE(width);
        landing.resize(width, 800);
        // The new size reaches the column through the layout, partly by posted events. Handling
        // those and then activating the layout makes sure the geometry is final before it is
        // measured.
        QCoreApplication::processEvents();
        landing.layout()->activate();
        // Half of the page inside its margins.
        const QRect page = landing.layout()->contentsRect();
        // Guards the comparison below against an empty or badly shrunken contents area: at a width
        // of 900 the margins may take less than 40 pixels in total.
        EXPECT_GT(page.width(), width - 40);
        // The tolerance absorbs integer rounding. With 880 pixels inside the margins, the column
        // may be 438 to 442 wide.
        EXPECT_NEAR(column->width(), page.width() / 2, 2);
        EXPECT_NEAR(column->geometry().center().x(), page.center().x(), 2);
    }
}

TEST(LandingCards, AThemeChangeReloadsTheLogo)
{
    LandingWidget landing(LandingWidget::Sources{});
    ASSERT_NE(landing.findChild<SvgView*>(QStringLiteral("landingLogo")), nullptr);
    const int loads = landing.logoLoads();
    EXPECT_EQ(loads, 1);
    // Sent straight to the widget, this stands for a theme switch without changing the
    // application's style. sendEvent delivers before it returns and does not take ownership, so an
    // event on the stack will do and the counter can be read at once.
    QEvent change(QEvent::StyleChange);
    QApplication::sendEvent(&landing, &change);
    EXPECT_EQ(landing.logoLoads(), loads + 1);
}

// Supplies just the store and the monitor. The callbacks for the release pages stay empty, so a
// test that opens a release notice has to go through ReleasePages::wire instead.
AnnouncementHelper::Services services(Notices& notices)
{
    return AnnouncementHelper::Services{notices.announcements, notices.monitor, nullptr, {}, {}, {}};
}

// Rows count in the sorted order the user sees. This is not the store's own order, which
// announcements.at() uses, so the two numbers must not be mixed.
QModelIndex inboxRow(AnnouncementHelper& helper, int row)
{
    return helper.inboxPage()->proxy()->index(row, 0);
}

TEST(AnnouncementInbox, ListsNoticesNewestFirst)
{
    Notices notices;
    notices.addMessage("Oldest");
    notices.now = notices.now.addDays(1);
    notices.addMessage("Newest");
    // The clock goes back an hour, from 5 May 12:00 to 11:00, so the notice added last belongs in
    // the middle. Sorting by order of arrival would put it at the top and fail.
    notices.now = notices.now.addSecs(-3600);
    notices.addMessage("Middle");
    AnnouncementHelper helper(services(notices));
    EXPECT_EQ(helper.title(), "Notifications");
    ASSERT_EQ(helper.inboxPage()->proxy()->rowCount(), 3);
    EXPECT_EQ(inboxRow(helper, 0).data().toString(), "Newest");
    EXPECT_EQ(inboxRow(helper, 1).data().toString(), "Middle");
    EXPECT_EQ(inboxRow(helper, 2).data().toString(), "Oldest");
    // A notice added while the inbox is open goes where its time puts it.
    notices.now = notices.now.addDays(2);
    // The clock now stands at 7 May 11:00, later than all the others, so the open inbox must sort
    // the new row to the top without leaving its page.
    notices.addMessage("Latest");
    EXPECT_EQ(inboxRow(helper, 0).data().toString(), "Latest");
    EXPECT_EQ(helper.getCurrentPage(), helper.inboxPage());
}

TEST(AnnouncementInbox, OpeningAnUnreadNoticeUnboldsItAtOnce)
{
    LookTest::ThemeFixture theme;
    Notices notices;
    notices.addMessage("Outage", Announcement::High, "Tonight");
    notices.addMessage("Quiet");
    AnnouncementHelper helper(services(notices));
    QListView* list = helper.inboxPage()->view();
    auto* delegate = qobject_cast<AnnouncementInboxItemDelegate*>(list->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    QStyleOptionViewItem option;
    option.initFrom(list);
    // Must follow initFrom, which fills in the rectangle of the list itself along with its font
    // and palette.
    option.rect = QRect(0, 0, 400, 60);
    // Finds the card by title because both notices carry the same time, so their rows are not
    // fixed. An unknown title gives a default style.
    const auto cardOf = [&](const char* title) {
        for (int row = 0; row < helper.inboxPage()->proxy()->rowCount(); ++row)
            if (inboxRow(helper, row).data().toString() == QLatin1String(title))
                return delegate->cardForIndex(option, inboxRow(helper, row));
        return CardStyle();
    };
    CardStyle outage = cardOf("Outage");
    EXPECT_EQ(outage.titleFont.weight(), QFont::Bold);
    EXPECT_TRUE(outage.flags & CardStyle::HasLeftBand);
    EXPECT_EQ(outage.leftBandBrush.color(), theme.style().colour(VeskoStyle::Negative));
    EXPECT_EQ(outage.subtitle, "Tonight");
    EXPECT_TRUE(outage.flags & CardStyle::HasDisclosureArrow);
    const CardStyle quiet = cardOf("Quiet");
    EXPECT_FALSE(quiet.flags & CardStyle::HasLeftBand);
    EXPECT_FALSE(quiet.flags & CardStyle::HasSubtitle) << "no text, no subtitle line";

    // Looks for the row by title again, for the same reason, and emits the page's signal as a
    // click on that row would.
    for (int row = 0; row < 2; ++row)
        if (inboxRow(helper, row).data().toString() == "Outage")
            emit helper.inboxPage()->clicked(inboxRow(helper, row));
    // Fetched again, since the earlier value is a copy from before the notice was read. Only the
    // weight of the font should have changed from bold.
    outage = cardOf("Outage");
    EXPECT_NE(outage.titleFont.weight(), QFont::Bold);
    // Index 0 is the store's, where Outage was added first. With it read, Quiet is the one unread
    // notice left.
    EXPECT_TRUE(notices.announcements.isRead(notices.announcements.at(0)->key()));
    EXPECT_EQ(helper.getCurrentPage(), helper.page(AnnouncementHelper::ReleaseMessagePageId));
    EXPECT_EQ(notices.announcements.unreadCount(), 1);
}

// The update helper's pages as the inbox sees them.
class ReleaseDetailsStub : public HelperPage
{
public:
    using HelperPage::HelperPage;
    SoftwareVersion shown;
};

// Plays the part of the update helper: it supplies the factories the inbox calls and keeps what
// they made, so a test can tell which pages exist and act as the user on them.
struct ReleasePages
{
    // The callbacks capture this object, so it must stay in place and outlive the helper that
    // holds them. The tests declare it before the helper for that reason.
    AnnouncementHelper::Services wire(Notices& notices)
    {
        AnnouncementHelper::Services wired = services(notices);
        wired.createReleaseDetails = [this](HelperWidget& helper) {
            details = new ReleaseDetailsStub(helper);
            return details;
        };
        // The cast is unchecked and relies on the page being the one createReleaseDetails
        // returned.
        wired.showRelease = [](HelperPage& page, const SoftwareVersion& version) {
            static_cast<ReleaseDetailsStub&>(page).shown = version;
        };
        wired.createReleaseList = [this](HelperWidget& helper, std::function<void(const QVariant&)> chooser) {
            // Keeps the helper's callback, which a real list would call when a row is picked, so
            // that the test can make the choice itself.
            choose = std::move(chooser);
            list = new HelperPage(helper);
            return list;
        };
        return wired;
    }
    // Null until the helper asks for the page, which is how the tests see that a page was not
    // created needlessly.
    ReleaseDetailsStub* details = nullptr;
    HelperPage* list = nullptr;
    std::function<void(const QVariant&)> choose;
};

TEST(AnnouncementInbox, AReleaseNoticeOpensTheDetailsOfOneVersionOrTheListOfSeveral)
{
    {
        Notices notices;
        notices.offer({SoftwareVersion(2, 1, 2)});
        ReleasePages pages;
        AnnouncementHelper helper(pages.wire(notices));
        emit helper.inboxPage()->clicked(inboxRow(helper, 0));
        ASSERT_NE(pages.details, nullptr);
        EXPECT_EQ(pages.list, nullptr);
        EXPECT_EQ(helper.getCurrentPage(), pages.details);
        EXPECT_EQ(pages.details->shown, SoftwareVersion(2, 1, 2));
        // With a single version there is nothing to choose, so the list page must not even be
        // created.
        EXPECT_FALSE(helper.hasPage(AnnouncementHelper::ReleaseListPageId));
        EXPECT_TRUE(notices.announcements.isRead(notices.announcements.at(0)->key()));
    }
    {
        Notices notices;
        notices.offer({SoftwareVersion(2, 1, 2), SoftwareVersion(2, 2, 0)});
        ReleasePages pages;
        AnnouncementHelper helper(pages.wire(notices));
        emit helper.inboxPage()->clicked(inboxRow(helper, 0));
        ASSERT_NE(pages.list, nullptr);
        EXPECT_EQ(helper.getCurrentPage(), pages.list);
        EXPECT_EQ(helper.page(AnnouncementHelper::ReleaseListPageId), pages.list);
        // Choosing 2.2.0 (0x02020000) shows its details.
        ASSERT_TRUE(pages.choose);
        // The choice travels as one packed number in a QVariant, with a byte each for major and
        // minor at the top: 2.2.0 becomes 0x02020000.
        pages.choose(QVariant(AnnouncementHelper::versionNumber(SoftwareVersion(2, 2, 0))));
        EXPECT_EQ(AnnouncementHelper::versionNumber(SoftwareVersion(2, 2, 0)), 0x02020000u);
        EXPECT_EQ(pages.details->shown, SoftwareVersion(2, 2, 0));
        EXPECT_EQ(helper.getCurrentPage(), pages.details);
        // Opening it again reuses the pages.
        ReleaseDetailsStub* first = pages.details;
        helper.goToPage(AnnouncementHelper::InboxPageId);
        emit helper.inboxPage()->clicked(inboxRow(helper, 0));
        // The factory overwrites details whenever it runs, so an unchanged pointer shows that no
        // second page was made.
        EXPECT_EQ(pages.details, first);
        EXPECT_EQ(helper.getCurrentPage(), pages.list);
    }
    // The way back, with a pre-release: the top byte gives 3, the next two give 0 and 0, and the
    // low byte 0xA3 is 0x80 + 35, which reads as beta 35.
    EXPECT_EQ(AnnouncementHelper::versionFromNumber(0x030000A3u), SoftwareVersion(3, 0, 0, SoftwareVersion::Beta, 35));
}

TEST(AnnouncementInbox, TheReleaseNotesNoticeOpensTheNotesPage)
{
    Notices notices;
    notices.announcements.add(std::make_unique<ReleaseNotesAnnouncement>(running));
    AnnouncementHelper helper(services(notices));
    EXPECT_EQ(inboxRow(helper, 0).data().toString(), "Release notes");
    EXPECT_EQ(inboxRow(helper, 0).data(AnnouncementModel::TextRole).toString(), "See the changelog for 2.1.1");
    emit helper.inboxPage()->clicked(inboxRow(helper, 0));
    EXPECT_EQ(helper.getCurrentPage(), helper.page(AnnouncementHelper::ReleaseNotesPageId));
    EXPECT_TRUE(notices.announcements.isRead(notices.announcements.at(0)->key()));
    // A row whose notice is gone does nothing.
    const QModelIndex row = inboxRow(helper, 0);
    // Back to the inbox first; otherwise the check at the end could not tell an ignored row from
    // one that opened the notes page.
    helper.goToPage(AnnouncementHelper::InboxPageId);
    // Copied before the removal, so the key does not depend on the notice that is about to go.
    const Announcement::Key key = notices.announcements.at(0)->key();
    notices.announcements.remove(key);
    // Called directly with the index taken earlier, because a removed row can no longer be
    // clicked. It stands for a click that arrives after its notice has gone.
    helper.openAnnouncement(row);
    EXPECT_EQ(helper.getCurrentPage(), helper.inboxPage());
}

TEST(AnnouncementInbox, ASecondMessageReusesTheMessagePage)
{
    Notices notices;
    notices.addMessage("First", Announcement::Normal, "One", "<p>first body</p>");
    // Ten seconds apart, so the rows are certain: Second is row 0 and First is row 1.
    notices.now = notices.now.addSecs(10);
    notices.addMessage("Second", Announcement::Normal, "Two", "<p>second body</p>");
    AnnouncementHelper helper(services(notices));
    emit helper.inboxPage()->clicked(inboxRow(helper, 1)); // First
    auto* page = qobject_cast<ReleaseMessagePage*>(helper.getCurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->header()->titleLabel()->text(), "First");
    EXPECT_EQ(page->header()->subtitleLabel()->text(), "One");
    EXPECT_TRUE(page->view()->browser()->toPlainText().contains("first body"));
    helper.goToPage(AnnouncementHelper::InboxPageId);
    emit helper.inboxPage()->clicked(inboxRow(helper, 0)); // Second
    // The same page object has to show the new notice, so title, subtitle and body must all be
    // replaced, with nothing left over from First.
    EXPECT_EQ(helper.getCurrentPage(), page);
    EXPECT_EQ(page->header()->titleLabel()->text(), "Second");
    EXPECT_EQ(page->header()->subtitleLabel()->text(), "Two");
    EXPECT_TRUE(page->view()->browser()->toPlainText().contains("second body"));
    // Null is a valid argument and empties the document.
    page->setAnnouncement(nullptr);
    EXPECT_TRUE(page->document()->isEmpty());
}

// Records what the desktop would have been asked to open.
class OpenedLinks : public QObject
{
    Q_OBJECT

public:
    // Takes over these schemes for the whole process, so a link reaches this object instead of a
    // real browser or mail program. Qt finds the slot by its name "open" through the meta-object,
    // so renaming the slot means changing this string too.
    OpenedLinks()
    {
        for (const char* scheme : {"http", "https", "mailto", "file", "ftp"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // The handlers belong to the process, not to this object, so they are removed to give later
    // tests the desktop's normal behaviour. The schemes must match those of the constructor.
    ~OpenedLinks() override
    {
        for (const char* scheme : {"http", "https", "mailto", "file", "ftp"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> links;

public slots:
    void open(const QUrl& url) { links.append(url); }
};

TEST(AnnouncementInbox, AMessageIsUntrustedRichText)
{
    Notices notices;
    notices.addMessage("Links", Announcement::Normal, "",
                       "<p><a href=\"https://example.com/a\">a</a> <a href=\"http://example.com/b\">b</a>"
                       " <a href=\"file:///etc/passwd\">c</a> <a href=\"mailto:x@example.com\">d</a>"
                       " <a href=\"ftp://example.com/e\">e</a> <a href=\"relative.html\">f</a></p>"
                       "<img src=\"file:///usr/share/pixmaps/debian-logo.png\"><img src=\":/images/app_logo.svg\">"
                       "<img src=\"https://example.com/tracker.png\">");
    // Installed before the message is shown, so that a link opened merely by displaying it would
    // be recorded as well.
    OpenedLinks opened;
    AnnouncementHelper helper(services(notices));
    emit helper.inboxPage()->clicked(inboxRow(helper, 0));
    auto* page = qobject_cast<ReleaseMessagePage*>(helper.getCurrentPage());
    ASSERT_NE(page, nullptr);
    QTextBrowser* browser = page->view()->browser();
    // With either property on, QTextBrowser would act on a clicked link itself, opening or
    // navigating to it, and bypass the page's own choice of schemes.
    EXPECT_FALSE(browser->openExternalLinks());
    EXPECT_FALSE(browser->openLinks());
    EXPECT_TRUE(opened.links.isEmpty()) << "nothing opens before a click";
    // Emits what the browser emits for a clicked link, one for each link in the message, so the
    // page's handler decides on them one by one.
    for (const char* link : {"https://example.com/a", "http://example.com/b", "file:///etc/passwd",
                             "mailto:x@example.com", "ftp://example.com/e", "relative.html"})
        emit browser->anchorClicked(QUrl(QString::fromLatin1(link)));
    // Of the six clicks two get through, in the order they were made. Besides the other schemes,
    // the relative link is dropped, as it has no scheme at all.
    EXPECT_EQ(opened.links, (QList<QUrl>{QUrl("https://example.com/a"), QUrl("http://example.com/b")}));
    // No picture is loaded from this computer, the program or the network.
    QTextDocument* document = page->document();
    // Asking the document for a resource triggers the same loading as drawing the picture would,
    // and an invalid variant means nothing was delivered. The program's own logo is asked for in
    // both spellings, ":/" and "qrc:/", since both name a compiled-in resource.
    for (const char* source : {"file:///usr/share/pixmaps/debian-logo.png", ":/images/app_logo.svg",
                               "qrc:/images/app_logo.svg", "https://example.com/tracker.png"})
        EXPECT_FALSE(document->resource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(source))).isValid())
            << source;
}

} // namespace AnnouncementInboxTestFile

#include "announcement_inbox_test.moc"
