// The announcement store: what it keeps of each notice from run to run (a
// run is a store made anew over the same settings), its list model, its
// action and the summary the landing page shows.

#include "appengine/guidance/announcement_database.h"
#include "appengine/guidance/announcement_model.h"
#include "appengine/guidance/release_message_announcement.h"
#include "appengine/guidance/release_notes_announcement.h"
#include "pellin_core/settings/versioned_settings.h"

#include <QAction>
#include <QCryptographicHash>
#include <QSettings>
#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace AnnouncementsTestFile {

// A settings store of its own, removed afterwards.
struct Store
{
    // Qt's Id128 form gives 32 hex digits without braces or hyphens, so the name works as a plain
    // file name. The fresh UUID keeps two tests, or two rounds of one loop, from seeing each
    // other's notices.
    Store() : name(QStringLiteral("Announcements-") + QUuid::createUuid().toString(QUuid::Id128)) {}
    // The body runs before the members are destroyed, so name still holds the string that settings
    // was opened with, and the clearing reaches the same entries.
    ~Store() { QSettings(QStringLiteral("Lumeri Controls"), name).clear(); }
    // Must stay declared above settings: members are initialised in declaration order, and the
    // initialiser of settings reads name.
    QString name;
    VersionedSettings settings{QStringLiteral("Lumeri Controls"), name, SoftwareVersion(2, 1, 1)};
};

// The clock of the runs, moved by hand.
struct Clock
{
    // UTC has no daylight saving change, so addDays and addSecs move the clock by exact amounts.
    QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
    AnnouncementDatabase::Clock function()
    {
        // The function captures this and reads now on each call, so a test can move the clock
        // while a database holds the function. The Clock must therefore outlive the database, and
        // each test declares it first.
        return [this] { return now; };
    }
};

// The body text is the same for each message, so two of them differ in title, subtitle, priority
// and flag only.
ReleaseFeed::Message message(const char* title, Announcement::Priority priority = Announcement::Normal,
                             bool sticky = false, const char* subtitle = "")
{
    return ReleaseFeed::Message{QString::fromLatin1(title), QString::fromLatin1(subtitle), QStringLiteral("<p>x</p>"),
                                priority, sticky};
}

// The version passed here is the one that turns up in the fallback title "Notification for version
// 2.1.1".
std::unique_ptr<Announcement> feedNotice(const ReleaseFeed::Message& m)
{
    return std::make_unique<ReleaseMessageAnnouncement>(m, SoftwareVersion(2, 1, 1));
}

TEST(Announcements, AnEmptyStoreHidesItsActionAndSummarisesNothing)
{
    Store store;
    Clock clock;
    AnnouncementDatabase database(store.settings, clock.function());
    EXPECT_FALSE(database.action()->isVisible());
    EXPECT_EQ(database.action()->text(), "Notifications");
    EXPECT_EQ(database.count(), 0);
    EXPECT_EQ(database.model()->rowCount(), 0);
    EXPECT_TRUE(database.summary().text.isEmpty());
    EXPECT_EQ(database.summary().priority, Announcement::Normal);
    // A key for a notice that was never added. The lookups below must answer it with null, false
    // or a null time.
    const Announcement::Key absent{ReleaseNotesAnnouncement::TypeId, QByteArray("x")};
    EXPECT_EQ(database.find(absent), nullptr);
    EXPECT_EQ(database.at(0), nullptr);
    EXPECT_FALSE(database.isRead(absent));
    EXPECT_TRUE(database.timestamp(absent).isNull());
    // Marking or removing an unknown key must do nothing, above all not create an entry: the count
    // is still 0 afterwards.
    database.markAsRead(absent);
    database.remove(absent);
    EXPECT_EQ(database.count(), 0);
}

