/*
 * Runs the online fixture library against a fake HTTP service and temporary folders, covering the
 * mirror of index and tables, batch downloads, single downloads and the checks made before a
 * definition is installed. Each test scripts the service's answers, builds a library on the shared
 * folders and settings, and then processes events until replies have been handled. Results are
 * read from three places: the files on disk, the stored tags, and the requests the service
 * recorded. A second library made on the same folders plays the part of the next program start.
 * Delays, stall limits and a replaceable clock keep the timing cases short.
 */
#include "fake_fixture_service.h"
#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_model.h"
#include "fixture_library/online_fixture_library.h"
#include "fixture_index_builder.h"
#include "library_folder_builder.h"
#include "model/core/fixture_model_key.h"
#include "pellin_core/progress_handler.h"
#include "pellin_core/settings/versioned_settings.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

namespace OnlineFixtureLibraryTestFile {

using namespace FixtureLibraryTestSupport;

// Path that the library puts before each request, so scripted answers must carry it too.
const QByteArray Prefix = "/fixture_library/v4";

// Keeps the event loop turning in slices of up to 20 ms until the condition holds or time runs
// out. The condition is evaluated once more at the end, so one met during the last slice still
// counts as success.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Collects the log lines of the online library.
class LogCapture
{
public:
    LogCapture()
    {
        // The list is static and outlives each capture, so lines from an earlier test have to go
        // first.
        s_lines.clear();
        // Qt takes a plain function pointer here, so the lambda cannot capture this object and has
        // to write to a static list. Lines are collected without being passed on to the previous
        // handler.
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            s_lines.append(text);
        });
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    bool contains(const QString& text) const
    {
        return std::any_of(s_lines.begin(), s_lines.end(), [&](const QString& line) { return line.contains(text); });
    }

private:
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

// Gives each test its own folders, settings and service. The library objects are built in the test
// bodies, because most cases need files or answers in place beforehand.
class OnlineFixtureLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both formats are redirected before the settings object exists, so tags are stored in the
        // temporary folder and not among the settings of whoever runs the tests.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folders.file(QStringLiteral("config")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folders.file(QStringLiteral("config")));
        settings = std::make_unique<VersionedSettings>(QStringLiteral("KivorraTests"), QStringLiteral("Online"),
                                                       SoftwareVersion(2, 1, 1));
        folders.writeTables();
    }

    // The library gets a bare pointer to the settings, so it must not outlive this fixture.
    // Calling this twice in one test imitates a restart with the same stored files and tags.
    std::unique_ptr<OnlineFixtureLibrary> makeOnline(const QString& base)
    {
        return std::make_unique<OnlineFixtureLibrary>(base, folders.root("system"), folders.root("user"),
                                                      folders.root("downloads"), settings.get());
    }
    std::unique_ptr<FixtureLibrary> makeLibrary()
    {
        auto library = std::make_unique<FixtureLibrary>(folders.root("system"), folders.root("user"),
                                                        folders.root("downloads"));
        library->loadLibrary(nullptr);
        return library;
    }
    // Writes the index and returns its bytes, so it can be served as an answer or installed
    // directly. Both Wash modes name moon.png, which lets a batch show that a shared gobo is
    // fetched once. The Sneaky row names files outside its folder, for the test on path limits.
    QByteArray standardIndex()
    {
        return indexFile(folders.file(QStringLiteral("service/index.sqlite")),
                         {{5, 1, 0, "Wash A", "wash_a.dat", 3, 2, "A", "star.png,moon.png"},
                          {5, 1, 1, "Wash B", "wash_b.dat", 3, 2, "B", "moon.png"},
                          {8, 2, 0, "Beam", "beam.dat", 1, 1, "", ""},
                          {5, 3, 0, "Sneaky", "../../escape.dat", 1, 1, "", "../x.png,/abs.png,%2e%2e,ok.png"}});
    }
    // The index installed as the last start-up left it.
    void installIndex() { folders.write(QStringLiteral("downloads/fixtures/fixture_index.sqlite"), standardIndex()); }

    // Declared first and so destroyed last: the settings still have their folder when they are
    // torn down.
    LibraryFolders folders;
    std::unique_ptr<VersionedSettings> settings;
    FakeFixtureService service;
};

