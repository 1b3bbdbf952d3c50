/*
 * Tests how themes are loaded from folders and archives, how a manager registers the chosen
 * theme's resources, and how a monitor announces the clock. The fixture keeps theme sources,
 * working folder and extraction cache in separate temporary directories, so a test can tell where
 * files land. Folder cases put a manifest beside a copy of the test theme's resource file; archive
 * cases pack the test theme through FileArchive or build tar bytes by hand. Archives need a
 * working folder to be set first. The clock tests stand apart and drive the monitor with a time
 * they set themselves.
 */
#include "pellin_core/io/file_archive.h"
#include "support/built_path.h"
#include "touch/system_time_monitor.h"
#include "touch/theme_library.h"
#include "touch/theme_manager.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

namespace ThemeLibraryTestFile {

using namespace Touch;

// A function: the executable's folder is known once the application object exists.
QString testThemeFolder()
{
    return TestSupport::builtPath(TOUCH_TEST_THEME);
}
// Has to equal the uuid in the test theme's theme.json, since the tests find the loaded theme by
// it. The checksum test also searches an archive for its leading digits as text.
const QUuid TestThemeUuid = QUuid::fromString(QStringLiteral("{5d6b8f0e-2a41-4c1e-9b7a-3f2d1c0e9a11}"));

// A file that cannot be opened gives the same empty result as an empty file, so callers that need
// the content check for it.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed open ends this helper alone: the failure is recorded and the calling test runs on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Everything below the folder, as relative paths.
QStringList contentsOf(const QString& folder)
{
    QStringList names;
    // Hidden entries count too, so a leftover dot file fails a check for emptiness. A folder that
    // does not exist also gives an empty list.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order; sorting makes the result repeatable.
    names.sort();
    return names;
}

// A tar member: 512-byte header (ustar), data padded to 512.
QByteArray tarEntry(const QByteArray& name, const QByteArray& data, char type = '0', const QByteArray& link = {},
                    std::uint64_t announcedSize = ~0ull)
{
    // The header starts as zeros and each field is written over its fixed offset, so short names
    // and links stay padded with NULs.
    QByteArray header(512, '\0');
    header.replace(0, std::min<qsizetype>(name.size(), 100), name.left(100));
    header.replace(100, 8, "0000644\0", 8);
    header.replace(108, 8, "0000000\0", 8);
    header.replace(116, 8, "0000000\0", 8);
    // The default of all ones means "state the real size". Any other value goes into the header
    // while the data stays as given, which lets a test announce more than follows.
    const std::uint64_t size = announcedSize == ~0ull ? static_cast<std::uint64_t>(data.size()) : announcedSize;
    // Tar sizes are octal text: 513 bytes become 00000001001 and a NUL, which fills the 12-byte
    // field.
    header.replace(124, 12, QByteArray::number(static_cast<qulonglong>(size), 8).rightJustified(11, '0') + '\0');
    header.replace(136, 12, "00000000000\0", 12);
    header[156] = type;
    header.replace(157, std::min<qsizetype>(link.size(), 100), link.left(100));
    header.replace(257, 6, "ustar\0", 6);
    header.replace(263, 2, "00", 2);
    // The checksum is taken with its own field read as eight spaces. This has to come after the
    // other fields are written, because a later change to the header would make the sum wrong.
    header.replace(148, 8, "        ", 8);
    unsigned sum = 0;
    for (char c : header)
        sum += static_cast<unsigned char>(c);
    header.replace(148, 8, QByteArray::number(sum, 8).rightJustified(6, '0') + QByteArray("\0 ", 2));
    QByteArray padded = data;
    // The outer remainder keeps full blocks from gaining an extra one: 5 bytes get 507 zeros, 513
    // get 511, and 0 or 512 get none.
    padded.append(QByteArray((512 - data.size() % 512) % 512, '\0'));
    return header + padded;
}

QByteArray tarEnd()
{
    // Two 512-byte blocks of zeros mark the end of a tar.
    return QByteArray(1024, '\0');
}

class Themes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The resource file is made by the build. Stopping here gives one clear failure instead of
        // misleading ones in the tests that copy or pack it.
        ASSERT_TRUE(QFileInfo::exists(testThemeFolder() + QStringLiteral("/theme.rcc")));
        rcc = readFile(testThemeFolder() + QStringLiteral("/theme.rcc"));
        ASSERT_FALSE(rcc.isEmpty());
    }

    // A theme folder holding the manifest and the test theme's resources.
    QString makeTheme(const QString& name, const QByteArray& manifest, bool withRcc = true)
    {
        const QString path = themes.filePath(name);
        writeFile(path + QStringLiteral("/theme.json"), manifest);
        if (withRcc)
            writeFile(path + QStringLiteral("/theme.rcc"), rcc);
        return path;
    }

    static QByteArray manifest(const QJsonObject& object) { return QJsonDocument(object).toJson(); }

    // The test theme's two files at the root of a tar.gz.
    QString makeArchive(const QString& name, FileArchive::Format format = FileArchive::TarGz,
                        FileArchive::CompressionMode compression = FileArchive::Default)
    {
        // The checks are EXPECT because a fatal assertion cannot be used in a function that
        // returns a value. The archive is closed before its file, and both are done by the time
        // the path is returned, so the caller can load it at once.
        const QString path = themes.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        FileArchive archive;
        EXPECT_TRUE(archive.open(FileArchive::Write, file, format, compression));
        EXPECT_TRUE(archive.addFile(testThemeFolder() + QStringLiteral("/theme.json"), QStringLiteral("theme.json")));
        EXPECT_TRUE(archive.addFile(testThemeFolder() + QStringLiteral("/theme.rcc"), QStringLiteral("theme.rcc")));
        EXPECT_TRUE(archive.close());
        return path;
    }

    // `themes` holds the sources, `working` the folder that must stay untouched, and `cache`
    // whatever is extracted.
    QTemporaryDir themes;
    QTemporaryDir working;
    QTemporaryDir cache;
    QByteArray rcc;
};