TEST(Announcements, ANoticeAddedAgainInALaterRunKeepsItsFirstTimestampAndReadState)
{
    Store store;
    Clock clock;
    // Serves only to supply the key. The database takes ownership of what it is given, so each add
    // below gets an object of its own.
    const ReleaseNotesAnnouncement notes(SoftwareVersion(2, 1, 1));
    const QDateTime first = clock.now;
    {
        // The block ends the first run before the second store is made, so the later one can know
        // the notice only through the settings.
        AnnouncementDatabase run(store.settings, clock.function());
        run.add(std::make_unique<ReleaseNotesAnnouncement>(SoftwareVersion(2, 1, 1)));
        EXPECT_TRUE(run.action()->isVisible());
        EXPECT_FALSE(run.isRead(notes.key()));
        EXPECT_EQ(run.timestamp(notes.key()), first);
        run.markAsRead(notes.key());
        EXPECT_TRUE(run.isRead(notes.key()));
    }
    // Forty days on, the clock stands at 11 April. A timestamp taken at the second add would show
    // that date instead of 2 March.
    clock.now = clock.now.addDays(40);
    AnnouncementDatabase later(store.settings, clock.function());
    later.add(std::make_unique<ReleaseNotesAnnouncement>(SoftwareVersion(2, 1, 1)));
    EXPECT_EQ(later.timestamp(notes.key()), first);
    EXPECT_TRUE(later.isRead(notes.key())) << "no re-notify interval: read stays read";
    // Another version's notes have another key: unread.
    later.add(std::make_unique<ReleaseNotesAnnouncement>(SoftwareVersion(2, 2, 0)));
    EXPECT_FALSE(later.isRead(ReleaseNotesAnnouncement(SoftwareVersion(2, 2, 0)).key()));
    // Where the store keeps it: the braced lower-case type and the hex digest.
    const QByteArray digest = QCryptographicHash::hash(QByteArray("\x02\x01\x01\x00", 4), QCryptographicHash::Sha1);
    // Pins the stored layout. With another group name, the read states that earlier runs saved
    // would no longer be found.
    EXPECT_EQ(AnnouncementDatabase::settingsGroup(notes.key()),
              "Announcements/{9a4c5dda-ff1c-4047-9522-bb5874a085c3}/" + QString::fromLatin1(digest.toHex()));
    EXPECT_EQ(store.settings.value(AnnouncementDatabase::settingsGroup(notes.key()) + "/State").toUInt(), 1u);
}

// A notice that comes back a week after it was read.
class WeeklyNotice : public Announcement
{
public:
    QUuid typeId() const override { return QUuid::fromString(u"{B0DF43F3-197B-4879-BC64-8EB365D535D0}"); }
    // The same id for each object, so a notice built in a later run has the same key as the one
    // read before.
    QByteArray instanceId() const override { return QByteArray("weekly"); }
    QString title() const override { return QStringLiteral("A new release"); }
    QString text() const override { return {}; }
    // 7 days of 86400 seconds make 604800.
    std::int64_t snoozeSeconds() const override { return 604800; }
    Priority priority() const override { return Normal; }
    bool isSticky() const override { return false; }
};