TEST_F(OnlineFixtureLibraryTest, MirrorAsksWithStoredTagsAndKeepsWhatItCannotReplace)
{
    // These two files exist in the downloads folder while three tags are stored below.
    // manufacturers.txt has a tag but no file there, because set-up writes the tables under
    // system.
    folders.write(QStringLiteral("downloads/fixtures/functions.txt"), "Old = i\n");
    folders.write(QStringLiteral("downloads/fixtures/huecomponents.txt"), "old hues\n");
    settings->setValue(QStringLiteral("/fixtures/functions.txt"), QStringLiteral("\"f1\""));
    settings->setValue(QStringLiteral("/fixtures/manufacturers.txt"), QStringLiteral("\"m0\""));
    settings->setValue(QStringLiteral("/fixtures/huecomponents.txt"), QStringLiteral("\"h0\""));
    // The tag arrives with a "-gzip" suffix inside the quotes and is expected to be stored without
    // it, as "i1".
    service.answer(Prefix + "/fixtures/fixture_index.sqlite", 200, standardIndex(), {{"ETag", "\"i1-gzip\""}});
    // The tag differs from the stored "f1" on purpose: a 304 must not replace the tag that belongs
    // to the file on disk.
    service.answer(Prefix + "/fixtures/functions.txt", 304, {}, {{"ETag", "\"f2\""}});
    service.answer(Prefix + "/fixtures/manufacturers.txt", 200, "Acme = 5\n", {{"ETag", "\"m1\""}});
    service.answer(Prefix + "/fixtures/colours.txt", 404, "gone");
    service.answer(Prefix + "/fixtures/huecomponents.txt", 200, {}, {{"ETag", "\"h1\""}});

    LogCapture log;
    const auto online = makeOnline(service.baseUrl());
    QSignalSpy downloaded(online.get(), &OnlineFixtureLibrary::newFixtureDownloaded);
    QSignalSpy errors(online.get(), &OnlineFixtureLibrary::onlineFixtureLibraryError);
    EXPECT_TRUE(service.requests().empty()) << "nothing is asked before the refresh";
    online->refreshLibraryFiles();
    // The stored tag shows that the index reply has been handled. The other four replies may come
    // in any order, so the requests are awaited separately and pending events processed before
    // anything is checked.
    ASSERT_TRUE(waitUntil([&] { return settings->value(QStringLiteral("/fixtures/fixture_index.sqlite")).isValid(); }));
    ASSERT_TRUE(service.waitForRequests(5));
    QCoreApplication::processEvents();

    // The existing file is asked for with its tag; the deleted one without.
    EXPECT_EQ(service.requestsTo(Prefix + "/fixtures/functions.txt").at(0).headers.value("if-none-match"), "\"f1\"");
    // Sending the old tag could bring a 304 and leave the file missing for good, so without a file
    // the request goes out without a tag.
    EXPECT_EQ(service.requestsTo(Prefix + "/fixtures/manufacturers.txt").at(0).headers.value("if-none-match"), "");
    EXPECT_EQ(service.requestsTo(Prefix + "/fixtures/huecomponents.txt").at(0).headers.value("if-none-match"), "\"h0\"");

    EXPECT_EQ(settings->value(QStringLiteral("/fixtures/fixture_index.sqlite")).toString(), QStringLiteral("\"i1\""));
    // 304 and an empty 200 write and store nothing.
    EXPECT_EQ(folders.read(QStringLiteral("downloads/fixtures/functions.txt")), "Old = i\n");
    EXPECT_EQ(settings->value(QStringLiteral("/fixtures/functions.txt")).toString(), QStringLiteral("\"f1\""));
    EXPECT_EQ(folders.read(QStringLiteral("downloads/fixtures/huecomponents.txt")), "old hues\n");
    EXPECT_EQ(settings->value(QStringLiteral("/fixtures/huecomponents.txt")).toString(), QStringLiteral("\"h0\""));
    EXPECT_EQ(folders.read(QStringLiteral("downloads/fixtures/manufacturers.txt")), "Acme = 5\n");
    EXPECT_EQ(settings->value(QStringLiteral("/fixtures/manufacturers.txt")).toString(), QStringLiteral("\"m1\""));
    EXPECT_FALSE(QFileInfo::exists(folders.file(QStringLiteral("downloads/fixtures/colours.txt"))));
    EXPECT_TRUE(log.contains(QStringLiteral("Error server responded with the following ")));
    EXPECT_EQ(downloaded.count(), 0);
    EXPECT_EQ(errors.count(), 0) << "a missing colour table only logs";

    // The new index is open and its rows readable.
    QSqlQuery& rows = online->indexQuery();
    ASSERT_TRUE(rows.isActive());
    int count = 0;
    while (rows.next())
        ++count;
    EXPECT_EQ(count, 4);

    // The next start asks with the stored tags.
    const auto again = makeOnline(service.baseUrl());
    again->refreshLibraryFiles();
    // The service keeps its record across libraries: five requests from the first refresh and five
    // from this one make ten, and at(1) below is the second request for the index.
    ASSERT_TRUE(service.waitForRequests(10));
    EXPECT_EQ(service.requestsTo(Prefix + "/fixtures/fixture_index.sqlite").at(1).headers.value("if-none-match"), "\"i1\"");
}