TEST_F(Themes, StatusDecidesWhichThemesAreListed)
{
    struct Case
    {
        const char* status; // nullptr: no "status" member
        bool developer;
        bool listed;
    };
    // A release, an absent status and an empty one are listed for everybody, beta just for
    // developers. Other words are refused even for developers, and so is "Release", as case
    // counts.
    const Case cases[] = {
        {"release", false, true}, {nullptr, false, true},  {"", false, true},     {"beta", false, false},
        {"beta", true, true},     {"debug", true, false},  {"Release", true, false}, {"alpha", true, false},
    };
    for (const Case& c : cases) {
        QJsonObject object{{"uuid", QUuid::createUuid().toString()}};
        if (c.status)
            object.insert(QStringLiteral("status"), QString::fromLatin1(c.status));
        ThemeLibrary library(c.developer, cache.path());
        // Each case gets a fresh UUID and a fresh folder, so no case is refused as a duplicate of
        // an earlier one.
        const QString folder = makeTheme(QUuid::createUuid().toString(QUuid::Id128), manifest(object));
        EXPECT_EQ(library.loadThemeFolder(folder), c.listed) << (c.status ? c.status : "(none)") << c.developer;
    }
    // A status of the wrong type is not treated as absent. The missing uuid is not the cause of
    // the refusal: the next test loads a manifest whose uuid is unusable.
    ThemeLibrary library(true, cache.path());
    EXPECT_FALSE(library.loadThemeFolder(makeTheme(QStringLiteral("numeric"), R"({"status": 1})")));
}