TEST(Announcements, AReadReleaseNoticeIsUnreadAgainInARunAWeekLater)
{
    struct Case
    {
        qint64 secondsLater;
        bool readThen;
    };
    // One second before the week ends the notice is still read; at exactly 604800 seconds it is
    // unread, so the limit itself counts as expired. The 30 days check a run long after it.
    for (const Case c : {Case{604799, true}, Case{604800, false}, Case{30 * 86400, false}}) {
        SCOPED_TRACE(c.secondsLater);
        Store store;
        Clock clock;
        const Announcement::Key key = WeeklyNotice().key();
        {
            AnnouncementDatabase run(store.settings, clock.function());
            run.add(std::make_unique<WeeklyNotice>());
            run.markAsRead(key);
            const QString snooze = AnnouncementDatabase::settingsGroup(key) + "/SnoozeUntil";
            // Read on 2 March at 9:00, the notice is snoozed until 9 March at 9:00.
            EXPECT_EQ(store.settings.value(snooze).toDateTime(), clock.now.addSecs(604800));
            // Marking again changes nothing, not even the snooze.
            clock.now = clock.now.addSecs(60);
            run.markAsRead(key);
            // The clock is now 60 seconds further on, so taking 60 off the expected value names
            // the same moment as before. A snooze counted anew would be a minute later.
            EXPECT_EQ(store.settings.value(snooze).toDateTime(), clock.now.addSecs(604800 - 60));
            // Set back, so that secondsLater counts from the first reading and not from the second
            // marking.
            clock.now = clock.now.addSecs(-60);
        }
        clock.now = clock.now.addSecs(c.secondsLater);
        AnnouncementDatabase later(store.settings, clock.function());
        later.add(std::make_unique<WeeklyNotice>());
        EXPECT_EQ(later.isRead(key), c.readThen);
        // An expired snooze is gone from the settings once the notice has been added again, while
        // a running one stays. The validity of the value thus goes with the read state.
        EXPECT_EQ(store.settings.value(AnnouncementDatabase::settingsGroup(key) + "/SnoozeUntil").isValid(),
                  c.readThen);
    }
}

TEST(Announcements, TheSameKeyAddedTwiceIsListedOnce)
{
    Store store;
    Clock clock;
    AnnouncementDatabase database(store.settings, clock.function());
    // Created before the first add, so it counts each row the model announces. The duplicate must
    // not announce one.
    QSignalSpy inserted(database.model(), &QAbstractItemModel::rowsInserted);
    database.add(feedNotice(message("Maintenance")));
    // Same texts, other priority and flag: the same notice.
    database.add(feedNotice(message("Maintenance", Announcement::High, true)));
    EXPECT_EQ(database.count(), 1);
    EXPECT_EQ(inserted.size(), 1);
    // The first object stays: the High priority and the sticky flag of the second are dropped, not
    // merged in.
    EXPECT_EQ(database.at(0)->priority(), Announcement::Normal);
    database.add(nullptr);
    EXPECT_EQ(database.count(), 1);
}

TEST(Announcements, TheModelShowsEachNoticeUnderItsRoles)
{
    Store store;
    Clock clock;
    AnnouncementDatabase database(store.settings, clock.function());
    database.add(feedNotice(message("Service", Announcement::High, false, "Tonight")));
    // Both texts are empty, which sets off the fallback title checked below.
    database.add(feedNotice(message("")));
    AnnouncementModel& model = *database.model();
    ASSERT_EQ(model.rowCount(), 2);
    const QModelIndex first = model.index(0, 0);
    EXPECT_EQ(first.data().toString(), "Service");
    EXPECT_EQ(first.data(AnnouncementModel::TextRole).toString(), "Tonight");
    EXPECT_EQ(first.data(AnnouncementModel::TimestampRole).toDateTime(), clock.now);
    EXPECT_FALSE(first.data(AnnouncementModel::ReadRole).toBool());
    EXPECT_EQ(first.data(AnnouncementModel::PriorityRole).value<Announcement::Priority>(), Announcement::High);
    EXPECT_EQ(first.data(AnnouncementModel::KeyRole).value<Announcement::Key>(), database.at(0)->key());
    EXPECT_FALSE(first.data(Qt::DecorationRole).isValid());
    // Row 5 lies beyond the two rows, and the model answers with an invalid value.
    EXPECT_FALSE(model.index(5, 0).data().isValid());
    // A message without a title is named after the running version.
    EXPECT_EQ(model.index(1, 0).data().toString(), "Notification for version 2.1.1");

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    database.markAsRead(database.at(0)->key());
    ASSERT_EQ(changed.size(), 1);
    // The third argument of dataChanged is the list of roles. Only ReadRole may be in it, since
    // marking changes nothing else that a view shows.
    EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>{AnnouncementModel::ReadRole});
    EXPECT_TRUE(first.data(AnnouncementModel::ReadRole).toBool());

    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    database.remove(database.at(0)->key());
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(database.count(), 1);
    // Row 0 is now the untitled message, as the first removal moved it up. With the last notice
    // gone the action hides again.
    database.remove(database.at(0)->key());
    EXPECT_FALSE(database.action()->isVisible());
}