// Without an index on this computer (a first start) the library makes no
// database connection; the index the refresh stores is read at once.
TEST_F(OnlineFixtureLibraryTest, TheIndexConnectionIsMadeOnceThereIsAnIndex)
{
    // Connection names are shared by the whole process, so the checks compare with this snapshot
    // and do not assume an empty list.
    const QStringList before = QSqlDatabase::connectionNames();
    service.answer(Prefix + "/fixtures/fixture_index.sqlite", 200, standardIndex(), {{"ETag", "\"i1\""}});
    const auto online = makeOnline(service.baseUrl());
    EXPECT_EQ(QSqlDatabase::connectionNames(), before);
    EXPECT_FALSE(online->indexQuery().isActive());
    online->refreshLibraryFiles();
    ASSERT_TRUE(waitUntil([&] { return online->indexQuery().isActive(); }));
    int count = 0;
    while (online->indexQuery().next())
        ++count;
    EXPECT_EQ(count, 4);
    // Exactly one connection was added, although the query was asked for many times before and
    // after the index arrived.
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), before.size() + 1);

    // With the index stored, the next library reads it as it is made.
    const auto again = makeOnline(service.baseUrl());
    EXPECT_TRUE(again->indexQuery().isActive());
}

TEST_F(OnlineFixtureLibraryTest, OnlyAnUnreachableIndexIsAnError)
{
    {
        // The service is reached and answers, so a 404 for the index does not count as
        // unreachable.
        service.answer(Prefix + "/fixtures/fixture_index.sqlite", 404, "no index");
        const auto online = makeOnline(service.baseUrl());
        QSignalSpy errors(online.get(), &OnlineFixtureLibrary::onlineFixtureLibraryError);
        online->refreshLibraryFiles();
        ASSERT_TRUE(service.waitForRequests(5));
        // Asserting that nothing happened needs time for it to happen: the replies get 100 ms to
        // raise an error.
        QTest::qWait(100);
        EXPECT_EQ(errors.count(), 0);
    }
    // Port 0 lets the system choose a free port. Once the listener is closed, nothing answers
    // there and the connection is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    const auto online = makeOnline(QStringLiteral("http://127.0.0.1:%1").arg(port));
    QSignalSpy errors(online.get(), &OnlineFixtureLibrary::onlineFixtureLibraryError);
    online->refreshLibraryFiles();
    ASSERT_TRUE(errors.wait(5000));
    EXPECT_EQ(errors.at(0).at(0).value<OnlineFixtureLibraryErrors>(), OnlineFixtureLibraryUnavailable);
    // All requests fail on this port, so the extra wait would reveal a second report from one of
    // the tables.
    QTest::qWait(100);
    EXPECT_EQ(errors.count(), 1) << "only the index request reports";
}

