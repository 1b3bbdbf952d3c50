/*
 * Builds small fixture libraries in a temporary folder, loads them through FixtureLibrary and
 * checks which definitions, names, functions and error messages come out. Most tests take the same
 * path: write the tables and definition files, call load(), then query the library by model key,
 * uuid or RDM key and compare the collected messages. Files must be on disk before load(), since
 * the library reads them there. The project tests add an Archive database whose models are merged
 * in by activateProject() and taken out by deactivateProject(). The remaining tests load the
 * shipped library, lay its pixel bar on a matrix, and resolve the standard folders.
 */
#include "archive/access.h"
#include "fixture_library/annotated_message_handler.h"
#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_folders.h"
#include "model/core/database_pixel_matrix_context.h"
#include "model/core/pixel_matrix.h"
#include "model/core/pixel_matrix_content_key.h"
#include "model/core/pixel_matrix_context.h"
#include "model/core/pixmat_fixture_info.h"
#include "model/programming/fixture.h"
#include "model/programming/function.h"
#include "model/programming/patch_point_data.h"
#include "support/built_path.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <set>
#include <sys/stat.h>
#include <tuple>

namespace FixtureLibraryTestFile {

using Source = FixtureLibraryTypes::LibrarySource;

// Builds the smallest useful definition text: a header, then one 8-bit Intensity parameter. The
// extra text lands between the class line and the patchgroup line, so it can hold header keywords
// such as uuid or rdmkey. It must end with its own newline, or its last line would run into
// "patchgroup". The Intensity function has to be named in a functions table, which is why tests
// call writeTables() first.
QByteArray definition(const QByteArray& name, int manufacturer, int model, int mode, const QByteArray& extra = {})
{
    return "fixture = " + name + "\nmanuid = " + QByteArray::number(manufacturer) + "\nmodelid = "
        + QByteArray::number(model) + "\nmodeid = " + QByteArray::number(mode) + "\nclass = led\n" + extra
        + "patchgroup = fixture\nparameter = Intensity\ntype = htp8bit\nrange = 0, 255, %\n";
}

// Test base that owns one folder tree and one error collector. GoogleTest constructs a new object
// for each test, so neither files nor messages carry over from one test to the next.
class FixtureLibraryTest : public ::testing::Test
{
protected:
    // Creates missing parent folders, then replaces the file's content, since WriteOnly truncates.
    // Tests rely on this to write the same path twice, as with functions.txt or cut.dat. The
    // ASSERT needs a void function and leaves just this helper when it fails; the calling test
    // runs on.
    void write(const QString& relative, const QByteArray& content)
    {
        const QString path = dir.file(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // A file that cannot be opened reads as empty, so callers check for expected content before
    // they compare two reads.
    QByteArray read(const QString& relative)
    {
        QFile file(dir.file(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Sets up two layers of tables. The user files repeat manufacturer 5 and function Iris with
    // other values, so a test can see which layer wins. The line for 7 is commented out and
    // "Broken = z" has a kind letter the loader does not accept.
    void writeTables()
    {
        write("system/fixtures/manufacturers.txt", "Acme = 5 ; ESTAId = 1a2b\nOther = 6\n// Gone = 7\n");
        write("system/fixtures/functions.txt", "Intensity = i\nCyan = c\nMagenta = c\nYellow = c\nIris = b\n"
                                               "Broken = z\n");
        write("user/Fixtures/manufacturers.txt", "Acme Lighting = 5 ; ESTAId = 1a2b\n");
        write("user/Fixtures/functions.txt", "Iris = s\n");
    }
    // Makes a new library over the three roots and reads them at once, reporting into the shared
    // errors member. A root whose folder was never written is allowed: several tests have no
    // downloads folder and still expect no message.
    std::unique_ptr<FixtureLibrary> load()
    {
        auto library = std::make_unique<FixtureLibrary>(dir.file("system"), dir.file("user"), dir.file("downloads"));
        library->loadLibrary(&errors);
        return library;
    }
    // Keeps the message texts in the order they were reported and drops the annotation, which
    // holds the location.
    QStringList errorTexts() const
    {
        QStringList texts;
        for (const auto& message : errors.getMessages())
            texts << message.first;
        return texts;
    }

    // Holds the system, user and downloads roots, plus an "elsewhere" folder that one test uses
    // for link targets outside them.
    TestSupport::TempDir dir;
    MultipleAnnotatedMessageHandler errors;
};

// Checks that tables are merged by folder, with the user's entry replacing the system's, and that
// ten hue table functions are appended after the ones read from files.
TEST_F(FixtureLibraryTest, TablesInFolderOrderAndHueTableFunctions)
{
    writeTables();
    const auto library = load();
    // The system table names 5 "Acme"; the user's table is read later and renames it. Number 6 is
    // missing from the user's table and keeps its system name.
    EXPECT_EQ(library->getManufacturerName(5), QStringLiteral("Acme Lighting"));
    EXPECT_EQ(library->getManufacturerName(6), QStringLiteral("Other"));
    // An id that no table lists still gets a printable name, with the number in it, so callers of
    // getManufacturerName need not handle an empty result.
    EXPECT_EQ(library->getManufacturerName(321), QStringLiteral("Unknown manufacturer (Id 321)"));
    EXPECT_FALSE(library->isValidManufacturer(7));
    const auto& functions = library->getFunctions();
    // Five functions are accepted from the system table (Intensity, Cyan, Magenta, Yellow, Iris),
    // "Broken" is left out, and the ten hue tables bring the count to 15. The user's Iris changes
    // entry 4 in place and adds none.
    ASSERT_EQ(functions.size(), 15u);
    EXPECT_EQ(functions[4].kind, 16); // a later folder changes the kind
    EXPECT_EQ(library->funcIdxFromString(QStringLiteral("Broken")), -1);
    for (int n = 0; n < 10; ++n) {
        EXPECT_EQ(functions[5 + n].name, QStringLiteral("Hue Table %1").arg(n));
        EXPECT_EQ(functions[5 + n].kind, 128);
    }
}

// Puts files where the loader's folder and name rules differ and checks which keys survive. Model
// ids are distinct apart from 5/2/0, which is written twice to test precedence.
TEST_F(FixtureLibraryTest, FolderRulesAndPrecedence)
{
    writeTables();
    // A definition directly in the fixtures folder is passed over in the system and downloads
    // roots but accepted in the user's root. So of the models 1, 3 and 4 in the three top-level
    // files, just 4 is found.
    write("system/fixtures/top.txt", definition("Top", 5, 1, 0));
    write("system/fixtures/acme/a.txt", definition("System", 5, 2, 0));
    write("downloads/fixtures/top.txt", definition("TopDown", 5, 3, 0));
    write("downloads/fixtures/acme/a.txt", definition("Downloaded", 5, 2, 0));
    write("user/Fixtures/top.txt", definition("UserTop", 5, 4, 0));
    // Despite its name this file is loaded as a definition and not taken for a function table. The
    // next one is skipped because its suffix is in capitals.
    write("system/fixtures/acme/Functions.txt", definition("Capital", 5, 5, 0));
    write("system/fixtures/acme/upper.TXT", definition("Upper", 5, 6, 0));
    // Same maker and model in both files, and just the mode differs: 0/17/4 is dropped on loading
    // while 0/17/1 stays.
    write("system/fixtures/acme/retired.txt", definition("Retired", 0, 17, 4));
    write("system/fixtures/acme/kept.txt", definition("Kept", 0, 17, 1));
    write("system/fixtures/acme/nofixture.txt", "version = 4\n");
    const auto library = load();

    EXPECT_FALSE(library->hasFixtureModel(FixtureModelKey(5, 1, 0)));
    EXPECT_FALSE(library->hasFixtureModel(FixtureModelKey(5, 3, 0)));
    EXPECT_TRUE(library->hasFixtureModel(FixtureModelKey(5, 4, 0)));
    EXPECT_TRUE(library->hasFixtureModel(FixtureModelKey(5, 5, 0)));
    EXPECT_FALSE(library->hasFixtureModel(FixtureModelKey(5, 6, 0)));
    EXPECT_FALSE(library->hasFixtureModel(FixtureModelKey(0, 17, 4)));
    EXPECT_TRUE(library->hasFixtureModel(FixtureModelKey(0, 17, 1)));
    // A default-constructed key must not match an entry, so it can stand for "no model".
    EXPECT_FALSE(library->hasFixtureModel(FixtureModelKey()));
    // The same key exists in the system and downloads folders; the downloaded definition is the
    // one returned, and the source query agrees with it.
    EXPECT_EQ(library->findDefinition(FixtureModelKey(5, 2, 0))->getSpec().name, QStringLiteral("Downloaded"));
    EXPECT_EQ(library->getSourceLibraryExceptProject(FixtureModelKey(5, 2, 0)), Source::SourceDownloads);
    // A single message, from the file without a fixture line. The files passed over by the folder,
    // suffix and key rules above leave no message at all.
    EXPECT_EQ(errorTexts(), QStringList{QStringLiteral("No fixture keyword found")});
}

// A folder is read as it is listed: links to files and folders followed,
// hidden entries, links to nothing and entries that are no files (a pipe
// would never end) left out without a word.
TEST_F(FixtureLibraryTest, AFolderIsReadAsListedLinksFollowedHiddenAndOtherEntriesLeft)
{
    writeTables();
    write("system/fixtures/acme/plain.txt", definition("Plain", 5, 10, 0));
    write("system/fixtures/acme/.hidden.txt", definition("Hidden", 5, 11, 0));
    write("system/fixtures/.hidden/inner.txt", definition("In Hidden", 5, 12, 0));
    // The targets lie outside the three roots, so models 13 and 14 can be reached through the
    // links alone.
    write("elsewhere/linked.txt", definition("Linked", 5, 13, 0));
    write("elsewhere/folder/inner.dat", FixtureLibraryData::encode(definition("Through Folder", 5, 14, 0)));
    write("system/fixtures/a/b/c/deep.txt", definition("Deep", 5, 15, 0));
    write(QStringLiteral("system/fixtures/acme/Lumi\u00e8re.txt"), definition("Accented", 5, 16, 0));
    ASSERT_TRUE(QFile::link(dir.file("elsewhere/linked.txt"), dir.file("system/fixtures/acme/link.txt")));
    ASSERT_TRUE(QFile::link(dir.file("elsewhere/folder"), dir.file("system/fixtures/linked folder")));
    ASSERT_TRUE(QFile::link(dir.file("elsewhere/gone.txt"), dir.file("system/fixtures/acme/broken.txt")));
    // Opening a pipe for reading blocks until a writer appears. The loader must therefore tell it
    // from a regular file before opening it, or this test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.file("system/fixtures/acme/pipe.txt")).constData(), 0600), 0);
    const auto library = load();

    // One row per model id. The path is the one the library should report, and for linked entries
    // that is the path through the link, not the target's. Rows with loaded set to false have no
    // path, and the loop does not look at it.
    const struct
    {
        int model;
        bool loaded;
        const char* path;
    } cases[] = {
        {10, true, "system/fixtures/acme/plain.txt"},
        {11, false, nullptr},
        {12, false, nullptr},
        {13, true, "system/fixtures/acme/link.txt"},
        {14, true, "system/fixtures/linked folder/inner.dat"},
        {15, true, "system/fixtures/a/b/c/deep.txt"},
        {16, true, "system/fixtures/acme/Lumi\u00e8re.txt"},
    };
    for (const auto& c : cases) {
        const FixtureModelKey key(5, static_cast<std::uint32_t>(c.model), 0);
        // ASSERT rather than EXPECT, because the path query that follows makes sense just for a
        // model in the expected state.
        ASSERT_EQ(library->hasFixtureModel(key), c.loaded) << c.model;
        if (c.loaded)
            EXPECT_EQ(library->getFixtureFilePath(key),
                      QFileInfo(dir.file(QString::fromUtf8(c.path))).absoluteFilePath())
                << c.model;
    }
    // The hidden files, the dangling link and the pipe must be skipped silently, so the message
    // list stays empty.
    EXPECT_EQ(errorTexts(), QStringList());
}

// Every file below a folder in the order QDir lists them, folder by folder.
void listAsQDir(const QString& folder, QStringList& files)
{
    // No sort is given, so QDir uses its default: by name, case ignored, with folders not grouped
    // first. Descending into a folder at the moment it is met puts its files at the folder's own
    // place in the list. For example, Beta/x.txt comes after b.txt and before C/inner.txt.
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (info.isDir())
            listAsQDir(info.absoluteFilePath(), files);
        else
            files << info.absoluteFilePath();
    }
}

// Files and folders are taken by name, case ignored, folders among the
// files: the problems of broken files are told in that order.
TEST_F(FixtureLibraryTest, FilesAndFoldersAreTakenInNameOrderCaseIgnored)
{
    writeTables();
    // The model id 2000 is above the maximum of 1023, so each such file yields one message. The
    // sequence of message locations then shows the sequence in which the files were taken.
    const QByteArray broken = "fixture = Broken\nmodelid = 2000\n";
    // The names mix capitals, digits, an underscore and an accented letter, since those are the
    // places where a plain byte comparison and QDir's order part ways. Folders B, Beta and C sit
    // among files with similar names.
    for (const char* name : {"b.txt", "A.txt", "a2.txt", "C/inner.txt", "c1.txt", "Beta/x.txt", "_u.txt", "Z.txt",
                             "y.txt", "10.txt", "9.txt", "\u00c9cole.txt", "ecole.txt", "B/b.txt"})
        write(QStringLiteral("user/Fixtures/") + QString::fromUtf8(name), broken);
    const auto library = load();
    QStringList listed;
    listAsQDir(dir.file("user/Fixtures"), listed);
    QStringList expected;
    for (const QString& path : listed) {
        const QString name = QFileInfo(path).fileName();
        // The two tables written by writeTables() are in the listing too, but they cause no
        // message and so must not be expected.
        if (name != QLatin1String("manufacturers.txt") && name != QLatin1String("functions.txt"))
            expected << path;
    }
    QStringList told;
    for (const auto& [text, annotation] : errors.getMessages())
        told << annotation.value<FixtureLibrary::LoadErrorLocation>().location;
    // All 14 broken files must have been reported. Without this check, two equally short lists
    // could compare as equal.
    ASSERT_EQ(told.size(), 14);
    EXPECT_EQ(told, expected);
}

// Compares the location given for a plain file with the one given for an encoded file. The plain
// file is named by its absolute path; the encoded one by maker and fixture name, with the internal
// flag set.
TEST_F(FixtureLibraryTest, ParseErrorsCarryTheirLocation)
{
    writeTables();
    write("user/Fixtures/bad.txt", "fixture = Bad\nmodelid = 2000\n");
    write("system/fixtures/acme/bad.dat", FixtureLibraryData::encode("fixture = Hidden\nmanuid = 5\nclass = bogus\n"));
    const auto library = load();
    ASSERT_EQ(errors.getMessages().size(), 2u);
    // Keyed by text so the check does not depend on which file is reported first. The size check
    // above rules out extra messages, and at() throws if a text is not there.
    std::map<QString, FixtureLibrary::LoadErrorLocation> byText;
    for (const auto& [text, annotation] : errors.getMessages())
        byText[text] = annotation.value<FixtureLibrary::LoadErrorLocation>();
    const auto plain = byText.at(QStringLiteral("Line 2: Model id is greater than allowed maximum (1023)"));
    EXPECT_EQ(plain.internal, 0);
    EXPECT_EQ(plain.location, QFileInfo(dir.file("user/Fixtures/bad.txt")).absoluteFilePath());
    const auto encoded = byText.at(QStringLiteral("Line 3: Invalid model class"));
    EXPECT_EQ(encoded.internal, 1);
    // The maker part comes from the merged manufacturer table: the file is in the system folder,
    // yet the name is the one the user's table gives to 5.
    EXPECT_EQ(encoded.location, QStringLiteral("Acme Lighting - Hidden"));
}

// A folder of many definitions, plain and encoded, loads as one read file by
// file would: every model in it, an alias whose base was loaded before it,
// and the problems told in the order the files are found.
// More files than one batch reads at once, so that batches are read while
// earlier ones are taken in; broken files in several of them.
TEST_F(FixtureLibraryTest, AFolderOfManyDefinitionsLoadsAsFileByFile)
{
    writeTables();
    write("system/fixtures/acme/base.txt", definition("Base", 5, 900, 0));
    constexpr int Count = 1300;
    // Spreads the index over model and mode, because a model id may not exceed 1023. Index 777
    // becomes 5/777/0 and index 1101 becomes 5/101/1, so the 1300 keys are distinct.
    const auto keyOf = [](int i) {
        return FixtureModelKey(5, static_cast<std::uint32_t>(i % 1000), static_cast<std::uint32_t>(i / 1000));
    };
    // The numbers are all odd, so each broken file is written as plain text below. Its message
    // then carries a path that can be compared with the folder listing, which an encoded file's
    // message would not.
    const std::set<int> broken = {7, 21, 57, 99, 141, 601, 1101, 1299};
    for (int i = 0; i < Count; ++i) {
        const QByteArray text = broken.count(i) ? "fixture = Broken\nmodelid = 2000\n"
                                                : definition("Model " + QByteArray::number(i), 5, i % 1000, i / 1000);
        // Odd numbers are stored plain as .txt and even ones encoded as .dat, so both kinds are
        // mixed throughout the folder.
        if (i % 2)
            write(QStringLiteral("user/Fixtures/acme/f%1.txt").arg(i), text);
        else
            write(QStringLiteral("user/Fixtures/acme/f%1.dat").arg(i), FixtureLibraryData::encode(text));
    }
    const QUuid aliasUuid = QUuid::fromString(QStringLiteral("{c0ffee00-0000-4000-8000-000000000001}"));
    // An alias has no parameters of its own; it names its base by key. File f900.dat has the key
    // 5/900/0 too, but its name sorts after alias.txt, so it is base.txt in the system folder that
    // provides a base loaded earlier.
    write("user/Fixtures/acme/alias.txt",
          "fixture = My Base\naliasid = fmk:5/900/0\nuuid = " + aliasUuid.toString(QUuid::WithBraces).toUtf8() + "\n");
    const auto library = load();

    for (int i = 0; i < Count; ++i)
        EXPECT_EQ(library->hasFixtureModel(keyOf(i)), broken.count(i) == 0) << i;
    // Each definition with the time its own file was last changed.
    for (const int i : {0, 1, 777, 1298}) {
        // The sample covers both kinds of file, from the beginning, the middle and the end of the
        // range. Name and file time are checked together, so a definition paired with another
        // file's data would show up.
        const QString path = dir.file(QStringLiteral("user/Fixtures/acme/f%1.%2").arg(i).arg(i % 2 ? "txt" : "dat"));
        const FixtureModel* model = library->findDefinition(keyOf(i));
        ASSERT_NE(model, nullptr) << i;
        EXPECT_EQ(model->getSpec().fileTime, static_cast<quint64>(QFileInfo(path).lastModified().toSecsSinceEpoch()))
            << i;
        EXPECT_EQ(model->getSpec().name, QStringLiteral("Model %1").arg(i));
    }
    const auto* alias = library->getFixture(aliasUuid);
    ASSERT_NE(alias, nullptr) << "the alias found its base";
    // The alias answers with its own name, not with "Base".
    EXPECT_EQ(alias->lowest().model.getSpec().name, QStringLiteral("My Base"));
    QStringList found;
    // QDir treats NoSort as "use the directory's own sorting", which is by name with case ignored.
    // The number is cut from the file name: "f601" gives 601. For alias.txt the rest is "lias",
    // toInt() returns 0, and 0 is not among the broken ones.
    for (const QFileInfo& info : QDir(dir.file("user/Fixtures/acme")).entryInfoList(QDir::Files, QDir::NoSort))
        if (broken.count(info.completeBaseName().mid(1).toInt()) && info.suffix() == QLatin1String("txt"))
            found << info.absoluteFilePath();
    QStringList told;
    for (const auto& [text, annotation] : errors.getMessages()) {
        EXPECT_EQ(text, QStringLiteral("Line 2: Model id is greater than allowed maximum (1023)"));
        told << annotation.value<FixtureLibrary::LoadErrorLocation>().location;
    }
    // Guards the comparison below: the eight broken files must really have been picked from the
    // folder.
    ASSERT_EQ(found.size(), 8);
    EXPECT_EQ(told, found);
}

// A custom fixture without a uuid gets one on the first load, written back into its file. The
// second load must find that uuid and leave the file as it is, since the uuid is the fixture's
// lasting identity.
TEST_F(FixtureLibraryTest, CustomFixtureGainsUuidOnceAndIsNumberedPerProject)
{
    writeTables();
    write("user/Fixtures/Custom/mine.txt", definition("Mine", 100, 0, 0));
    QUuid first;
    {
        // This library is destroyed at the end of the block, so the second one can know the uuid
        // just from the file.
        const auto library = load();
        ASSERT_TRUE(errors.getMessages().empty()) << errorTexts().join('\n').toStdString();
        const QByteArray text = read("user/Fixtures/Custom/mine.txt");
        ASSERT_TRUE(text.contains("\nuuid = {"));
        // The 7 skips the length of "uuid = ", leaving the text from the opening brace on.
        first = QUuid::fromString(QString::fromUtf8(text.mid(text.indexOf("uuid = ") + 7).trimmed()));
        ASSERT_FALSE(first.isNull());
        EXPECT_NE(library->getFixtureModel(first), nullptr);
    }
    const QByteArray before = read("user/Fixtures/Custom/mine.txt");
    const auto again = load();
    // Compares the whole content, so a second uuid line or any other rewriting of the user's file
    // would fail here.
    EXPECT_EQ(read("user/Fixtures/Custom/mine.txt"), before);
    EXPECT_NE(again->getFixtureModel(first), nullptr);
}

// A downloaded definition that mixes cyan, magenta, yellow and white without hue tables is kept as
// a legacy entry, and a converted entry appears beside it under a key and uuid derived from the
// first.
TEST_F(FixtureLibraryTest, LegacyConvertibleDownloadGivesTwoEntries)
{
    writeTables();
    // Replaces the system table from writeTables() because the definition needs White, which that
    // table lacks.
    write("system/fixtures/functions.txt", "Intensity = i\nCyan = c\nMagenta = c\nYellow = c\nWhite = c\n");
    const QByteArray cmyw = "patchgroup = fixture\nparameter = Cyan\ntype = ltp8bit\nrange = 0, 255, %\n"
                            "parameter = Magenta\ntype = ltp8bit\nrange = 0, 255, %\n"
                            "parameter = Yellow\ntype = ltp8bit\nrange = 0, 255, %\n"
                            "parameter = White\ntype = ltp8bit\nrange = 0, 255, %\n";
    write("downloads/fixtures/acme/rgbw.txt", "fixture = Wash\nmanuid = 5\nmodelid = 40\nmodeid = 1\nclass = led\n"
                                              "uuid = {00000010-0000-0000-0000-000000000000}\n" + cmyw);
    const auto library = load();
    ASSERT_TRUE(errors.getMessages().empty()) << errorTexts().join('\n').toStdString();
    const FixtureModel* legacy = library->findDefinition(FixtureModelKey(5, 40, 1));
    ASSERT_NE(legacy, nullptr);
    EXPECT_TRUE(legacy->getSpec().legacy);
    EXPECT_EQ(legacy->getSpec().displayName(), QStringLiteral("Wash (Legacy)"));
    // The converted entry's mode is the original's plus 64, here 1 + 64 = 65, and its key word has
    // the top bit set. Its uuid differs from the original's by one in the first group: 00000010
    // becomes 00000011.
    const FixtureModel* converted = library->findDefinition(FixtureModelKey(5, 40, 65));
    ASSERT_NE(converted, nullptr);
    EXPECT_TRUE(converted->getSpec().key.getWord() & 0x80000000u);
    EXPECT_FALSE(converted->getSpec().legacy);
    EXPECT_EQ(converted->getSpec().uuid, QUuid::fromString(QStringLiteral("{00000011-0000-0000-0000-000000000000}")));
}

// One encoded data file can hold many definitions. It is split at the fixture lines, and text
// before the first of them is dropped.
TEST_F(FixtureLibraryTest, LibraryDataPiecesAndText)
{
    writeTables();
    const QByteArray one = definition("One", 5, 10, 0);
    const QByteArray two = definition("Two", 5, 10, 0);
    const QByteArray content = "garbage before\n" + one + two + definition("Three", 5, 11, 0);
    write("system/fixtures/fixture_library.dat", FixtureLibraryData::encode(content));
    const auto library = load();
    // With a key that occurs twice the two queries differ: the definition in use is the later
    // piece, "Two", while libraryDataText() returns the source text of the first, "One".
    EXPECT_EQ(library->findDefinition(FixtureModelKey(5, 10, 0))->getSpec().name, QStringLiteral("Two"));
    EXPECT_EQ(library->libraryDataText(FixtureModelKey(5, 10, 0)), one);
    EXPECT_EQ(library->getSourceLibrary(FixtureModelKey(5, 11, 0)), Source::SourceLibraryData);
    // A key that is not in the data file gives an empty text rather than an error.
    EXPECT_TRUE(library->libraryDataText(FixtureModelKey(5, 12, 0)).isEmpty());
}

TEST_F(FixtureLibraryTest, DecodingIsItsOwnInverseAndKeepsTheTail)
{
    // The text is 17 bytes long, so one byte is left over after the first 16. The checks below
    // need such a remainder to see the tail unchanged.
    const QByteArray plain = "fixture = abc\nxyz";
    const QByteArray encoded = FixtureLibraryData::encode(plain);
    EXPECT_NE(encoded.left(16), plain.left(16));
    EXPECT_EQ(encoded.right(1), plain.right(1)); // a last short group stays as it is
    EXPECT_EQ(FixtureLibraryData::decode(encoded), plain);
}

// Loads a data file cut at many lengths and then one with a damaged byte. The content of the
// results is not compared; the test passes when each load returns normally.
TEST_F(FixtureLibraryTest, TruncatedAndGarbledDataFilesAreReportedNotFatal)
{
    writeTables();
    // The rdmkey line adds a comma-separated list to the header, so some cuts fall inside a list
    // of numbers as well as inside keywords.
    const QByteArray encoded = FixtureLibraryData::encode(definition("Whole", 5, 20, 0, "rdmkey = 1,2,3\n"));
    // Starts with length 0, an empty file, and goes up in steps of 3, so the cuts fall at
    // differing places within the encoded groups. Each write replaces the shorter file before it.
    for (int length = 0; length <= encoded.size(); length += 3) {
        write("system/fixtures/acme/cut.dat", encoded.left(length));
        (void)load();
    }
    QByteArray garbled = encoded;
    // XOR with a nonzero value is certain to change the byte, whatever the encoding put there,
    // while the file keeps its length.
    garbled[20] = char(garbled[20] ^ 0x5A);
    write("system/fixtures/acme/cut.dat", garbled);
    (void)load();
    SUCCEED();
}

// Adds definitions directly, without files, to check how several sources share one key and how two
// models share one RDM identity.
TEST_F(FixtureLibraryTest, CatalogueSourcesAndRdmOwnership)
{
    writeTables();
    FixtureLibrary library(dir.file("system"), dir.file("user"), dir.file("downloads"));
    // Loading without a message handler is allowed; the tests that expect no particular messages
    // pass null.
    library.loadLibrary(nullptr);
    FixtureModel a;
    a.getSpec().key = FixtureModelKey(5, 30, 0);
    a.getSpec().name = QStringLiteral("A");
    a.getSpec().rdmKeys.insert(RdmKey{1, 2, 3});
    a.addElement(FixtureModelElement());
    // The copy takes over the RDM key as well, so A and B both claim the identity 1, 2, 3.
    FixtureModel b = a;
    b.getSpec().key = FixtureModelKey(5, 31, 0);
    b.getSpec().name = QStringLiteral("B");
    library.addDefinition(a, Source::SourceSystem, QStringLiteral("/a"));
    library.addDefinition(b, Source::SourceSystem, QStringLiteral("/b"));
    // Same key as A but another source, so it joins A's entry instead of making a new one. It then
    // outranks the system definition in lookups by key, by path and by RDM identity.
    FixtureModel user = a;
    user.getSpec().name = QStringLiteral("A user");
    library.addDefinition(user, Source::SourceUser, QStringLiteral("/u"));
    EXPECT_EQ(library.findDefinition(a.getSpec().key)->getSpec().name, QStringLiteral("A user"));
    EXPECT_EQ(library.getFixtureFilePath(a.getSpec().key), QStringLiteral("/u"));
    EXPECT_EQ(library.getFixtureModelSpecWithRdmKey(RdmKey{1, 2, 3}).name, QStringLiteral("A user"));

    // Removing B, which registered the identity second, leaves it with A.
    EXPECT_TRUE(library.removeDefinition(b.getSpec(), Source::SourceSystem));
    EXPECT_EQ(library.getFixtureModelSpecWithRdmKey(RdmKey{1, 2, 3}).key, a.getSpec().key);
    EXPECT_FALSE(library.hasFixtureModel(b.getSpec().key));
    // B is gone already, so a second removal reports false and changes nothing.
    EXPECT_FALSE(library.removeDefinition(b.getSpec(), Source::SourceSystem));
}

// Custom fixtures draw their model numbers from a limited pool. This test fills it and checks how
// a further claim is refused. No loadLibrary() call is needed, as the pool works on an empty
// library.
TEST_F(FixtureLibraryTest, FullPoolRefusesAClaim)
{
    FixtureLibrary library(dir.file("system"), dir.file("user"), dir.file("downloads"));
    // Claiming 1023 means "any number": the lowest free one is returned. That is 0 on an empty
    // pool and 1 on the third call, although 5 has been taken in between. Any other value asks for
    // that number itself.
    EXPECT_EQ(library.claimCustomNumber(1023), 0u);
    EXPECT_EQ(library.claimCustomNumber(5), 5u);
    EXPECT_EQ(library.claimCustomNumber(1023), 1u);
    // Some of these numbers are taken already, but after the loop none from 0 to 1022 is left. A
    // claim then returns PoolSize, which callers must check for before they use the result as a
    // model number.
    for (std::uint32_t n = 0; n < 1023; ++n)
        library.claimCustomNumber(n);
    EXPECT_FALSE(library.canCreateCustomModel());
    EXPECT_EQ(library.claimCustomNumber(1023), FixtureLibrary::PoolSize);
    FixtureModel model;
    // Mode 127 and model 1023 form the key a custom fixture has while it is not numbered for a
    // project. Assigning a number must fail here, because the pool is full.
    model.getSpec().key = FixtureModelKey(100, 1023, 127);
    EXPECT_FALSE(library.assignCustomNumber(model));
}

// The library that ships with the program loads without a single error.
TEST(ShippedFixtureLibrary, LoadsCleanly)
{
    TestSupport::TempDir user;
    // The user and downloads roots point into an empty temporary folder, so what is counted below
    // comes from the shipped files alone.
    FixtureLibrary library(TestSupport::builtPath(KIVORRA_SOURCE_DIR "/resources/system_library"), user.file("user"),
                           user.file("downloads"));
    MultipleAnnotatedMessageHandler errors;
    library.loadLibrary(&errors);
    QStringList texts;
    for (const auto& message : errors.getMessages())
        texts << message.first + QStringLiteral(" @ ") + message.second.value<FixtureLibrary::LoadErrorLocation>().location;
    EXPECT_TRUE(texts.isEmpty()) << texts.join('\n').toStdString();
    // Eight definitions; the RGBW mixes white without hue tables, so the
    // library adds its converted form (mode 64) beside it.
    EXPECT_EQ(library.getEntryCount(), 9u);
    // One DALI ballast type of one channel, under "Generic DALI": what a
    // DALI line's discovered ballasts are patched with.
    const FixtureModel* ballast = library.findDefinition(FixtureModelKey(1024, 1, 0));
    ASSERT_NE(ballast, nullptr);
    EXPECT_EQ(ballast->getSpec().name, QStringLiteral("DALI Ballast"));
    EXPECT_EQ(ballast->getSpec().modelClass, FixtureModelSpec::ClassDali);
    EXPECT_EQ(ballast->getChannelCount(AllPatchPoints, true), 1u);
    // The generic types a designer reaches for first, under "Generic"; a new
    // project offers them until the designer chooses others.
    for (const auto& [model, mode, name, channels] :
         {std::tuple{5, 0, "Dimmer", 1}, std::tuple{26, 0, "RGB", 3}, std::tuple{12, 64, "RGBW", 4}}) {
        const FixtureModel* generic = library.findDefinition(FixtureModelKey(0, model, mode));
        ASSERT_NE(generic, nullptr) << name;
        EXPECT_EQ(generic->getSpec().name, QString::fromLatin1(name));
        EXPECT_EQ(generic->getChannelCount(AllPatchPoints, true), std::uint32_t(channels)) << name;
    }
    const FixtureModel* bar = library.findDefinition(FixtureModelKey(202, 1, 0));
    ASSERT_NE(bar, nullptr);
    // Nine elements but eight geometry entries: the first element is a hidden master with no place
    // of its own. The pixel layout test depends on this shape.
    EXPECT_EQ(bar->getElements().size(), 9u);
    EXPECT_EQ(bar->getSpec().geometry.size(), 8u);
    EXPECT_EQ(library.getFixtureModelSpecWithRdmKey(RdmKey{0x7a31, 0x0201, 1}).name, QStringLiteral("Orbit Spot"));
    EXPECT_EQ(library.getManufacturerNameWithRdmKey(RdmKey{0x7a31, 0x0101, 1}), QStringLiteral("Velmar Lighting"));
    // The user's own fixtures and those made from templates under names of
    // their own, not as unknown makers.
    EXPECT_EQ(library.getManufacturerName(FixtureModelKey::CustomManufacturerId), QStringLiteral("Custom fixtures"));
    EXPECT_EQ(library.getManufacturerName(FixtureLibrary::TemplateManufacturerId), QStringLiteral("Template fixtures"));
    // A tunable white under its maker's name: warm and cool white mixed to
    // the colour temperature the engine and the panels set.
    const FixtureModel* tune = library.findDefinition(FixtureModelKey(201, 3, 0));
    ASSERT_NE(tune, nullptr);
    EXPECT_EQ(tune->getSpec().name, QStringLiteral("Lumo Tune 3ch"));
    EXPECT_EQ(library.getManufacturerName(std::uint16_t(tune->getSpec().key.getManufacturerId())),
              QStringLiteral("Velmar Lighting"));
    EXPECT_EQ(tune->getChannelCount(AllPatchPoints, true), 3u);
    ASSERT_EQ(tune->getElements().size(), 1u);
    const FixtureModelElement& white = tune->getElements().front();
    EXPECT_TRUE(white.flags & FixtureModelElement::WarmCoolMixing);
    EXPECT_NE(white.findParameter(FunctionColourTemperature), nullptr) << "no temperature to set";
    EXPECT_EQ(library.getFixtureModelSpecWithRdmKey(RdmKey{0x7a31, 0x0301, 1}).name, QStringLiteral("Lumo Tune 3ch"));
}

// Every type the program ships comes under a maker the library can name:
// the lists that show a type beside its maker (the custom fixture's "Based
// on", the patch, the properties) never say "Unknown manufacturer".
TEST(ShippedFixtureLibrary, NamesTheMakerOfEveryType)
{
    TestSupport::TempDir user;
    FixtureLibrary library(TestSupport::builtPath(KIVORRA_SOURCE_DIR "/resources/system_library"), user.file("user"),
                           user.file("downloads"));
    library.loadLibrary(nullptr);
    // An empty library would let the loop below pass without checking anything.
    ASSERT_FALSE(library.getEntries().empty());
    for (const FixtureLibrary::Entry& entry : library.getEntries()) {
        const auto maker = static_cast<std::uint16_t>(entry.key.getManufacturerId());
        // An entry may be without definitions, and then lowest() has nothing to return, so the
        // key's text is used for the failure message.
        const QString type = entry.definitions.empty() ? entry.key.toString() : entry.lowest().model.getSpec().name;
        EXPECT_TRUE(library.isValidManufacturer(maker)) << type.toStdString() << " of maker " << maker;
        EXPECT_FALSE(library.getManufacturerName(maker).startsWith(QStringLiteral("Unknown")))
            << type.toStdString() << ": " << library.getManufacturerName(maker).toStdString();
    }
    // The DALI ballast under the name the library's tree gives its maker.
    EXPECT_EQ(library.getManufacturerName(FixtureLibrarySource::DaliManufacturerId).toStdString(), "Generic DALI");
}

// Describes the arrays a project database needs for these tests. The NO_ID row ends the list, as
// the table is passed without a length. It is static because the returned pointer must stay valid
// after the call.
const Archive::ArrayInitialiser* projectArrays()
{
    static const Archive::ArrayInitialiser table[] = {
        {Function::_getArrayId(), Archive::StorageBinary, "function", 100},
        {FixtureModel::_getArrayId(), Archive::StorageBinary, "fixture_model", 100},
        {Archive::NO_ID, 0, "", 0},
    };
    return table;
}

// Adds an empty project database to the library test base. It exists before the test body runs, so
// models can be stored in it before or after load().
class FixtureLibraryProjectTest : public FixtureLibraryTest
{
protected:
    void SetUp() override
    {
        db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), projectArrays());
        // add() passes no database, so the new one has to be the current one before a test stores
        // anything.
        Archive::setCurrentDatabase(db);
    }
    void TearDown() override { Archive::cleanupDatabase(db); }

    // Makes a model with a single 8-bit parameter bound to the given function id, which is an id
    // in the project's own function array, not an index in the library. The name starts with
    // "Project", so a test can tell it from a definition read from a file.
    static std::shared_ptr<FixtureModel> projectModel(const FixtureModelKey& key, const QUuid& uuid,
                                                      std::uint32_t functionId)
    {
        auto model = std::make_shared<FixtureModel>();
        model->getSpec().key = key;
        model->getSpec().uuid = uuid;
        model->getSpec().name = QStringLiteral("Project %1").arg(key.toString());
        FixtureModelElement element;
        Parameter parameter;
        parameter.type = Parameter::Ltp8Bit;
        parameter.patchOffset = 0;
        parameter.ranges.emplace_back(0, 255, QString(), ParamRange::Proportional);
        element.parameters[functionId] = parameter;
        model->addElement(element);
        return model;
    }
    // Must be called while an EditContext is open, and the caller commits. The id is taken by
    // value, so tests can pass literal numbers where addObject() is given a variable.
    static void add(std::uint32_t array, Archive::ObjectId id, Archive::PointerBase object)
    {
        Archive::addObject(array, id, object);
    }

    Archive::DatabaseId db = 0;
};

// Fixed identities for two custom fixtures. The first sorts before the second, which the numbering
// test relies on.
const QUuid firstUuid = QUuid::fromString(QStringLiteral("{10000000-0000-0000-0000-000000000000}"));
const QUuid secondUuid = QUuid::fromString(QStringLiteral("{20000000-0000-0000-0000-000000000000}"));

// Activates a project that holds its own models, functions and custom numbers, then deactivates
// it. Checks what is merged, what is renumbered, and what goes away again or stays.
TEST_F(FixtureLibraryProjectTest, ProjectModelsComeAndGoWithTheProject)
{
    writeTables();
    write("system/fixtures/acme/a.txt", definition("System", 5, 2, 0));
    write("user/Fixtures/Custom/one.txt", definition("One", 100, 0, 0, "uuid = " + firstUuid.toByteArray() + "\n"));
    write("user/Fixtures/Custom/two.txt", definition("Two", 100, 0, 0, "uuid = " + secondUuid.toByteArray() + "\n"));
    {
        Archive::EditContext edit;
        // Iris exists in the library with another kind, and it is still matched by name: the
        // function count grows by one, not two. Sparkle is unknown to the library and gets added.
        add(Function::_getArrayId(), 50, Archive::PointerBase(std::make_shared<Function>(QStringLiteral("Iris"), 8)));
        add(Function::_getArrayId(), 51,
            Archive::PointerBase(std::make_shared<Function>(QStringLiteral("Sparkle"), 128)));
        // Three cases: a key the library has already, a key found just in the project, and a
        // custom fixture recognised by its uuid.
        add(FixtureModel::_getArrayId(), 1, Archive::PointerBase(projectModel(FixtureModelKey(5, 2, 0), QUuid(), 50)));
        add(FixtureModel::_getArrayId(), 2, Archive::PointerBase(projectModel(FixtureModelKey(5, 90, 0), QUuid(), 51)));
        add(FixtureModel::_getArrayId(), 3,
            Archive::PointerBase(projectModel(FixtureModelKey(100, 0, 0), secondUuid, 50)));
        edit.commit();
    }
    const auto library = load();
    ASSERT_TRUE(errors.getMessages().empty()) << errorTexts().join('\n').toStdString();
    // Fifteen here: five from the tables and ten hue tables. Taken before activation, it is also
    // the index the next added function will get.
    const std::size_t functions = library->getFunctions().size();

    library->activateProject(db);
    // For a key in both places the library's own definition is used, not the project's copy.
    EXPECT_EQ(library->findDefinition(FixtureModelKey(5, 2, 0))->getSpec().name, QStringLiteral("System"));
    const FixtureModel* added = library->findDefinition(FixtureModelKey(5, 90, 0));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(library->getSourceLibrary(FixtureModelKey(5, 90, 0)), FixtureLibraryTypes::SourceProject);
    ASSERT_EQ(library->getFunctions().size(), functions + 1);
    EXPECT_EQ(library->getFunctions().back().name, QStringLiteral("Sparkle"));
    // The parameter was stored under the project's id 51 and is now keyed by the library's index
    // of Sparkle, which is 15, the former size of the list.
    EXPECT_EQ(added->getElements()[0].parameters.begin()->first, functions);
    // The project already numbers the second custom fixture 0; the first takes 1.
    EXPECT_EQ(library->getFixture(secondUuid)->key, FixtureModelKey(100, 0, 0));
    EXPECT_EQ(library->getFixture(firstUuid)->key, FixtureModelKey(100, 1, 0));

    library->deactivateProject();
    // The project's own model disappears and both custom fixtures lose their numbers, falling back
    // to the shared key 100/1023/127. The function list keeps Sparkle, so indices handed out
    // earlier still hold.
    EXPECT_EQ(library->findDefinition(FixtureModelKey(5, 90, 0)), nullptr);
    EXPECT_EQ(library->findDefinition(FixtureModelKey(100, 1, 0)), nullptr);
    EXPECT_EQ(library->getFunctions().size(), functions + 1);
    EXPECT_EQ(library->getFixture(secondUuid)->key, FixtureModelKey(100, 1023, 127));
    EXPECT_EQ(library->getSourceLibrary(library->getFixture(secondUuid)->key), FixtureLibraryTypes::SourceUser);
}

// The project is empty, so no number is reserved, and the two custom fixtures are numbered from 0
// in the order of their uuids although the second one's file is written first.
TEST_F(FixtureLibraryProjectTest, UnusedCustomFixturesAreNumberedInUuidOrder)
{
    writeTables();
    write("user/Fixtures/Custom/two.txt", definition("Two", 100, 0, 0, "uuid = " + secondUuid.toByteArray() + "\n"));
    write("user/Fixtures/Custom/one.txt", definition("One", 100, 0, 0, "uuid = " + firstUuid.toByteArray() + "\n"));
    const auto library = load();
    library->activateProject(db);
    EXPECT_EQ(library->getFixture(firstUuid)->key, FixtureModelKey(100, 0, 0));
    EXPECT_EQ(library->getFixture(secondUuid)->key, FixtureModelKey(100, 1, 0));
    // The definition can be found by the number assigned on activation, not just by its uuid.
    EXPECT_EQ(library->findDefinition(FixtureModelKey(100, 1, 0))->getSpec().name, QStringLiteral("Two"));
}

// The positions the parser computes are the model's pixel layout: a whole
// fixture placed on a pixel matrix covers one cell per visible element.
TEST(FixtureLibraryPixelLayout, WholeFixtureCoversItsCells)
{
    // Needs the fixture array as well as the models, so it sets up its own database instead of
    // using the project test base. The cleanup at the end of the test is then its own duty.
    const Archive::ArrayInitialiser arrays[] = {
        {Fixture::_getArrayId(), Archive::StorageBinary, "fixture", 100},
        {FixtureModel::_getArrayId(), Archive::StorageBinary, "fixture_model", 100},
        {Archive::NO_ID, 0, "", 0},
    };
    const Archive::DatabaseId db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), arrays);
    Archive::setCurrentDatabase(db);

