// The auto-save timers, driven by the event loop with short intervals.

#include "pellin_core/logging.h"

#include "storage_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <string>
#include <thread>

namespace AutoSaveTestFile {

using namespace StorageTest;

// Runs the event loop until `done` holds or five seconds have passed.
bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer elapsed;
    elapsed.start();
    // The condition is tested before the clock, so one that already holds returns true without
    // running the event loop. Otherwise each pass runs a nested loop for about 2 ms, and that is
    // when the database's timers and calls queued from other threads get delivered.
    while (!done()) {
        if (elapsed.elapsed() > 5000)
            return false;
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

class AutoSave : public StorageFixture
{
protected:
    DatabaseId makeTimed(const QString& path, std::int32_t idle, std::int32_t maximum)
    {
        Archive::DatabaseInitialiser settings = Tarnel::createDatabaseInitialiser(idle, maximum);
        const DatabaseId db = Archive::initialiseDatabase(settings, defaultArrays());
        // The id is listed before the open, so a database whose open throws is still in the
        // fixture's list.
        m_databases.push_back(db);
        Archive::OpenInitialiser open;
        open.path = path;
        open.version = Tarnel::archiveVersion;
        open.openExisting = 0;
        Archive::openDatabase(open, db);
        return db;
    }
};

struct LogLine
{
    std::uint32_t code = 0;
    std::string text;
};

// The user pointer is the LogLine given to installLogCallback, which must outlive the
// installation. Each call overwrites the line, so only the latest message is kept.
void captureLog(std::uint32_t code, std::int64_t, const char* text, void* user)
{
    auto* line = static_cast<LogLine*>(user);
    line->code = code;
    line->text = text;
}

TEST_F(AutoSave, TheMaximumDelayIsAtLeastFourIdleIntervals)
{
    struct Case
    {
        std::int32_t idle;
        std::int32_t maximum;
        std::int32_t expected;
    };
    // Idle 1000 with maximum 0 is raised to 4 * 1000 = 4000, while 1000 already exceeds 4 * 100
    // and stays. With an idle interval of AutoSaveNever there is nothing to multiply, so the
    // maximum stays as given, be it 5 or AutoSaveNever.
    const Case cases[] = {
        {1000, 0, 4000},
        {100, 1000, 1000},
        {Archive::AutoSaveNever, 5, 5},
        {Archive::AutoSaveNever, Archive::AutoSaveNever, Archive::AutoSaveNever},
    };
    for (const Case& c : cases) {
        const DatabaseId db =
            Archive::initialiseDatabase(Tarnel::createDatabaseInitialiser(c.idle, c.maximum), defaultArrays());
        m_databases.push_back(db);
        EXPECT_EQ(Archive::getDb(db).getSettings().maximumInterval, c.expected) << c.idle << " " << c.maximum;
    }
}

TEST_F(AutoSave, TheProjectIntervalsRunNoTimer)
{
    TestSupport::TempDir dir;
    const DatabaseId db = makeNewAt(dir.file("archive.tarn"));
    addLamp(db, LampArray, 1);
    // The lamp leaves the database modified, yet no timer runs and nothing reaches the disk, so
    // tests built on makeNewAt are not disturbed by a save in the background.
    EXPECT_FALSE(Archive::getDb(db).hasAutoSaveTimers());
    EXPECT_TRUE(Archive::isDatabaseModified(db));
    EXPECT_FALSE(QFileInfo::exists(dir.file("archive.tarn")));
}

TEST_F(AutoSave, ADatabaseAtRestIsSavedAfterTheIdleInterval)
{
    TestSupport::TempDir dir;
    const DatabaseId db = makeTimed(dir.file("archive.tarn"), 20, 0);
    EXPECT_TRUE(Archive::getDb(db).hasAutoSaveTimers()) << "a new database is modified";
    addLamp(db, LampArray, 7);
    ASSERT_TRUE(waitFor([&] { return !Archive::isDatabaseModified(db); }));
    EXPECT_FALSE(Archive::getDb(db).hasAutoSaveTimers());
    EXPECT_EQ(levelOf(openAt(dir.file("archive.tarn")), LampArray, 0), 7);
}

TEST_F(AutoSave, ContinuousChangesAreSavedAfterTheMaximumDelay)
{
    TestSupport::TempDir dir;
    // Idle 100 ms, so the maximum delay is 400 ms; changes come every few
    // milliseconds, so the idle timer never runs out.
    const DatabaseId db = makeTimed(dir.file("archive.tarn"), 100, 0);
    const ObjectId id = addLamp(db, LampArray, 0);
    QElapsedTimer clock;
    clock.start();
    qint64 savedAt = -1;
    Archive::Notifier notifier;
    notifier.saveState = [&](int, bool saving) {
        // Only the first start of a save is timed; later ones must not move savedAt past the
        // changes it is compared with.
        if (saving && savedAt < 0)
            savedAt = clock.elapsed();
    };
    Archive::getDb(db).setNotifier(notifier);

    int changes = 0;
    qint64 lastChange = 0;
    ASSERT_TRUE(waitFor([&] {
        if (savedAt >= 0)
            return true;
        // The change is made inside the condition, so waitFor itself produces the steady stream,
        // one change per pass of about 2 ms, until the notifier has recorded a save.
        setLevel(db, LampArray, id, ++changes);
        lastChange = clock.elapsed();
        return false;
    }));
    EXPECT_GT(changes, 10);
    // A save by the idle timer would come 100 ms or more after the last change. One forced by the
    // maximum delay follows within a few milliseconds: a change at 398 and a save at 401 differ by
    // 3.
    EXPECT_LT(savedAt - lastChange, 100) << "saved while the changes went on";
    EXPECT_FALSE(Archive::getDb(db).hasAutoSaveTimers());
}

TEST_F(AutoSave, ChangesOnAnotherThreadStartTheTimersOnTheDatabasesThread)
{
    TestSupport::TempDir dir;
    const DatabaseId db = makeTimed(dir.file("archive.tarn"), 20, 0);
    // The new database is modified and has timers of its own. Waiting for that first save to end
    // them means that any later save must come from the worker's change.
    ASSERT_TRUE(waitFor([&] { return !Archive::getDb(db).hasAutoSaveTimers(); }));
    EXPECT_FALSE(Archive::isDatabaseModified(db));

    std::thread worker([&] { addLamp(db, LampArray, 3); });
    // After the join the change is complete, but this thread has not run its event loop since, so
    // the request to start the timers is still undelivered when the next checks run.
    worker.join();
    EXPECT_TRUE(Archive::isDatabaseModified(db));
    EXPECT_FALSE(Archive::getDb(db).hasAutoSaveTimers()) << "the request waits for the database's thread";
    ASSERT_TRUE(waitFor([&] { return !Archive::isDatabaseModified(db); }));
    EXPECT_EQ(levelOf(openAt(dir.file("archive.tarn")), LampArray, 0), 3);
}

TEST_F(AutoSave, AFailedAutoSaveIsLoggedAndStopsTheTimers)
{
    TestSupport::TempDir dir;
    LogLine line;
    Logging::installLogCallback(&captureLog, &line);
    const DatabaseId db = makeTimed(dir.file("archive.tarn"), 20, 0);
    // A plain file now stands where the database is to be saved, which makes the idle save fail.
    writeAll(dir.file("archive.tarn"), "not a folder");
    const bool logged = waitFor([&] { return !line.text.empty(); });
    // The callback is removed before the assertion, because a failing ASSERT_TRUE returns at once
    // and would leave the logger holding a pointer to a dead local.
    Logging::removeLogCallback(&captureLog, &line);
    ASSERT_TRUE(logged);
    EXPECT_EQ(line.code, 114u);
    EXPECT_EQ(line.text, "Error autosaving database\n");
    EXPECT_FALSE(Archive::getDb(db).hasAutoSaveTimers());
    EXPECT_TRUE(Archive::isDatabaseModified(db));
}

} // namespace AutoSaveTestFile