TEST_F(OnlineFixtureLibraryTest, RedirectOutOfTheServiceIsNeverFollowed)
{
    // A second service with its own address serves as the foreign target; its request record shows
    // whether it was contacted.
    FakeFixtureService elsewhere;
    elsewhere.answer("/evil", 200, "evil");
    service.answer(Prefix + "/fixtures/colours.txt", 302, {}, {{"Location", elsewhere.baseUrl().toUtf8() + "/evil"}});
    service.answer(Prefix + "/fixtures/functions.txt", 302, {}, {{"Location", Prefix + "/fixtures/functions2.txt"}});
    service.answer(Prefix + "/fixtures/functions2.txt", 200, "Moved = i\n");
    LogCapture log;
    const auto online = makeOnline(service.baseUrl());
    QSignalSpy errors(online.get(), &OnlineFixtureLibrary::onlineFixtureLibraryError);
    online->refreshLibraryFiles();
    // Refusing the redirect is reported through the error signal as well as the log.
    ASSERT_TRUE(errors.wait(5000));
    EXPECT_TRUE(log.contains(QStringLiteral("Fixture library request redirected to ") + elsewhere.baseUrl() + "/evil"));
    // The refused and the followed redirect finish independently, so the file may not be there yet
    // when the error arrives.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(folders.file(QStringLiteral("downloads/fixtures/functions.txt"))); }));
    // A redirect inside the service is followed and stored under the asked name.
    EXPECT_EQ(folders.read(QStringLiteral("downloads/fixtures/functions.txt")), "Moved = i\n");
    EXPECT_TRUE(elsewhere.requests().empty());
    EXPECT_FALSE(QFileInfo::exists(folders.file(QStringLiteral("downloads/fixtures/colours.txt"))));
}

TEST_F(OnlineFixtureLibraryTest, BatchFetchesFixturesAndTheirGobosOnce)
{
    // Has to precede makeOnline, which opens an existing index as the library is made; the batch
    // takes its gobo names from there.
    installIndex();
    for (const QByteArray& file : {QByteArray("/fixtures/acme/wash_a.dat"), QByteArray("/fixtures/acme/wash_b.dat"),
                                   QByteArray("/fixtures/new_maker/beam.dat"), QByteArray("/gobos/star.png"),
                                   QByteArray("/gobos/moon.png")})
        service.answer(Prefix + file, 200, "content of " + file);
    const auto online = makeOnline(service.baseUrl());
    QSignalSpy downloaded(online.get(), &OnlineFixtureLibrary::newFixtureDownloaded);
    QStringList texts;
    // The second callback adds each progress text to the list handed over as the user pointer, so
    // an empty list means no stage was shown.
    ProgressHandler progress(
        [](unsigned long long, unsigned long long, void*) {},
        [](const QString& text, const QString&, void* user) { static_cast<QStringList*>(user)->append(text); }, &texts);
    qint64 clock = 0;
    // The library now reads time from this variable, so elapsed time depends on the test and not
    // on the speed of the machine.
    online->setClock([&] { return clock; });

    const QString base = online->getFixtureUrl();
    EXPECT_EQ(base, QStringLiteral("/fixture_library/v4/fixtures"));
    EXPECT_EQ(online->getGoboUrl(), QStringLiteral("/fixture_library/v4/gobos"));
    online->downloadFiles({base + "/acme/wash_a.dat", base + "/acme/wash_b.dat", base + "/new_maker/beam.dat"},
                          &progress);
    // Three fixtures plus star.png and moon.png make five, with moon.png counted once although
    // both Wash modes name it. The number is known on return, before any reply is processed.
    EXPECT_EQ(online->getExpectedCount(), 5);
    EXPECT_EQ(online->getBatchTimeout(), 20000);
    // Set before events run, so replies see 1499 ms elapsed, one short of the 1500 that opens the
    // progress stage.
    clock = 1499;
    ASSERT_TRUE(waitUntil([&] { return downloaded.count() == 5; }));
    EXPECT_EQ(online->getExpectedCount(), 0);
    EXPECT_EQ(service.requests().size(), 5u);
    // The folder comes from the requested path and is created when missing.
    EXPECT_EQ(folders.read(QStringLiteral("downloads/fixtures/new_maker/beam.dat")), "content of /fixtures/new_maker/beam.dat");
    EXPECT_EQ(folders.read(QStringLiteral("downloads/gobos/star.png")), "content of /gobos/star.png");
    EXPECT_TRUE(texts.isEmpty()) << "a batch done within 1.5 s shows no progress";

    // Replies 1.5 s after the start open the progress stage, closed with the last one.
    online->downloadFiles({base + "/acme/wash_a.dat"}, &progress);
    // The second batch began at 1499, so the clock now reads 2999 and exactly 1500 ms have passed,
    // which is enough to open the stage.
    clock += 1500;
    ASSERT_TRUE(waitUntil([&] { return online->getExpectedCount() == 0; }));
    EXPECT_TRUE(texts.contains(QStringLiteral("Downloading fixtures and relevant gobos")));
    // Each stage opened must be closed again, or the caller's progress display would stay nested.
    EXPECT_EQ(progress.getStageCount(), 0u);
}