TEST(Announcements, TheSummaryPutsAnUrgentOrStickyNoticeFirst)
{
    struct Notice
    {
        const char* title;
        Announcement::Priority priority;
        bool sticky;
        bool read;
    };
    struct Case
    {
        const char* what;
        std::vector<Notice> notices;
        QString text;
        Announcement::Priority priority;
    };
    // The expected texts follow one rule: a sticky notice, or an unread High one, comes first with
    // title and subtitle, and the unread rest is counted below. The count says "more" only when
    // the first notice is itself unread: with three unread and one of them featured it reads 2
    // more, but under a read sticky one it reads 3 without "more". A read High notice that is not
    // sticky is not featured, as the last case shows.
    const std::vector<Case> cases = {
        {"one urgent unread and two other unread",
         {{"Plain", Announcement::Normal, false, false},
          {"Urgent", Announcement::High, false, false},
          {"Other", Announcement::Normal, false, false}},
         "Urgent\nsub Urgent\n\n2 more unread notification(s)",
         Announcement::High},
        {"an urgent one alone", {{"Urgent", Announcement::High, false, false}}, "Urgent\nsub Urgent", Announcement::High},
        {"a read sticky one and three unread",
         {{"A", Announcement::Normal, false, false},
          {"Sticky", Announcement::Normal, true, true},
          {"B", Announcement::Normal, false, false},
          {"C", Announcement::Normal, false, false}},
         "Sticky\nsub Sticky\n\n3 unread notification(s)",
         Announcement::Normal},
        {"an unread sticky one and one other",
         {{"Sticky", Announcement::High, true, false}, {"B", Announcement::Normal, false, false}},
         "Sticky\nsub Sticky\n\n1 more unread notification(s)",
         Announcement::High},
        {"a read urgent sticky one alone", {{"Sticky", Announcement::High, true, true}}, "Sticky\nsub Sticky",
         Announcement::High},
        {"two unread plain ones",
         {{"A", Announcement::Normal, false, false}, {"B", Announcement::Normal, false, false}},
         "2 unread notification(s)",
         Announcement::Normal},
        {"only read ones", {{"A", Announcement::High, false, true}, {"B", Announcement::Normal, false, true}}, "",
         Announcement::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store store;
        Clock clock;
        AnnouncementDatabase database(store.settings, clock.function());
        for (const Notice& notice : c.notices) {
            // A named variable, because constData points into it and must stay valid until message
            // has made its QString.
            const QByteArray subtitle = QByteArray("sub ") + notice.title;
            database.add(feedNotice(message(notice.title, notice.priority, notice.sticky, subtitle.constData())));
            // The notice just added is the last row. That holds because the titles within a case
            // differ; a repeated one would not be listed, and an earlier notice would be marked.
            if (notice.read)
                database.markAsRead(database.at(database.count() - 1)->key());
        }
        EXPECT_EQ(database.summary().text, c.text);
        EXPECT_EQ(database.summary().priority, c.priority);
    }
}

TEST(Announcements, TheSummaryFollowsTheNotices)
{
    Store store;
    Clock clock;
    AnnouncementDatabase database(store.settings, clock.function());
    database.add(feedNotice(message("A")));
    EXPECT_EQ(database.summary().text, "1 unread notification(s)");
    EXPECT_TRUE(database.hasUnread());
    // The same database is asked again after each change, so a summary worked out once and kept
    // would fail here.
    database.markAsRead(database.at(0)->key());
    EXPECT_EQ(database.summary().text, "");
    EXPECT_EQ(database.unreadCount(), 0);
    database.add(feedNotice(message("B", Announcement::High)));
    EXPECT_EQ(database.summary().priority, Announcement::High);
}

} // namespace AnnouncementsTestFile