TEST_F(Themes, TheManifestIsReadDefensively)
{
    ThemeLibrary library(false, cache.path());
    EXPECT_TRUE(library.loadThemeFolder(testThemeFolder()));
    const ThemeInfo* theme = library.find(TestThemeUuid);
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->revision, 3);
    EXPECT_EQ(theme->name, QStringLiteral("Test Theme"));
    EXPECT_EQ(theme->orientationOverride, Orientation::Portrait);
    EXPECT_EQ(theme->skins, (std::vector<ThemeSkin>{{1, QStringLiteral("Day")}, {2, QStringLiteral("Night")}}));
    EXPECT_EQ(library.rccPath(TestThemeUuid), testThemeFolder() + QStringLiteral("/theme.rcc"));
    EXPECT_EQ(library.skinName(TestThemeUuid, 2), QStringLiteral("Night"));
    EXPECT_EQ(library.skinName(TestThemeUuid, 3), QString());

    struct Case
    {
        const char* name;
        QByteArray json;
        bool loads;
    };
    // Text that is not a JSON object gives no theme. An object with members of the wrong type
    // still loads, and those members take their defaults, as checked below.
    const Case cases[] = {
        {"array", "[1, 2]", false},
        {"number", "3", false},
        {"garbage", "{\"uuid\": ", false},
        {"empty", "", false},
        {"wrong types", R"({"uuid": 5, "revision": "7", "name": [], "skins": {"id": 1}, "orientationOverride": 1})",
         true},
        {"escaping previews",
         R"({"uuid": "{00000000-0000-4000-8000-000000000001}", "preview": "../../etc/passwd",
             "skins": [{"id": 4, "preview": "/etc/shadow"}, {"id": 5, "preview": "a/../../b"}, {"id": 6, "preview": ":/x"}]})",
         true},
    };
    for (const Case& c : cases) {
        ThemeLibrary one(false, cache.path());
        EXPECT_EQ(one.loadThemeFolder(makeTheme(QString::fromLatin1(c.name), c.json)), c.loads) << c.name;
    }
    // The folders written in the loop are still there, named after their cases, so they are loaded
    // again into a library that outlives the checks.
    ThemeLibrary typed(false, cache.path());
    ASSERT_TRUE(typed.loadThemeFolder(themes.filePath(QStringLiteral("wrong types"))));
    const ThemeInfo* wrong = typed.themeAt(0);
    EXPECT_TRUE(wrong->uuid.isNull());
    EXPECT_EQ(wrong->revision, 0);
    EXPECT_TRUE(wrong->name.isEmpty());
    EXPECT_TRUE(wrong->skins.empty());
    EXPECT_EQ(wrong->orientationOverride, Orientation::Unspecified);

    ThemeLibrary escaping(false, cache.path());
    ASSERT_TRUE(escaping.loadThemeFolder(themes.filePath(QStringLiteral("escaping previews"))));
    // The library holds this one theme, so the first UUID is its UUID.
    const ThemeFiles files = escaping.themeFiles(escaping.firstThemeUuid());
    EXPECT_TRUE(files.preview.isEmpty());
    // Both an entry with an empty path and no entry at all satisfy this.
    for (const auto& [id, preview] : files.skinPreviews)
        EXPECT_TRUE(preview.isEmpty()) << int(id);
}

TEST_F(Themes, AnOversizedManifestOrAMissingResourceFileGivesNoTheme)
{
    ThemeLibrary library(false, cache.path());
    // The filler alone is as long as the limit, so the text around it takes the file over. The
    // JSON stays well formed, which leaves the size as the reason for refusal.
    QByteArray huge = R"({"name": ")";
    huge.append(QByteArray(ThemeLibrary::MaxManifestBytes, 'x'));
    huge.append("\"}");
    EXPECT_FALSE(library.loadThemeFolder(makeTheme(QStringLiteral("huge"), huge)));
    EXPECT_FALSE(library.loadThemeFolder(makeTheme(QStringLiteral("no rcc"), "{}", false)));
    EXPECT_EQ(library.count(), 0);
}