TEST_F(OnlineFixtureLibraryTest, NamesFromTheIndexNeverLeaveTheDownloadsRoot)
{
    installIndex();
    service.answer(Prefix + "/gobos/ok.png", 200, "fine");
    const auto online = makeOnline(service.baseUrl());
    const QString base = online->getFixtureUrl();
    // Three shapes that do not fit a folder and a file name below the fixtures path: plain parent
    // steps, percent-encoded ones, and one folder too many.
    online->downloadFiles({base + "/acme/../../../escape.dat", base + "/%2e%2e/x.dat", base + "/a/b/c.dat"}, nullptr);
    QTest::qWait(200);
    online->downloadFiles({base + "/acme/wash_a.dat"}, nullptr);
    // wash_a.dat and its gobos star.png and moon.png are the three requests waited for.
    ASSERT_TRUE(service.waitForRequests(3));
    QTest::qWait(200);
    // The whole record is searched, including what the first call may have sent, which is why both
    // calls are followed by a wait.
    for (const auto& request : service.requests()) {
        EXPECT_FALSE(request.path.contains("..")) << request.path.constData();
        EXPECT_FALSE(request.path.contains("abs.png")) << request.path.constData();
        EXPECT_FALSE(request.path.contains("%2e")) << request.path.constData();
    }

    // A fixture whose index row names a path outside its folder is not fetched.
    const auto library = makeLibrary();
    const std::size_t before = service.requests().size();
    // The key is in the index but its file is "../../escape.dat". The call returns an empty path
    // and the request count stays the same, so the name is turned down before the network is used.
    EXPECT_EQ(online->downloadFixture(*library, FixtureModelKey(5, 3, 0), nullptr), QString());
    QTest::qWait(100);
    EXPECT_EQ(service.requests().size(), before);
    EXPECT_FALSE(QFileInfo::exists(folders.file(QStringLiteral("escape.dat"))));
}

TEST_F(OnlineFixtureLibraryTest, DownloadFixtureWaitsForItsFileOrTheCancel)
{
    installIndex();
    const auto library = makeLibrary();
    const auto online = makeOnline(service.baseUrl());
    QSignalSpy downloaded(online.get(), &OnlineFixtureLibrary::newFixtureDownloaded);
    service.answer(Prefix + "/fixtures/acme/wash_a.dat", 200, "fixture = Wash A\n");
    // Blocks until the file is stored and returns its full path, so the checks below need no
    // waiting.
    const QString path = online->downloadFixture(*library, FixtureModelKey(5, 1, 0), nullptr);
    EXPECT_EQ(path, folders.file(QStringLiteral("downloads/fixtures/acme/wash_a.dat")));
    EXPECT_EQ(folders.read(QStringLiteral("downloads/fixtures/acme/wash_a.dat")), "fixture = Wash A\n");
    EXPECT_EQ(downloaded.count(), 1);

    // An empty answer stores nothing, so there is no path to give.
    service.answer(Prefix + "/fixtures/acme/wash_b.dat", 200, {});
    EXPECT_EQ(online->downloadFixture(*library, FixtureModelKey(5, 1, 1), nullptr), QString());
    EXPECT_EQ(online->downloadFixture(*library, FixtureModelKey(5, 9, 0), nullptr), QString()) << "not in the index";

    // Replaces the earlier answer for this path with one held back for 3000 ms, long enough for
    // the cancel to come first.
    service.answer(Prefix + "/fixtures/acme/wash_b.dat", FakeFixtureService::Answer{200, "late", {}, 3000});
    ProgressHandler progress(nullptr, nullptr, nullptr);
    QTimer cancel;
    cancel.setSingleShot(true);
    QObject::connect(&cancel, &QTimer::timeout, [&] { progress.cancel(); });
    // The timer can fire during the blocking call because the download keeps processing events
    // while it waits.
    cancel.start(100);
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(online->downloadFixture(*library, FixtureModelKey(5, 1, 1), &progress), QString());
    // Below the 3000 ms delay, so the return must come from the cancel at 100 ms and not from the
    // reply.
    EXPECT_LT(waited.elapsed(), 2500);
    EXPECT_EQ(progress.getStageCount(), 0u);
}