    TestSupport::TempDir user;
    FixtureLibrary library(TestSupport::builtPath(KIVORRA_SOURCE_DIR "/resources/system_library"), user.file("user"),
                           user.file("downloads"));
    library.loadLibrary(nullptr);
    const FixtureModel* bar = library.findDefinition(FixtureModelKey(202, 1, 0));
    ASSERT_NE(bar, nullptr);
    {
        Archive::EditContext edit;
        Archive::ObjectId modelId = 4;
        // Stores a copy of the library's model under id 4, the id the fixture refers to below, so
        // the layout is read entirely from the database.
        Archive::addObject(FixtureModel::_getArrayId(), modelId,
                           Archive::PointerBase(std::make_shared<FixtureModel>(*bar)));
        auto fixture = std::make_shared<Fixture>();
        fixture->setModelId(4);
        // One id for each of the model's nine elements, in the model's order, so id 100 belongs to
        // element 0 and 101 to 108 to the visible cells.
        fixture->setElementIds({100, 101, 102, 103, 104, 105, 106, 107, 108}); // 100 is the hidden master
        Archive::ObjectId fixtureId = 7;
        Archive::addObject(Fixture::_getArrayId(), fixtureId, Archive::PointerBase(fixture));
        edit.commit();
    }
    PixelMatrixContext::FixtureLayout layout;
    {
        Archive::EditContext edit;
        // Reading the layout is done inside an EditContext too; nothing is changed, so it closes
        // without a commit.
        ASSERT_TRUE(DatabasePixelMatrixContext(db).getFixtureLayout(7, layout));
    }
    // The hidden master has no pixel: it comes after the placed elements.
    EXPECT_EQ(layout.elementIds, (std::vector<std::uint32_t>{101, 102, 103, 104, 105, 106, 107, 108, 100}));
    ASSERT_EQ(layout.elementFlags.size(), 9u);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(layout.elementFlags[i] & PixelMatrixContext::PixelElementFlag, 0) << i;
    // The master is element 0 in the model but index 8 in the layout. The layout keeps just the
    // low eight bits of the element's flags.
    EXPECT_EQ(layout.elementFlags[8], bar->getElements()[0].flags & 0xFF);
    EXPECT_NE(layout.elementFlags[8] & PixelMatrixContext::PixelElementFlag, 0);
    EXPECT_EQ(layout.area, QSize(8, 1));
    // Eight positions for nine ids: the master has none, so the positions line up with the first
    // eight ids. A cell is 65536 units wide, which puts index 3 at x = 196608.
    ASSERT_EQ(layout.pixelPositions.size(), 8u);
    EXPECT_EQ(layout.pixelPositions[3], QPoint(3 * 65536, 0));