TEST_F(Themes, TheFirstThemeOfAUuidWinsAndPositionsFollowLoading)
{
    // Chosen to sort after the test theme's UUID, which begins with 5d, though it is loaded first.
    // That separates UUID order from loading order at the end of the test.
    const QString uuid = QStringLiteral("{ffffffff-0000-4000-8000-000000000000}");
    ThemeLibrary library(false, cache.path());
    EXPECT_TRUE(library.loadThemeFolder(makeTheme(QStringLiteral("a"), manifest({{"uuid", uuid}, {"revision", 1}}))));
    // A higher revision does not replace the theme already held. The refused folder takes no
    // position either, so the test theme loaded next is at 1.
    EXPECT_FALSE(library.loadThemeFolder(makeTheme(QStringLiteral("b"), manifest({{"uuid", uuid}, {"revision", 9}}))));
    EXPECT_TRUE(library.loadThemeFolder(testThemeFolder()));
    EXPECT_EQ(library.count(), 2);
    EXPECT_EQ(library.find(QUuid::fromString(uuid))->revision, 1);
    EXPECT_EQ(library.themeAt(0)->revision, 1);
    EXPECT_EQ(library.themeAt(1)->uuid, TestThemeUuid);
    EXPECT_EQ(library.themeAt(-1), nullptr);
    EXPECT_EQ(library.themeAt(2), nullptr);
    // UUID order, not loading order.
    EXPECT_EQ(library.firstThemeUuid(), TestThemeUuid);
    EXPECT_TRUE(library.rccPath(QUuid::createUuid()).isEmpty());
    EXPECT_TRUE(library.themeFiles(QUuid::createUuid()).path.isEmpty());
}

TEST_F(Themes, ArchivesAreExtractedIntoTheCacheNeverIntoTheWorkingFolder)
{
    ThemeLibrary library(false, cache.path());
    // With no working folder set there is no place to extract to, so the load fails. The archive
    // stays in `themes` and is the one that loadThemes finds further down.
    EXPECT_FALSE(library.loadThemeArchive(makeArchive(QStringLiteral("before.tar.gz"))));
    library.setWorkingFolder(working.path());
    const QString scratch = library.scratchFolder();
    ASSERT_FALSE(scratch.isEmpty());
    EXPECT_TRUE(scratch.startsWith(cache.path()));
    library.loadThemes({themes.path()});
    // Fatal, because the next line dereferences what find returns.
    ASSERT_TRUE(library.contains(TestThemeUuid));
    EXPECT_TRUE(library.find(TestThemeUuid)->path.startsWith(scratch));
    EXPECT_TRUE(contentsOf(working.path()).isEmpty());
    EXPECT_FALSE(contentsOf(scratch).isEmpty());

    // Setting the same folder again keeps the loaded themes. Taking the folder away drops them and
    // removes the scratch folder, leaving the cache empty.
    library.setWorkingFolder(working.path());
    EXPECT_TRUE(library.contains(TestThemeUuid));
    library.setWorkingFolder(QString());
    EXPECT_FALSE(library.contains(TestThemeUuid));
    EXPECT_FALSE(QFileInfo::exists(scratch));
    EXPECT_TRUE(contentsOf(cache.path()).isEmpty());
}

TEST_F(Themes, ZipArchivesLoadAsWell)
{
    ThemeLibrary library(false, cache.path());
    library.setWorkingFolder(working.path());
    EXPECT_TRUE(library.loadThemeArchive(makeArchive(QStringLiteral("theme.zip"), FileArchive::Zip)));
    ASSERT_TRUE(library.contains(TestThemeUuid));
    EXPECT_EQ(library.find(TestThemeUuid)->orientationOverride, Orientation::Portrait);
}