// Every way a single definition's download can fail tells why, for the
// helper's notice: the service's answer, the network, the index, the stall.
TEST_F(OnlineFixtureLibraryTest, AFailedDownloadSaysWhy)
{
    const auto library = makeLibrary();
    const QByteArray wash = Prefix + "/fixtures/acme/wash_a.dat";
    QString failure;
    {
        // No index has been installed yet, so the download fails before any file is asked for and
        // the reason names the missing list. The scope ends this library before the index is put
        // in place.
        const auto online = makeOnline(service.baseUrl());
        EXPECT_EQ(online->downloadFixture(*library, FixtureModelKey(5, 1, 0), nullptr, &failure), QString());
        EXPECT_EQ(failure, QStringLiteral("The list of online fixture types is not on this computer yet. Connect to "
                                          "the internet, wait for the library to update, then try again."));
    }
    installIndex();
    // Each row pairs an answer with the exact text expected. The last one has a good answer ready
    // but a key that the index lacks, so the index decides before the service's answer matters.
    const struct
    {
        const char* what;
        FakeFixtureService::Answer answer;
        FixtureModelKey key;
        QString failure;
    } cases[] = {
        {"busy service",
         {503, "busy", {}, 0},
         FixtureModelKey(5, 1, 0),
         QStringLiteral("The service is busy or down for maintenance. Try again later.")},
        {"missing file",
         {404, "gone", {}, 0},
         FixtureModelKey(5, 1, 0),
         QStringLiteral("The server does not have what was asked for: it may have been moved or removed.")},
        {"empty file",
         {200, {}, {}, 0},
         FixtureModelKey(5, 1, 0),
         QStringLiteral("The fixture library service sent an empty file. Try again later.")},
        {"not listed",
         {200, "x", {}, 0},
         FixtureModelKey(5, 9, 0),
         QStringLiteral("The online fixture library does not list this fixture type.")},
    };
    const auto online = makeOnline(service.baseUrl());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        service.answer(wash, c.answer);
        // Cleared so that a case that leaves the text unset cannot pass with the message of the
        // one before.
        failure.clear();
        EXPECT_EQ(online->downloadFixture(*library, c.key, nullptr, &failure), QString());
        EXPECT_EQ(failure, c.failure);
    }

    // Set after the table so the short limit applies to this case alone. The answer is held for 20
    // s, far beyond 150 ms.
    online->setStallLimit(150);
    service.answer(wash, FakeFixtureService::Answer{200, "late", {}, 20000});
    EXPECT_EQ(online->downloadFixture(*library, FixtureModelKey(5, 1, 0), nullptr, &failure), QString());
    EXPECT_EQ(failure, QStringLiteral("The download stopped making progress and was given up. Check this computer's "
                                      "internet connection, then try again."));

    // A service that is not there.
    quint16 closed = 0;
    {
        // The listener is destroyed at the end of the block, which frees the port, so the
        // connection below is refused and does not time out.
        QTcpServer taken;
        ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
        closed = taken.serverPort();
    }
    const auto absent = makeOnline(QStringLiteral("http://127.0.0.1:%1").arg(closed));
    EXPECT_EQ(absent->downloadFixture(*library, FixtureModelKey(5, 1, 0), nullptr, &failure), QString());
    EXPECT_EQ(failure,
              QStringLiteral("The server refused the connection. Check the address, and that the service is running."));
}

TEST_F(OnlineFixtureLibraryTest, CorruptIndexIsReportedAndTheLibraryGoesOn)
{
    // Plain filler with no SQLite header, so opening the file as a database fails.
    folders.write(QStringLiteral("downloads/fixtures/fixture_index.sqlite"), QByteArray(4096, 'x'));
    // Must exist before the library is made, because the failure is logged during construction.
    LogCapture log;
    const auto online = makeOnline(service.baseUrl());
    EXPECT_TRUE(log.contains(QStringLiteral("Failed to open the Fixture Database located at ")));
    EXPECT_FALSE(online->indexQuery().isActive());
    const auto library = makeLibrary();
    // Without a readable index the key cannot be turned into a file name, so the result is an
    // empty path.
    EXPECT_EQ(online->downloadFixture(*library, FixtureModelKey(5, 1, 0), nullptr), QString());

    // A good index from the service replaces it.
    service.answer(Prefix + "/fixtures/fixture_index.sqlite", 200, standardIndex());
    online->refreshLibraryFiles();
    // This answer has no tag, so the active query is the sign that the new index is in use.
    ASSERT_TRUE(waitUntil([&] { return online->indexQuery().isActive(); }));
}