    PixelMatrix matrix;
    matrix.setSize(QSize(16, 4));
    {
        Archive::EditContext edit;
        // The 8 by 1 bar placed at (2, 1) covers x 2 to 9 in row 1, well within the 16 by 4
        // matrix.
        matrix.addFixture(PixmatFixtureInfo({7, PixelMatrixContentKey::WholeFixture}, QPoint(2, 1)),
                          DatabasePixelMatrixContext(db));
    }
    EXPECT_EQ(matrix.getUsedPixelCount(), 8);
    // Placing the whole fixture does not count the master, although its flag is set in the layout.
    EXPECT_EQ(matrix.getPixelElementCount(), 0);
    // The master placed on its own is the one element whose flags mark it.
    {
        Archive::EditContext edit;
        matrix.addFixture(PixmatFixtureInfo({7, 100}, QPoint(0, 3)), DatabasePixelMatrixContext(db));
        EXPECT_EQ(matrix.getPixelElementCount(), 1);
        // Element 103 is an ordinary visible cell: it uses a pixel but leaves the pixel element
        // count at 1. Removing the master afterwards brings that count back to 0.
        matrix.addFixture(PixmatFixtureInfo({7, 103}, QPoint(1, 3)), DatabasePixelMatrixContext(db));
        EXPECT_EQ(matrix.getPixelElementCount(), 1);
        matrix.removeFixture({7, 100}, DatabasePixelMatrixContext(db));
        EXPECT_EQ(matrix.getPixelElementCount(), 0);
    }
    // Eight cells from the whole bar plus the one for element 103 placed on its own. The master's
    // pixel was given back when it was removed.
    EXPECT_EQ(matrix.getUsedPixelCount(), 9);
    Archive::cleanupDatabase(db);
}

using TestSupport::ScopedEnv;

// The standard roots on Linux: the shipped library under the resource folder,
// the user's library in the documents folder under the organisation and
// application names, the downloads in the application's local data folder.
TEST(FixtureLibraryFolders, StandardRootsLoadEachSource)
{
    TestSupport::TempDir home;
    // The home folder is moved to a temporary one, so the real user's files are neither read nor
    // written. An empty XDG_DATA_HOME counts as unset, which leads to .local/share below the home
    // folder.
    const ScopedEnv homeEnv("HOME", home.path().toUtf8());
    const ScopedEnv dataEnv("XDG_DATA_HOME", QByteArray());
    const ScopedEnv configEnv("XDG_CONFIG_HOME", QByteArray());
    // The names belong to the whole process and go into the standard paths, so the old ones are
    // kept here and put back at the end for tests that run later.
    const QString oldOrganisation = QCoreApplication::organizationName();
    const QString oldApplication = QCoreApplication::applicationName();
    QCoreApplication::setOrganizationName(QStringLiteral("Lumeri"));
    QCoreApplication::setApplicationName(QStringLiteral("Kivorra"));

    const FixtureLibraryFolders folders =
        FixtureLibraryFolders::standard(TestSupport::builtPath(KIVORRA_SOURCE_DIR "/resources/"));
    // The resource folder is passed with a trailing slash, and the result must still have a single
    // separator.
    EXPECT_EQ(folders.systemRoot, TestSupport::builtPath(KIVORRA_SOURCE_DIR "/resources/system_library"));
    EXPECT_EQ(folders.userRoot, home.path() + QStringLiteral("/Documents/Lumeri/Kivorra"));
    EXPECT_EQ(folders.downloadsRoot, home.path() + QStringLiteral("/.local/share/Lumeri/Kivorra/downloads"));

    auto write = [](const QString& path, const QByteArray& content) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    // The user's folder is "Fixtures" with a capital and the downloads folder is "fixtures", which
    // matters on a case-sensitive file system. The download goes into a subfolder, since files
    // directly in that folder are passed over.
    write(folders.userRoot + "/Fixtures/mine.txt", definition("Mine", 5, 40, 1));
    write(folders.downloadsRoot + "/fixtures/Acme/fetched.txt", definition("Fetched", 5, 41, 1));
    FixtureLibrary library(folders.systemRoot, folders.userRoot, folders.downloadsRoot);
    MultipleAnnotatedMessageHandler errors;
    library.loadLibrary(&errors);
    // Reports each message as a failure of its own and goes on, so the source checks below still
    // run.
    for (const auto& message : errors.getMessages())
        ADD_FAILURE() << message.first.toStdString();
    // One key from each root shows that all three resolved folders were really read and are told
    // apart by source.
    EXPECT_EQ(library.getSourceLibrary(FixtureModelKey(202, 1, 0)), Source::SourceSystem);
    EXPECT_EQ(library.getSourceLibrary(FixtureModelKey(5, 40, 1)), Source::SourceUser);
    EXPECT_EQ(library.getSourceLibrary(FixtureModelKey(5, 41, 1)), Source::SourceDownloads);

    QCoreApplication::setOrganizationName(oldOrganisation);
    QCoreApplication::setApplicationName(oldApplication);
}

} // namespace FixtureLibraryTestFile