TEST_F(Themes, HostileArchivesAreRefusedAndLeaveNothingBehind)
{
    const QByteArray json = readFile(testThemeFolder() + QStringLiteral("/theme.json"));
    struct Case
    {
        const char* name;
        QByteArray tar;
    };
    // In the first two cases both valid theme files come before the bad entry, so a loader that
    // stopped there without cleaning up would leave them behind. Types '2' and '1' are a symbolic
    // and a hard link, and the last case announces far more data than follows.
    const Case cases[] = {
        {"climbing", tarEntry("theme.json", json) + tarEntry("theme.rcc", rcc) + tarEntry("../escaped", "x") + tarEnd()},
        {"absolute", tarEntry("theme.json", json) + tarEntry("theme.rcc", rcc) + tarEntry("/tmp/escaped", "x") +
                         tarEnd()},
        {"symlink", tarEntry("theme.json", json) + tarEntry("theme.rcc", QByteArray(), '2', "/etc/passwd") + tarEnd()},
        {"hard link", tarEntry("theme.json", json) + tarEntry("theme.rcc", QByteArray(), '1', "/etc/passwd") + tarEnd()},
        {"over-large", tarEntry("theme.json", json) + tarEntry("theme.rcc", rcc, '0', {}, 1ull << 40) + tarEnd()},
    };
    for (const Case& c : cases) {
        ThemeLibrary library(false, cache.path());
        library.setWorkingFolder(working.path());
        const QString path = themes.filePath(QString::fromLatin1(c.name) + QStringLiteral(".tar"));
        writeFile(path, c.tar);
        EXPECT_FALSE(library.loadThemeArchive(path)) << c.name;
        EXPECT_TRUE(contentsOf(library.scratchFolder()).isEmpty()) << c.name;
        EXPECT_FALSE(QFileInfo::exists(QDir(working.path()).filePath(QStringLiteral("escaped"))));
    }
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/escaped")));
    // The same entries without the hostile one load.
    ThemeLibrary library(false, cache.path());
    library.setWorkingFolder(working.path());
    const QString plain = themes.filePath(QStringLiteral("plain.tar"));
    // This shows that the hand-built tar format itself is accepted. Without it, a mistake in
    // tarEntry could make the refusals above pass for the wrong reason.
    writeFile(plain, tarEntry("theme.json", json) + tarEntry("theme.rcc", rcc) + tarEnd());
    EXPECT_TRUE(library.loadThemeArchive(plain));
}