TEST_F(OnlineFixtureLibraryTest, TimedOutBatchClosesItsProgressAndCountsNoLateReply)
{
    // The index lists neither of the zeta files, so no gobos join and the batch holds exactly two
    // entries.
    installIndex();
    service.answer(Prefix + "/fixtures/zeta/bar.dat", 200, "bar");
    service.answer(Prefix + "/fixtures/zeta/slow.dat", FakeFixtureService::Answer{200, "slow", {}, 1500});
    const auto online = makeOnline(service.baseUrl());
    QSignalSpy downloaded(online.get(), &OnlineFixtureLibrary::newFixtureDownloaded);
    ProgressHandler progress([](unsigned long long, unsigned long long, void*) {}, nullptr, nullptr);
    qint64 clock = 0;
    online->setClock([&] { return clock; });
    const QString base = online->getFixtureUrl();
    online->downloadFiles({base + "/zeta/bar.dat", base + "/zeta/slow.dat"}, &progress);
    // The first reply sees 2000 ms elapsed and opens the stage; slow.dat is still outstanding and
    // keeps it open.
    clock = 2000;
    ASSERT_TRUE(waitUntil([&] { return online->getReceivedCount() == 1; }));
    EXPECT_EQ(progress.getStageCount(), 1u) << "the first reply after 1.5 s opens the stage";
    // The service went quiet for the batch's time-out.
    ASSERT_TRUE(QMetaObject::invokeMethod(online.get(), "downloadTimedOut"));
    EXPECT_EQ(progress.getStageCount(), 0u);
    EXPECT_EQ(online->getExpectedCount(), 0);
    // The late file is still stored and announced, giving two signals, but it belongs to a closed
    // batch: the received count stays at 1 and no stage is reopened.
    ASSERT_TRUE(waitUntil([&] { return downloaded.count() == 2; }));
    EXPECT_EQ(online->getReceivedCount(), 1) << "a reply after the time-out is not counted";
    EXPECT_EQ(progress.getStageCount(), 0u);
}

} // namespace OnlineFixtureLibraryTestFile

namespace OnlineFixtureLibraryDownloadsTestFile {

using namespace FixtureLibraryTestSupport;
using OnlineFixtureLibraryTestFile::OnlineFixtureLibraryTest;
using OnlineFixtureLibraryTestFile::Prefix;

TEST_F(OnlineFixtureLibraryTest, OnlyHttpsOrALoopbackServiceIsAsked)
{
    struct Case
    {
        const char* base;
        bool usable;
    };
    const Case cases[] = {
        {"https://fixtures.example.com", true},  {"http://127.0.0.1:8080", true},  {"http://[::1]:8080", true},
        {"http://fixtures.example.com", false},  {"http://192.168.1.4", false},    {"ftp://127.0.0.1", false},
        {"file:///tmp/fixtures", false},         {"not a url", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OnlineFixtureLibrary::isUsableBase(QUrl(QString::fromLatin1(c.base))), c.usable) << c.base;

    // A plain-http service elsewhere is never asked: no download, no path.
    installIndex();
    const auto library = makeLibrary();
    // The index is installed and lists the key, so the empty result below follows from the address
    // and not from a missing entry.
    const auto online = makeOnline(QStringLiteral("http://fixtures.example.com"));
    EXPECT_FALSE(online->hasUsableBase());
    EXPECT_EQ(online->downloadFixture(*library, FixtureModelKey(5, 1, 0), nullptr), QString());
}

TEST_F(OnlineFixtureLibraryTest, AStalledDownloadIsGivenUpAfterTheLimit)
{
    installIndex();
    const auto library = makeLibrary();
    const auto online = makeOnline(service.baseUrl());
    // Without a caller's progress handler there is nothing to cancel, so this limit is what ends
    // the wait.
    online->setStallLimit(150);
    service.answer(Prefix + "/fixtures/acme/wash_a.dat", FakeFixtureService::Answer{200, "late", {}, 20000});
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(online->downloadFixture(*library, FixtureModelKey(5, 1, 0), nullptr), QString());
    // Half of the 20 s delay: the bound is generous for slow machines, yet still proves that the
    // reply was not awaited.
    EXPECT_LT(waited.elapsed(), 10000);
    EXPECT_FALSE(QFileInfo::exists(folders.file(QStringLiteral("downloads/fixtures/acme/wash_a.dat"))));
}

// What the service sent is checked before the library takes it; a refused
// file is deleted so that no later start loads it.
TEST_F(OnlineFixtureLibraryTest, DownloadedDefinitionsAreCheckedBeforeTheyAreInstalled)
{
    // Has to be on disk before makeLibrary loads the folders, so that key 5/7/0 is already taken
    // by a system type.
    folders.write(QStringLiteral("system/fixtures/acme/builtin.txt"), definitionText("Built In", 5, 7, 0));
    const auto library = makeLibrary();
    ASSERT_TRUE(library->findDefinition(FixtureModelKey(5, 7, 0)));
    struct Case
    {
        const char* name;
        QString relative;
        QByteArray content;
        const char* reason;
    };
    // A valid definition padded with as many bytes as the limit allows in total, so the file
    // exceeds it by the length of the definition. The content is sound at its start, which leaves
    // size as the ground for refusal.
    const QByteArray tooLarge =
        definitionText("Huge", 5, 8, 0) + QByteArray(int(FixtureLibrary::MaxDownloadedDefinitionBytes), '#');
    // Each file breaks one rule, and the reason is a fragment looked for in the error text. The
    // file under user is a proper definition, so its place alone is what refuses it.
    const Case cases[] = {
        {"empty", QStringLiteral("downloads/fixtures/acme/empty.txt"), QByteArray(), "empty"},
        {"not a definition", QStringLiteral("downloads/fixtures/acme/noise.txt"), "<html>Not found</html>",
         "not a fixture definition"},
        {"oversized", QStringLiteral("downloads/fixtures/acme/huge.txt"), tooLarge, "too large"},
        {"outside the downloads", QStringLiteral("user/elsewhere.txt"), definitionText("Away", 5, 9, 0),
         "not in the downloads folder"},
        {"a built-in type", QStringLiteral("downloads/fixtures/acme/builtin.txt"), definitionText("Fake", 5, 7, 0),
         "built-in fixture type"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(folders.write(c.relative, c.content) || c.content.isEmpty()) << c.name;
        QString error;
        EXPECT_FALSE(library->addDownloadedFixture(folders.file(c.relative), &error)) << c.name;
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << c.name << ": " << error.toStdString();
        // Deletion is expected inside the downloads folder; for the file under user nothing is
        // claimed.
        if (c.relative.startsWith(QLatin1String("downloads"))) {
            EXPECT_FALSE(QFileInfo::exists(folders.file(c.relative))) << c.name << " is left for the next start";
        }
    }
    // The refused "Fake" shared this key, so the name shows that the built-in type was not
    // replaced.
    EXPECT_EQ(library->findDefinition(FixtureModelKey(5, 7, 0))->getSpec().name, QStringLiteral("Built In"));
    EXPECT_FALSE(library->findDefinition(FixtureModelKey(5, 9, 0)));

    // A sound definition joins the catalogue and its tree.
    folders.write(QStringLiteral("downloads/fixtures/acme/fresh.txt"), definitionText("Fresh", 5, 10, 0));
    QString error;
    EXPECT_TRUE(library->addDownloadedFixture(folders.file(QStringLiteral("downloads/fixtures/acme/fresh.txt")), &error))
        << error.toStdString();
    ASSERT_TRUE(library->findDefinition(FixtureModelKey(5, 10, 0)));
    // The source is recorded as downloads, which sets the new type apart from the built-in ones,
    // and the tree can find it without the library being loaded again.
    EXPECT_EQ(library->getSourceLibrary(FixtureModelKey(5, 10, 0)), int(FixtureLibraryTypes::SourceDownloads));
    EXPECT_TRUE(library->getModel().getIndex(FixtureModelKey(5, 10, 0)).isValid());
}

} // namespace OnlineFixtureLibraryDownloadsTestFile