TEST_F(Themes, TruncatedAndCorruptedArchivesNeverCrashOrLeaveFiles)
{
    const QByteArray archive = readFile(makeArchive(QStringLiteral("good.tar.gz")));
    ThemeLibrary library(false, cache.path());
    library.setWorkingFolder(working.path());
    const QString path = themes.filePath(QStringLiteral("damaged"));
    int loaded = 0;
    // Spreads about 97 positions over the archive: 9700 bytes give a step of 100. The minimum of 1
    // keeps the loops moving when the archive is shorter than 97 bytes.
    const qsizetype step = std::max<qsizetype>(1, archive.size() / 97);
    // The length stays below the full size, so the intact archive is never among these.
    for (qsizetype length = 0; length < archive.size(); length += step) {
        writeFile(path, archive.left(length));
        loaded += library.loadThemeArchive(path) ? 1 : 0;
    }
    for (qsizetype at = 0; at < archive.size(); at += step) {
        QByteArray damaged = archive;
        // The exclusive or with a non-zero value changes the byte for certain, whatever it was.
        // Each round starts from the good archive, so one byte is wrong at a time.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
        writeFile(path, damaged);
        if (library.loadThemeArchive(path))
            ++loaded;
    }
    // At most one copy is kept (the UUID is taken after that), and every
    // refused extraction is gone from the scratch folder.
    EXPECT_LE(library.count(), 1);
    EXPECT_LE(QDir(library.scratchFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    EXPECT_LE(loaded, 1);
}

// A stored (uncompressed) gzip member inflates whatever its bytes are: only
// the CRC-32 in its trailer tells a changed manifest from the real one, and
// the archive library never reads it. The manifest's UUID with one digit
// changed must not load as a second theme.
TEST_F(Themes, AGzipArchiveWhoseDataNoLongerMatchesItsChecksumIsRefused)
{
    const QByteArray archive = readFile(makeArchive(QStringLiteral("stored.tar.gz"), FileArchive::TarGz, FileArchive::Store));
    const QByteArray uuidText = "5d6b8f0e-2a41";
    const qsizetype at = archive.indexOf(uuidText);
    ASSERT_GE(at, 0) << "a stored member holds the manifest as it is";
    ThemeLibrary library(false, cache.path());
    library.setWorkingFolder(working.path());

    QByteArray changed = archive;
    // Turns the leading 5 into a 6. The result is still a well-formed UUID and differs from the
    // real one, so neither a parse error nor the duplicate rule would stop it.
    changed[at] = '6';
    writeFile(themes.filePath(QStringLiteral("changed.tgz")), changed);
    EXPECT_FALSE(library.loadThemeArchive(themes.filePath(QStringLiteral("changed.tgz"))));
    // The gzip trailer is eight bytes, the CRC-32 and the length of the data, so this cuts off
    // exactly the part that could confirm the content.
    QByteArray trailerless = archive.left(archive.size() - 8);
    writeFile(themes.filePath(QStringLiteral("cut.tgz")), trailerless);
    EXPECT_FALSE(library.loadThemeArchive(themes.filePath(QStringLiteral("cut.tgz"))));
    writeFile(themes.filePath(QStringLiteral("garbage.tgz")), archive + "trailing");
    EXPECT_FALSE(library.loadThemeArchive(themes.filePath(QStringLiteral("garbage.tgz"))));
    EXPECT_EQ(library.count(), 0);
    EXPECT_TRUE(QDir(library.scratchFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

    // The archive as written loads.
    EXPECT_TRUE(library.loadThemeArchive(themes.filePath(QStringLiteral("stored.tar.gz"))));
    EXPECT_EQ(library.count(), 1);
}

TEST_F(Themes, ThemeFoldersAndArchivesLoadFromTheFoldersGiven)
{
    makeTheme(QStringLiteral("second"), manifest({{"uuid", QUuid::createUuid().toString()}}));
    makeArchive(QStringLiteral("first.tgz"));
    writeFile(themes.filePath(QStringLiteral("notes.txt")), "not an archive");
    ThemeLibrary library(false, cache.path());
    library.setWorkingFolder(working.path());
    // The text file and the folder that does not exist are passed over without stopping the rest.
    // The count of 2 is the folder "second" plus the archive.
    library.loadThemes({themes.path(), themes.filePath(QStringLiteral("missing"))});
    EXPECT_EQ(library.count(), 2);
    EXPECT_TRUE(library.contains(TestThemeUuid));
}

TEST_F(Themes, TheManagerRegistersTheThemeAndFallsBackToTheFirst)
{
    ThemeLibrary library(false, cache.path());
    ASSERT_TRUE(library.loadThemeFolder(testThemeFolder()));
    ThemeManager manager(library);
    // Clearing a manager that has loaded nothing is allowed and leaves it empty.
    manager.clear();
    EXPECT_TRUE(manager.themeRoot().isEmpty());
    EXPECT_EQ(manager.orientationOverride(), Orientation::Unspecified);

    manager.loadTheme(TestThemeUuid);
    // A path in Qt's resource system: a colon, then the theme root, which is a slash and the UUID
    // without braces. It is kept in a variable because the root may change while the test goes on
    // asking for the same file.
    const QString window = QLatin1Char(':') + manager.themeRoot() + QStringLiteral("/ProjectWindow.qml");
    EXPECT_EQ(manager.themeRoot(), QLatin1Char('/') + TestThemeUuid.toString(QUuid::WithoutBraces));
    EXPECT_TRUE(QFile::exists(window));
    EXPECT_EQ(manager.currentThemeId(), TestThemeUuid);
    EXPECT_EQ(manager.orientationOverride(), Orientation::Portrait);
    manager.clear();
    EXPECT_FALSE(QFile::exists(window));

    // For an unknown UUID the first theme's resources are registered, so the same window file
    // appears again. The current id stays null and the orientation unspecified, though the test
    // theme itself asks for portrait: the fallback lends its files, not its identity.
    manager.loadTheme(QUuid::createUuid());
    EXPECT_TRUE(manager.currentThemeId().isNull());
    EXPECT_TRUE(manager.isRegistered());
    EXPECT_TRUE(QFile::exists(window));
    EXPECT_EQ(manager.orientationOverride(), Orientation::Unspecified);
    manager.clear();

    // With no themes at all there is nothing to fall back to.
    ThemeLibrary empty(false, cache.path());
    ThemeManager none(empty);
    none.loadTheme(TestThemeUuid);
    EXPECT_TRUE(none.themeRoot().isEmpty());
    EXPECT_FALSE(none.isRegistered());
}

TEST(SystemTimeMonitor, AnnouncesOneSecondAfterConstructionThenOnEachNewMinute)
{
    QDateTime now(QDate(2026, 3, 1), QTime(10, 15, 58));
    // The monitor reads the time through the reference, so each assignment to `now` moves its
    // clock.
    SystemTimeMonitor monitor([&now] { return now; }, nullptr);
    QSignalSpy changed(&monitor, &SystemTimeMonitor::systemTimeChanged);
    EXPECT_EQ(changed.count(), 0);
    // The clock stands still at 10:15:58 during the wait, so this first announcement comes from
    // the timer and not from a new minute. Waiting runs the event loop, and 1500 ms leaves half a
    // second to spare.
    ASSERT_TRUE(changed.wait(1500));
    EXPECT_EQ(changed.count(), 1);
    // 10:15:59 is still the announced minute and stays silent; the next second, 10:16:00, is
    // announced.
    now = now.addSecs(1);
    monitor.check();
    EXPECT_EQ(changed.count(), 1);
    now = now.addSecs(1);
    monitor.check();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.last().at(0).toDateTime(), now);
    // An hour later at the same minute: a simulated clock that runs fast or
    // is set on moves the hour between two checks, and the panel shows it.
    now = now.addSecs(3600);
    monitor.check();
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(changed.last().at(0).toDateTime(), now);
}

// A clock on another zone than this computer's (a controller's, on its
// site's): the announced time keeps that zone and its wall time, and a new
// minute is told by the site's minutes.
TEST(SystemTimeMonitor, AClockOnTheSitesZoneIsAnnouncedInThatZone)
{
    // Nine hours ahead of UTC, five and a half behind, and UTC itself. In seconds these are 32400,
    // -19800 and 0, the unit that QTimeZone and offsetFromUtc use.
    for (const int offsetMinutes : {9 * 60, -(5 * 60 + 30), 0}) {
        QDateTime now = QDateTime(QDate(2027, 1, 3), QTime(21, 7, 42), QTimeZone(offsetMinutes * 60));
        SystemTimeMonitor monitor([&now] { return now; }, nullptr);
        QSignalSpy changed(&monitor, &SystemTimeMonitor::systemTimeChanged);
        monitor.check();
        const QDateTime shown = monitor.lastAnnounced();
        EXPECT_EQ(shown.offsetFromUtc(), offsetMinutes * 60) << offsetMinutes;
        EXPECT_EQ(shown.time(), QTime(21, 7, 42)) << offsetMinutes;
        EXPECT_EQ(shown.date(), QDate(2027, 1, 3)) << offsetMinutes;
        // Later counts are taken relative to this one, so the test does not depend on how many
        // announcements came before.
        const qsizetype told = changed.count();
        // 21:07:52 is the same minute and adds nothing; ten seconds more make 21:08:02, which adds
        // one.
        now = now.addSecs(10);
        monitor.check();
        EXPECT_EQ(changed.count(), told) << offsetMinutes;
        now = now.addSecs(10);
        monitor.check();
        // Fatal, because reading the last entry needs at least one recorded signal.
        ASSERT_EQ(changed.count(), told + 1) << offsetMinutes;
        EXPECT_EQ(changed.last().at(0).toDateTime().time(), QTime(21, 8, 2)) << offsetMinutes;
    }
}

} // namespace ThemeLibraryTestFile
